#!/usr/bin/env bash
# The site's cookie (the answer to its cookie question) outlives the program: the home page
# of the first run sets it; korvex ends as a desktop session ends it (SIGTERM) and starts
# again; its first search sends the cookie back. Runs in e2e-sandbox.sh --home-cookie.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"

trap 'e2e_finish screen-end.png' EXIT

e2e_quick_clock
e2e_start_korvex
e2e_main_window >/dev/null
sleep 3 # the home page and its cookie settle
e2e_stop_korvex
e2e_searches | grep -q . && e2e_fail "a search before any Start"

e2e_start_korvex
win="$(e2e_main_window)"
e2e_click "$win" 300 200
e2e_paste_file "$fixtures/check_run.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start
e2e_wait_for "the first search" 30 e2e_has_searches 1
first="$(awk -F'\t' '$2 ~ /^\/search\?/ {print $4; exit}' "$KORVEX_E2E_LOG")"
case "$first" in
  *CONSENT=YES+e2e*) ;;
  *) e2e_fail "the first search after the restart went without the cookie: [$first]" ;;
esac
echo "e2e cookie_restart: passed"
