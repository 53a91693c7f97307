#!/usr/bin/env bash
# The challenge page in a whole run: the site answers the second phrase with its challenge
# page; the run stops, the browser is shown with the message box over it. After the user
# closes the box and presses Start again, that same phrase is searched again (it was never
# really checked) and the run goes on to the end. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"

trap 'e2e_finish screen-end.png' EXIT

e2e_quick_clock
e2e_start_korvex
win="$(e2e_main_window)"

e2e_click "$win" 300 200
xdotool type --delay 15 --file "$fixtures/challenge.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start

e2e_wait_for "the challenged search" 60 e2e_has_searches 2
e2e_find_window '^Korvex$' '' '' 30 >/dev/null || e2e_fail "no message box for the challenge page"
# Stopped: two more paces pass without a search while the box is open.
e2e_paces 2.5
[ "$(e2e_searches | wc -l)" -eq 2 ] || e2e_fail "the run went on after the challenge page: $(e2e_searches)"
e2e_screenshot "$KORVEX_E2E_WORK/screen-challenge.png" # the browser with the box over it
e2e_dismiss_box

e2e_click_strip_button "$win" 8 5 100 25 # Start again
e2e_wait_for "the rest of the run" 60 e2e_has_searches 4
e2e_paces 2
diff <(e2e_searches) "$fixtures/challenge.searches" || e2e_fail "the site was not searched as expected"

e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/challenge.csv"
echo "e2e challenge: passed"
