#!/usr/bin/env bash
# A check killed midway (SIGKILL: nothing can be saved at the end) and taken up after a restart.
# The first session checks a few sentences of six and is killed; the next two offer the
# unfinished check and are left by Escape and by SIGTERM under the question, which keep it;
# the fourth offers it again, the user answers Yes and presses Start, and the check goes on at the
# sentence that had no verdict. Every sentence gets exactly one verdict: the kept check's
# checked sentences were searched before the kill and never after it, its remaining ones are
# searched after the restart, once each, and plagiat.csv lists each found sentence once.
# Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"

trap 'e2e_finish screen-end.png' EXIT

journal() {
  find "$XDG_DATA_HOME" -name unfinished-check.json -print -quit 2>/dev/null
}
# One element of a string array of the kept check a line (the file is indented JSON).
journal_list() {
  awk -v key="\"$2\": \\\\[" '$0 ~ key {on = 1; next} on && /^ *\]/ {exit} on {sub(/^ */, ""); sub(/,$/, ""); print}' "$1"
}
journal_has_checked() {
  local file
  file="$(journal)"
  [ -n "$file" ] && [ "$(journal_list "$file" checked | wc -l)" -ge "$1" ]
}
quoted() { # the phrases as the site log shows them, between double quotes
  sed 's/.*/"&"/' "$1"
}

e2e_quick_clock
e2e_start_korvex
win="$(e2e_main_window)"
e2e_click "$win" 300 200
e2e_paste_file "$fixtures/resume.txt"
e2e_click_strip_button "$win" 8 5 100 25 # Start
e2e_wait_for "two verdicts kept" 90 journal_has_checked 2
kill -KILL "$KORVEX_PID"
wait "$KORVEX_PID" 2>/dev/null || true
KORVEX_PID=""

kept="$KORVEX_E2E_WORK/kept.json"
cp "$(journal)" "$kept" || e2e_fail "nothing was kept for the next start"
journal_list "$kept" checked >"$KORVEX_E2E_WORK/checked"
journal_list "$kept" queue >"$KORVEX_E2E_WORK/queue"
e2e_searches >"$KORVEX_E2E_WORK/before"
n_checked="$(wc -l <"$KORVEX_E2E_WORK/checked")"
n_before="$(wc -l <"$KORVEX_E2E_WORK/before")"
# The kept check is the whole text: its checked sentences, then the ones still to search.
diff <(cat "$KORVEX_E2E_WORK/checked" "$KORVEX_E2E_WORK/queue") <(quoted "$fixtures/resume.phrases") ||
  e2e_fail "the kept check is not the text's sentences"
# Before the kill each checked sentence was searched once; at most the next one was on its way.
diff "$KORVEX_E2E_WORK/checked" <(head -n "$n_checked" "$KORVEX_E2E_WORK/before") ||
  e2e_fail "the checked sentences are not the ones searched"
[ "$n_before" -le $((n_checked + 1)) ] || e2e_fail "more searches than verdicts before the kill"

# Only No discards the kept check: Escape, and korvex ended while it asks, keep it.
question_gone() {
  ! xdotool search --onlyvisible --name '^Unfinished check$' 2>/dev/null | grep -q .
}
for answer in Escape SIGTERM; do
  e2e_start_korvex
  e2e_main_window >/dev/null
  box="$(e2e_find_window '^Unfinished check$' '' '' 30)" || e2e_fail "the kept check was not offered ($answer)"
  if [ "$answer" = Escape ]; then
    xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
    xdotool key Escape
    e2e_wait_for "the question to close" 15 question_gone
  fi
  e2e_stop_korvex # SIGTERM, with the question still open in the second round
  cmp -s "$(journal)" "$kept" || e2e_fail "the kept check did not outlive $answer"
done

e2e_start_korvex
win="$(e2e_main_window)"
e2e_dismiss_box '^Unfinished check$' # Return: Yes, the default button
e2e_paces 2
e2e_searches | cmp -s - "$KORVEX_E2E_WORK/before" || e2e_fail "a search before Start"
e2e_click_strip_button "$win" 8 5 100 25 # Start
n_queue="$(wc -l <"$KORVEX_E2E_WORK/queue")"
e2e_wait_for "the remaining searches" 90 e2e_has_searches $((n_before + n_queue))
e2e_paces 2 # the last analysis, and the ticks after it that send nothing
e2e_searches | tail -n +$((n_before + 1)) >"$KORVEX_E2E_WORK/after"
diff "$KORVEX_E2E_WORK/after" "$KORVEX_E2E_WORK/queue" ||
  e2e_fail "after the restart the site was not searched for exactly the sentences left"
[ -z "$(journal)" ] || e2e_fail "the finished check is still offered"

e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/resume.csv"
echo "e2e resume_after_kill: passed"
