#!/usr/bin/env bash
# Findings settled on a source page: the first sentence is searched and found on the (fake)
# international site, whose result names a page on example.org; Korvex reads that page once,
# in its own profile, and the two sentences it holds word for word are found on it and the
# one it holds edited is a possible match, all without searches of their own. Only the
# first and the last sentence are searched. Runs in e2e-sandbox.sh, where example.org leads
# to the fake site too.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"

trap 'e2e_finish screen.png' EXIT

# The real 2-second pace, so that the source page is read between two searches; the fake
# site is on loopback, which only the settings can open to source pages.
mkdir -p "$XDG_CONFIG_HOME/Korvex"
printf '[run]\nanalysis_delay_ms=300\n[sources]\nallow_local_addresses=true\n' >"$XDG_CONFIG_HOME/Korvex/Korvex.conf"

e2e_start_korvex
win="$(e2e_main_window)"
e2e_click "$win" 300 200
e2e_paste_file "$fixtures/sources.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start

e2e_wait_for "two searches" 60 e2e_has_searches 2
sleep 3
[ "$(e2e_searches | wc -l)" -eq 2 ] || e2e_fail "expected two searches, the site had: $(e2e_searches)"
e2e_searches | grep -q 'Academic writing depends' || e2e_fail "the first sentence was not searched"
e2e_searches | grep -q 'My grandmother grew tomatoes' || e2e_fail "the last sentence was not searched"
source_reads="$(awk -F'\t' '$1 == "example.org" && $2 == "/a"' "$KORVEX_E2E_LOG" | wc -l)"
[ "$source_reads" -eq 1 ] || e2e_fail "the source page was asked for $source_reads times: $(cat "$KORVEX_E2E_LOG")"
if awk -F'\t' '$1 == "example.org" && $2 != "/a"' "$KORVEX_E2E_LOG" | grep -q .; then
  e2e_fail "the source page asked for more than its document: $(cat "$KORVEX_E2E_LOG")"
fi

e2e_screenshot "$KORVEX_E2E_WORK/settled.png"
e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/sources.csv"
echo "e2e sources: passed"
