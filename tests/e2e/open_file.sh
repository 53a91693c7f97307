#!/usr/bin/env bash
# Opening a document from the desktop: korvex is installed into a scratch prefix and started
# through its desktop entry with a plain text file (Windows-1250), as a file manager does.
# Pressing Start must then search the file's sentences: the file was loaded. Runs in
# e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"

prefix="$KORVEX_E2E_WORK/prefix"
cmake --install "$KORVEX_BUILD_DIR" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/korvex.desktop"
document="$KORVEX_E2E_WORK/documents/praca zaliczeniowa.txt"
mkdir -p "$(dirname "$document")"
iconv -f UTF-8 -t WINDOWS-1250 "$fixtures/check_run.txt" >"$document"

trap 'e2e_finish screen.png' EXIT

e2e_quick_clock
# The launcher puts the file where the entry's Exec line asks for it and finds korvex on the
# PATH, as the desktop's own launcher does.
PATH="$prefix/bin:$PATH" e2e_run_in_session gio launch "$entry" "$document"
launcher=$!
deadline=$((SECONDS + 30))
KORVEX_PID=""
while [ -z "$KORVEX_PID" ] && [ $SECONDS -lt $deadline ]; do
  KORVEX_PID="$(pgrep -n -f -- "korvex $document\$" || true)"
  sleep 0.2
done
wait "$launcher" || e2e_fail "gio launch failed: $(cat "$KORVEX_E2E_WORK/korvex.out")"
[ -n "$KORVEX_PID" ] || e2e_fail "the desktop entry did not start korvex with the file: $(cat "$KORVEX_E2E_WORK/korvex.out")"
[ "$(readlink "/proc/$KORVEX_PID/exe")" = "$prefix/bin/korvex" ] || e2e_fail "not the installed korvex"

win="$(e2e_main_window)"
e2e_click_strip_button "$win" 8 5 100 25 # Start
e2e_wait_for "three searches" 60 e2e_has_searches 3
diff <(e2e_searches) "$fixtures/check_run.searches" || e2e_fail "the file's sentences were not searched"
echo "e2e open_file: passed"
