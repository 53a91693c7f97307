#!/usr/bin/env bash
# Ending korvex while LibreOffice converts a document ends the converter too: korvex is
# started with a .docx to open, a LibreOffice stand-in on the PATH (a launcher that starts
# a worker, as soffice does) takes its time, and korvex gets SIGTERM, as a desktop sends
# it on logout or from a task manager. Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"

bin="$KORVEX_E2E_WORK/bin"
notes="$KORVEX_E2E_WORK/notes"
mkdir -p "$bin" "$notes"
cat >"$bin/soffice" <<SCRIPT
#!/bin/sh
echo \$\$ > '$notes/pids'
sleep 1000 &
echo \$! >> '$notes/pids'
while [ \$# -gt 1 ]; do [ "\$1" = --outdir ] && out=\$2; shift; done
echo "\$out" > '$notes/out'
wait
SCRIPT
chmod +x "$bin/soffice"
document="$KORVEX_E2E_WORK/praca.docx"
printf 'PK\003\004 not really zipped' >"$document"

trap e2e_stop_korvex EXIT
PATH="$bin:$PATH" e2e_start_korvex "$document"
e2e_main_window >/dev/null
e2e_wait_for "the converter" 60 test -s "$notes/out"
e2e_wait_for "the converter's worker" 10 bash -c "[ \$(wc -l <'$notes/pids') -ge 2 ]"
work="$(dirname "$(cat "$notes/out")")"
[ -d "$work" ] || e2e_fail "no work folder at $work"

kill -TERM "$KORVEX_PID"
for _ in $(seq 150); do kill -0 "$KORVEX_PID" 2>/dev/null || break; sleep 0.2; done
kill -0 "$KORVEX_PID" 2>/dev/null && e2e_fail "korvex did not end on SIGTERM"
wait "$KORVEX_PID" 2>/dev/null || true
KORVEX_PID=""

for pid in $(cat "$notes/pids"); do
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
    e2e_fail "converter process $pid outlived korvex"
  fi
done
[ ! -e "$work" ] || e2e_fail "the converter's work folder $work was left behind"
echo "e2e converter_ends: passed"
