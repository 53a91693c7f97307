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
#   memory:   the sum of the resident size over the program and every process under it (the
#             engine's zygote, renderers, GPU and network helpers), both the current one
#             (VmRSS) and the peak (VmHWM); for korvex during a 100-sentence check at the
#             2-second pace, read when the site has had the 20th and the 100th search, for the
#             bare window once its page has loaded. The growth from the 20th to the 100th
#             search is the current resident size's, in MB and %, also split by process.
#             Every search gets a page of a real one's size and make-up (the fake site's heavy
#             pages: a few hundred KB of inline styles and scripts, pictures inline and from
#             the site); every other sentence is found.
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
      [ -n "$h" ] && [ -n "$r" ] || continue
      hwm=$((hwm + h)) rss=$((rss + r)) n=$((n + 1))
    done
    echo "$hwm $rss $n"
  }

  # The engine's --type of a process, or "program".
  role_of() {
    local role
    role="$(tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null | sed -n 's/^--type=//p' | head -n1)"
    echo "${role:-program}"
  }

  # One line per process: "<pid> <role> <VmRSS> <VmHWM>" (kB), to tell which process a growth
  # belongs to. A renderer is forked by a zygote and keeps its command line: it is told from
  # the zygotes by having a zygote for its parent and no children of its own.
  memory_detail() {
    local p role r h
    for p in "$KORVEX_PID" $(descendants "$KORVEX_PID"); do
      role="$(role_of "$p")"
      if [ "$role" = zygote ] && [ -z "$(ps -o pid= --ppid "$p" 2>/dev/null)" ] &&
        [ "$(role_of "$(ps -o ppid= -p "$p" 2>/dev/null | tr -d ' ')")" = zygote ]; then
        role=renderer
      fi
      r="$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null)" || continue
      h="$(awk '/^VmHWM:/ {print $2}' "/proc/$p/status" 2>/dev/null)" || continue
      [ -n "$r" ] && [ -n "$h" ] || continue
      echo "$p $role $r $h"
    done
  }

  # The two readings side by side, process by process (a process only in one of them shows
  # "-" in the other).
  detail_table() {
    awk -v a="$1" -v b="$2" '
      function mb(k) { return sprintf("%.1f", k / 1024) }
      BEGIN {
        n = split(a, la, "\n"); for (i = 1; i <= n; ++i) if (split(la[i], f, " ") == 4) { role[f[1]] = f[2]; r1[f[1]] = f[3]; order[++k] = f[1] }
        n = split(b, lb, "\n"); for (i = 1; i <= n; ++i) if (split(lb[i], f, " ") == 4) { role[f[1]] = f[2]; r2[f[1]] = f[3]; h2[f[1]] = f[4]; if (!(f[1] in r1)) order[++k] = f[1] }
        printf "    %-8s %-14s %10s %10s %9s %10s\n", "pid", "process", "20th MB", "100th MB", "growth", "peak MB"
        for (i = 1; i <= k; ++i) {
          p = order[i]
          x = (p in r1) ? mb(r1[p]) : "-"; y = (p in r2) ? mb(r2[p]) : "-"
          g = ((p in r1) && (p in r2)) ? sprintf("%+.1f", (r2[p] - r1[p]) / 1024) : "-"
          printf "    %-8s %-14s %10s %10s %9s %10s\n", p, role[p], x, y, g, (p in h2) ? mb(h2[p]) : "-"
        }
      }'
  }

  # The size of a heavy page, as the site serves it.
  page_kb() {
    curl -s --noproxy '*' "http://www.google.com/search?hl=en&q=$1" | wc -c | awk '{printf "%.0f", $1 / 1024}'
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
  pictures="$(awk -F'\t' '$2 ~ /^\/images\//' "$KORVEX_E2E_LOG" | wc -l)"
  stop_program
  found_kb="$(page_kb '%22Sentence+number+1+is+found%22')"
  missing_kb="$(page_kb '%22Sentence+number+2+is+missing%22')"

  mb() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
  growth() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f MB (%+.1f %%)", (b - a) / 1024, 100 * (b - a) / a}'; }
  {
    echo "start-up to the home-page request, median of $runs (ms):"
    echo "  korvex $korvex_start  (runs:$korvex_times)"
    echo "  bare   $bare_start  (runs:$bare_times)"
    echo "  ratio  $(ratio "$korvex_start" "$bare_start")"
    echo "resident size, summed over the process tree (now: VmRSS; peak: VmHWM):"
    echo "  bare window, page loaded:       now $(mb "$bare_rss"), peak $(mb "$bare_hwm") ($bare_procs processes)"
    echo "  korvex, home page loaded:       now $(mb "$idle_rss"), peak $(mb "$idle_hwm") ($idle_procs processes)"
    echo "  korvex at the 20th search:      now $(mb "$rss20"), peak $(mb "$hwm20") ($procs20 processes)"
    echo "  korvex at the 100th search:     now $(mb "$rss100"), peak $(mb "$hwm100") ($procs100 processes)"
    echo "  korvex after the last analysis: now $(mb "$rss_end"), peak $(mb "$hwm_end") ($procs_end processes)"
    echo "  by process, resident now at the 20th and the 100th search:"
    detail_table "$detail20" "$detail100"
    echo "  searches: $searches ($distinct distinct); pages ${found_kb} KB (found), ${missing_kb} KB (not found);"
    echo "  pictures asked of the site: $pictures"
    echo "  ratio korvex (100-sentence check) / bare, peak: $(ratio "$hwm_end" "$bare_hwm")"
    echo "  ratio korvex idle / bare, peak:                 $(ratio "$idle_hwm" "$bare_hwm")"
    echo "  growth 20th -> 100th search, resident now:      $(growth "$rss20" "$rss100")"
    echo "  growth 20th -> 100th search, peak:              $(growth "$hwm20" "$hwm100")"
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
printf '%s\n' 'results heavy : is found' 'noresults heavy :' >"$rules"
"$root/scripts/e2e-sandbox.sh" --build "$build" --work "$build/bench/startup_memory" --rules "$rules" \
  -- "$root/bench/startup_memory.sh" --inside "$runs"
