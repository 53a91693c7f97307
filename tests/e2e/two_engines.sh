#!/usr/bin/env bash
# A check on Google and Bing in turn. Bing answers the second sentence with its robot check:
# Bing's page is shown with the message box over it, and the check goes on with Google,
# which takes the next sentences. Once only Bing's sentence is left the run stops; after
# Start, Bing searches that sentence again, finds it, and the check ends. The results file
# keeps each finding with the address of the engine that found it. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"

trap 'e2e_finish screen-end.png' EXIT

e2e_quick_clock
e2e_choose_both_engines
e2e_start_korvex
win="$(e2e_main_window)"

e2e_click "$win" 300 200
xdotool type --delay 15 --file "$fixtures/two_engines.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start

e2e_wait_for "Bing's challenged search" 60 e2e_has_searches 2
e2e_find_window '^Korvex$' '' '' 30 >/dev/null || e2e_fail "no message box for Bing's robot check"
e2e_screenshot "$KORVEX_E2E_WORK/screen-bing-challenge.png" # Bing's page with the box over it
# Google goes on under the box, at its own pace.
e2e_wait_for "Google's searches while Bing waits" 60 e2e_has_searches 5
e2e_dismiss_box
# Only Bing's sentence is left: the run stops and says why.
e2e_dismiss_box
e2e_paces 2
[ "$(e2e_searches | wc -l)" -eq 5 ] || e2e_fail "the run went on with only Bing's sentence left: $(e2e_searches)"

e2e_click_strip_button "$win" 8 5 100 25 # Start again
e2e_wait_for "Bing's search again" 60 e2e_has_searches 6
e2e_paces 2
diff <(e2e_searches_by_host) "$fixtures/two_engines.searches" || e2e_fail "the engines were not searched as expected"

e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/two_engines.csv"
echo "e2e two_engines: passed"
