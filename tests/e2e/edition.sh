#!/usr/bin/env bash
# The start-up edition follows the user's language: korvex started for a Polish user shows
# the Polish edition (its title, the Polish site's home page), for anyone else the English
# one. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
trap e2e_stop_korvex EXIT

start_as() {
  : >"$KORVEX_E2E_LOG"
  LANG="$1" LC_ALL="" LC_MESSAGES="" LANGUAGE="" e2e_start_korvex
}

start_as pl_PL.UTF-8
e2e_find_window '^Program Korvex - ' "$E2E_CLIENT_W" "$E2E_CLIENT_H" 90 >/dev/null ||
  e2e_fail "no Polish edition window for a Polish user"
e2e_wait_for "the Polish home page" 60 e2e_has_request $'^www.google.pl\t/\t'
sleep 2 # the English edition would ask for the international page right after
e2e_has_request $'^www.google.com\t' && e2e_fail "the Polish edition loaded the international site"
e2e_stop_korvex

start_as de_DE.UTF-8
e2e_find_window '^Korvex software ' "$E2E_CLIENT_W" "$E2E_CLIENT_H" 90 >/dev/null ||
  e2e_fail "no English edition window for a German user"
e2e_wait_for "the international home page" 60 e2e_has_request $'^www.google.com\t/\t'
echo "e2e edition: passed"
