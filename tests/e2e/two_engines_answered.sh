#!/usr/bin/env bash
# A check on Google and Bing in turn, where the user answers Bing's robot check in the browser
# pane: once Bing's browser shows one of its results pages again, Bing goes on by itself (no
# Stop and Start), searches the sentence that met the check again and finds it, while Google
# has taken the next sentences. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"

trap 'e2e_finish screen-end.png' EXIT

# A slower clock than the other runs, so that the user answers before Bing's next turn: a
# pace of 2 seconds of 1000 ms for each engine, a search every second.
mkdir -p "$XDG_CONFIG_HOME/Korvex"
printf '[run]\nsecond_ms=1000\nanalysis_delay_ms=100\nmax_tries=6\n' >"$XDG_CONFIG_HOME/Korvex/Korvex.conf"
E2E_PACE=2
e2e_choose_both_engines
e2e_start_korvex
win="$(e2e_main_window)"

e2e_click "$win" 300 200
xdotool type --delay 15 --file "$fixtures/two_engines.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start

e2e_wait_for "Bing's challenged search" 60 e2e_has_searches 2
e2e_dismiss_box
e2e_screenshot "$KORVEX_E2E_WORK/screen-bing-challenge.png"
# The user passes the check: the page leads to Bing's results for the sentence.
e2e_click "$win" 400 250
has_bing_searches() { [ "$(e2e_searches_by_host | awk -F'\t' '$1 == "www.bing.com"' | wc -l)" -ge "$1" ]; }
e2e_wait_for "Bing's search again after the answer" 60 has_bing_searches 3
e2e_wait_for "the last sentence's search" 60 e2e_has_searches 7
e2e_paces 1
# Bing: the check, the user's way past it, its own search again, and the fifth sentence at its
# next turn; Google: the first, third and fourth. Start was never pressed again.
diff <(e2e_searches_by_host) "$fixtures/two_engines_answered.searches" ||
  e2e_fail "the engines were not searched as expected"

e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/two_engines_answered.csv"
echo "e2e two_engines_answered: passed"
