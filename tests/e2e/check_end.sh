#!/usr/bin/env bash
# The end of a check as a user meets it: the last verdict stops the run (no box to close),
# Clear and a pasted text start again with one click on Start, and the certificate dialog is
# walked with Tab, called off with Escape and made with "Ok". Screenshots of each state are
# kept in the run's folder to look at. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
shots="$KORVEX_E2E_WORK"
certificate="$KORVEX_E2E_WORK/cwd/certyfikat.bmp"
rm -f "$certificate"

e2e_quick_clock
trap 'e2e_finish check_end.png' EXIT
e2e_start_korvex
win="$(e2e_main_window)"

e2e_click "$win" 300 200
e2e_paste_file "$fixtures/check_run.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start
e2e_wait_for "three searches" 60 e2e_has_searches 3
e2e_paces 6
e2e_screenshot "$shots/1-check-ended.png"
# Ended: no box waits to be closed, and paces pass without a search.
if e2e_find_window '^Korvex$' '' '' 1 >/dev/null; then e2e_fail "a message box came at the end of the check"; fi
e2e_paces 6
[ "$(e2e_searches | wc -l)" -eq 3 ] || e2e_fail "the ended check searched again: $(e2e_searches)"

# Clear, paste another text: one click on Start checks it.
e2e_click_strip_button "$win" 326 5 100 25 # Clear
e2e_click "$win" 300 200
sleep 0.5
e2e_paste_file "$fixtures/check_end.txt"
e2e_screenshot "$shots/2-pasted-after-clear.png"
e2e_click_strip_button "$win" 8 5 100 25 # Start, once
e2e_wait_for "the pasted text's two searches" 60 e2e_has_searches 5
e2e_paces 6
e2e_screenshot "$shots/3-second-check-ended.png"

# The certificate: the dialog's lines are walked with Tab; Escape calls it off.
e2e_click_strip_button "$win" 32 137 150 14
dialog="$(e2e_find_window 'Korvex' 300 237 30)" || e2e_fail "the certificate dialog did not appear"
xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
xdotool type --delay 15 "Line one"
for line in "Line two" "Line three" "Line four" "Anna Author"; do
  xdotool key Tab
  xdotool type --delay 15 "$line"
done
sleep 0.5
e2e_screenshot "$shots/4-certificate-dialog.png"
xdotool key Escape
sleep 1
xdotool search --onlyvisible --name 'Korvex' 2>/dev/null | grep -qx "$dialog" && e2e_fail "Escape left the dialog open"
e2e_screenshot "$shots/5-after-escape.png"
[ ! -e "$certificate" ] || e2e_fail "Escape wrote a certificate"

# Again, and "Ok" through the keyboard: Tab from the name reaches it; one certificate.
e2e_click_strip_button "$win" 32 137 150 14
dialog="$(e2e_find_window 'Korvex' 300 237 30)" || e2e_fail "the certificate dialog did not come again"
xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
for _ in 1 2 3 4 5; do xdotool key Tab; done
xdotool key space
box="$(e2e_find_window '^certificate$' '' '' 30)" || e2e_fail "no question after the certificate"
[ -s "$certificate" ] || e2e_fail "no certificate was written"
xdotool search --onlyvisible --name 'Korvex' 2>/dev/null | grep -qx "$dialog" && e2e_fail "Ok left the dialog open"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Escape # No: do not open it
sleep 1
e2e_screenshot "$shots/6-certificate-made.png"
echo "e2e check_end: passed"
