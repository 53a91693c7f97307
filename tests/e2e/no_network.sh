#!/usr/bin/env bash
# No search site can be reached at all: the run stops at its first sentence with a message
# instead of calling any sentence "not found", and no certificate is offered. Runs in
# e2e-sandbox.sh --no-site.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"

trap 'e2e_finish screen-end.png' EXIT

e2e_quick_clock 3 # the program's own number of tries
e2e_start_korvex
win="$(e2e_find_window 'Korvex' "$E2E_CLIENT_W" "$E2E_CLIENT_H" 90)" || e2e_fail "the main window did not appear"
sleep 2 # the start-up's home pages fail first

e2e_click "$win" 300 200
e2e_paste_file "$fixtures/check_run.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start

# A few tries, a pace apart, then the message.
e2e_find_window '^Korvex$' '' '' 40 >/dev/null || e2e_fail "no message when nothing answers"
e2e_screenshot "$KORVEX_E2E_WORK/screen-stopped.png"
e2e_dismiss_box

# The certificate is not offered: its button stays disabled (it would open the details
# dialog), also after the availability timer's next ticks.
sleep 4
e2e_click_strip_button "$win" 32 137 150 14
if e2e_find_window '^Korvex$' 300 237 3 >/dev/null; then
  e2e_fail "the certificate was offered although no sentence was checked"
fi
echo "e2e no_network: passed"
