#!/usr/bin/env bash
# A whole check as a user runs it: paste a short text into the text box, press Start, let the
# 2-second pace search every phrase on the (fake) international site, press "Save results",
# close the confirmation, and read plagiat.csv beside the executable. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"

shot_taken=""
finish() {
  [ -n "$shot_taken" ] || e2e_screenshot "$KORVEX_E2E_WORK/screen.png" || true
  e2e_stop_korvex
}
trap finish EXIT

e2e_start_korvex
win="$(e2e_main_window)"

e2e_click "$win" 300 200
e2e_paste_file "$fixtures/check_run.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start

# Three phrases; the short line is dropped by the preparation. After the last search, its
# analysis runs a second later; the ticks after it send nothing.
e2e_wait_for "three searches" 60 e2e_has_searches 3
sleep 4
diff <(e2e_searches) "$fixtures/check_run.searches" || e2e_fail "the site was not searched as expected"

e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/check_run.csv"

# Every request went to a search host (through the hosts file), none elsewhere.
if awk -F'\t' '{print $1}' "$KORVEX_E2E_LOG" | grep -vxE 'www\.google\.(pl|com|de|it|co\.uk|fr|es)' | grep -q .; then
  e2e_fail "a request named another host: $(cat "$KORVEX_E2E_LOG")"
fi

e2e_screenshot "$KORVEX_E2E_WORK/screen.png"
shot_taken=1
echo "e2e check_run: passed"
