#!/usr/bin/env bash
# Start-up time and memory of korvex against the floor any Qt WebEngine window program pays,
# the bare window of bench/bare_webengine.cpp, measured in the same run on this machine.
#
#   startup_memory.sh [--build BUILD_DIR] [--runs N]
#
# Both programs load a search host, so everything happens inside scripts/e2e-sandbox.sh: the
# search hosts lead to the fake site on 127.0.0.1:80 and nothing leaves the machine.
#   start-up: from exec to the fake site logging the home-page request (median of N runs,
#             the two programs taking turns);
#   memory:   the sum of VmHWM (peak resident size) over the program and every process under
#             it (the engine's zygote, renderers, GPU and network helpers); for korvex during a
#             100-sentence check at the 2-second pace, read when the site has had the 20th and
#             the 100th search; for the bare window once its page has loaded.
# Exit code 77: the sandbox cannot be made here (needs root).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--inside" ]; then
  runs="$2"
  source "$root/scripts/e2e-lib.sh"
  e2e_assert_sandboxed
  work="$KORVEX_E2E_WORK"
  bare="$KORVEX_BUILD_DIR/bench/bare_webengine"
  [ -x "$bare" ] || e2e_fail "$bare is not built"
  [ -x "$KORVEX_BUILD_DIR/korvex" ] || e2e_fail "korvex is not built"

  # Same environment for both, the one the whole-program tests give korvex.
  start_program() {
    e2e_assert_sandboxed
    mkdir -p "$work/cwd"
    (
      cd "$work/cwd"
      export QT_QPA_PLATFORM=xcb
      export QTWEBENGINE_DISABLE_SANDBOX=1
      export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking --disable-component-update --no-first-run"
      exec "$1"
    ) >"$work/$(basename "$1").out" 2>&1 &
    KORVEX_PID=$!
  }

  descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
      echo "$child"
      descendants "$child"
    done
  }

  # Kills the program and waits until none of its helper processes is left, so one run's
  # engine does not share the machine with the next one's.
  stop_program() {
    local tree
    tree="$(descendants "$KORVEX_PID")"
    kill "$KORVEX_PID" 2>/dev/null || true
    wait "$KORVEX_PID" 2>/dev/null || true
    local deadline=$((SECONDS + 20)) p alive
    while :; do
      alive=""
      for p in $tree; do kill -0 "$p" 2>/dev/null && alive+=" $p"; done
      [ -z "$alive" ] && break
      if [ $SECONDS -ge $deadline ]; then
        for p in $alive; do kill -9 "$p" 2>/dev/null || true; done
        break
      fi
      sleep 0.1
    done
    KORVEX_PID=""
  }
  trap 'if [ -n "${KORVEX_PID:-}" ]; then stop_program; fi' EXIT

  # "<sum of VmHWM> <sum of VmRSS> <processes>" in kB over the program and all below it.
  memory() {
    local p hwm=0 rss=0 n=0 h r
    for p in "$KORVEX_PID" $(descendants "$KORVEX_PID"); do
      h="$(awk '/^VmHWM:/ {print $2}' "/proc/$p/status" 2>/dev/null)" || continue
      r="$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null)" || continue
      [ -n "$h" ] || continue
      hwm=$((hwm + h)) rss=$((rss + r)) n=$((n + 1))
    done
    echo "$hwm $rss $n"
  }

  # One line per process: its role (the engine's --type, or the program itself) and VmHWM in kB,
  # to tell which process a growth belongs to.
  memory_detail() {
    local p role
    for p in "$KORVEX_PID" $(descendants "$KORVEX_PID"); do
      role="$(tr '\0' '\n' <"/proc/$p/cmdline" 2>/dev/null | sed -n 's/^--type=//p' | head -n1)"
      echo "    ${role:-program} $(awk '/^VmHWM:/ {print $2}' "/proc/$p/status" 2>/dev/null) kB"
    done
  }

  home_requested() { grep -q $'\t/\t' "$KORVEX_E2E_LOG"; }

  # Milliseconds from exec to the home-page request.
  startup_ms() {
    : >"$KORVEX_E2E_LOG"
    local t0 t1 deadline=$((SECONDS + 90))
    t0="$(date +%s%N)"
    start_program "$1"
    until home_requested; do
      kill -0 "$KORVEX_PID" 2>/dev/null || e2e_fail "$(basename "$1") exited: $(tail -n 5 "$work/$(basename "$1").out")"
      [ $SECONDS -lt $deadline ] || e2e_fail "$(basename "$1") never asked for the home page"
      sleep 0.005
    done
    t1="$(date +%s%N)"
    echo $(((t1 - t0) / 1000000))
    # Let the page load and paint before the program goes, as a user would see it.
    sleep 2
    stop_program
  }

  median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

  # ---- start-up ---------------------------------------------------------------------------
  korvex_times="" bare_times=""
  for i in $(seq "$runs"); do
    korvex_times+=" $(startup_ms "$KORVEX_BUILD_DIR/korvex")"
    bare_times+=" $(startup_ms "$bare")"
  done
  korvex_start="$(echo "$korvex_times" | median)"
  bare_start="$(echo "$bare_times" | median)"

  # ---- memory: the bare window once its page is there ----------------------------------------
  : >"$KORVEX_E2E_LOG"
  start_program "$bare"
  e2e_wait_for "the bare window's home page" 60 home_requested
  sleep 3
  read -r bare_hwm bare_rss bare_procs < <(memory)
  stop_program

  # ---- memory: korvex through a 100-sentence check -----------------------------------------
  # 40 lines (under 50, so the 2-second pace), 100 sentences, every other one found.
  text="$work/hundred.txt"
  : >"$text"
  n=0
  for line in $(seq 40); do
    per=$((line % 2 ? 3 : 2))
    sentences=""
    for _ in $(seq "$per"); do
      n=$((n + 1))
      verdict=$((n % 2 ? 1 : 0))
      if [ $verdict = 1 ]; then word="is found"; else word="is missing"; fi
      sentences+="Sentence number $n of the long memory check $word on several pages of the web today. "
    done
    echo "${sentences% }" >>"$text"
  done
  [ "$n" = 100 ] || e2e_fail "the text holds $n sentences, not 100"

  : >"$KORVEX_E2E_LOG"
  start_program "$KORVEX_BUILD_DIR/korvex"
  win="$(e2e_find_window 'Korvex' "$E2E_CLIENT_W" "$E2E_CLIENT_H" 90)" || e2e_fail "the main window did not appear"
  e2e_wait_for "the home page" 60 home_requested
  sleep 3
  read -r idle_hwm idle_rss idle_procs < <(memory)
  e2e_click "$win" 300 200
  e2e_paste_file "$text"
  e2e_click_strip_button "$win" 8 5 100 25 # Start
  e2e_wait_for "the 20th search" 120 e2e_has_searches 20
  read -r hwm20 rss20 procs20 < <(memory)
  detail20="$(memory_detail)"
  e2e_wait_for "the 100th search" 400 e2e_has_searches 100
  read -r hwm100 rss100 procs100 < <(memory)
  detail100="$(memory_detail)"
  sleep 3 # the last sentence's analysis
  read -r hwm_end rss_end procs_end < <(memory)
  searches="$(e2e_searches | wc -l)"
  distinct="$(e2e_searches | sort -u | wc -l)"
  stop_program

  mb() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
  {
    echo "start-up to the home-page request, median of $runs (ms):"
    echo "  korvex $korvex_start  (runs:$korvex_times)"
    echo "  bare   $bare_start  (runs:$bare_times)"
    echo "  ratio  $(ratio "$korvex_start" "$bare_start")"
    echo "peak resident size, sum of VmHWM over the process tree:"
    echo "  bare window, page loaded:       $(mb "$bare_hwm") ($bare_procs processes; resident now $(mb "$bare_rss"))"
    echo "  korvex, home page loaded:       $(mb "$idle_hwm") ($idle_procs processes; resident now $(mb "$idle_rss"))"
    echo "  korvex at the 20th search:      $(mb "$hwm20") ($procs20 processes; resident now $(mb "$rss20"))"
    echo "  korvex at the 100th search:     $(mb "$hwm100") ($procs100 processes; resident now $(mb "$rss100"))"
    echo "  korvex after the last analysis: $(mb "$hwm_end") ($procs_end processes; resident now $(mb "$rss_end"))"
    echo "  by process at the 20th search:"
    echo "$detail20"
    echo "  by process at the 100th search:"
    echo "$detail100"
    echo "  searches: $searches ($distinct distinct)"
    echo "  ratio korvex (100-sentence check) / bare: $(ratio "$hwm_end" "$bare_hwm")"
    echo "  ratio korvex idle / bare:                 $(ratio "$idle_hwm" "$bare_hwm")"
    echo "  growth 20th -> 100th search (peak):       $(ratio "$hwm100" "$hwm20")"
    echo "  growth 20th -> 100th search (resident):   $(ratio "$rss100" "$rss20")"
  } | tee "$work/results.txt"
  exit 0
fi

build="${KORVEX_BUILD_DIR:-$root/build}"
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N]" >&2; exit 2 ;;
  esac
done
rules="$(mktemp)"
trap 'rm -f "$rules"' EXIT
printf '%s\n' 'results : is found' >"$rules"
"$root/scripts/e2e-sandbox.sh" --build "$build" --work "$build/bench/startup_memory" --rules "$rules" \
  -- "$root/bench/startup_memory.sh" --inside "$runs"
