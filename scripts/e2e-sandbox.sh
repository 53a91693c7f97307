#!/usr/bin/env bash
# Runs a command in a sandbox for whole-program runs of korvex: a private network and mount
# namespace with only the loopback interface, an /etc/hosts that sends the seven search hosts
# and Bing's (and example.org and example.net, where the fake results lead) to 127.0.0.1, the fake search
# site on 127.0.0.1:80 and an Xvfb display. korvex loads the
# search sites at start-up, so it is only ever started in here; nothing leaves the machine.
#
#   e2e-sandbox.sh --build BUILD_DIR --work WORK_DIR [--rules RULES_FILE] [--home-cookie COOKIE]
#                  [--no-site] [--display N] [--source PATH=FILE]... -- COMMAND [ARGS...]
#
# --source makes the site answer PATH (on any of its hosts) with the HTML of FILE.
# --no-site leaves the search hosts without any site (every connection refused);
# --home-cookie makes the site's first international home page set that cookie (name=value).
# --display gives the run display N (or N+20, N+40 when that one is taken); runs side by side
# need numbers of their own from 0 to 19. Without it Xvfb picks a free one itself, which is
# only safe for one run at a time: X's abstract sockets belong to the network namespace, so
# a server in another namespace does not see that a number is in use and takes it too.
#
# The command gets DISPLAY, KORVEX_BUILD_DIR, KORVEX_E2E_WORK, KORVEX_E2E_LOG (the site's
# request log), and XDG_DATA_HOME and XDG_CONFIG_HOME of the run's own. Exit code 77 means
# the sandbox cannot be made here (not root, no unshare).
set -euo pipefail

script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
build="" work="" rules="" cookie="" nosite="" display="" sources=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --rules) rules="$2"; shift 2 ;;
    --home-cookie) cookie="$2"; shift 2 ;;
    --no-site) nosite=1; shift ;;
    --display) display="$2"; shift 2 ;;
    --source) sources+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "e2e-sandbox: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$build" ] && [ -n "$work" ] && [ $# -gt 0 ] || { echo "usage: $0 --build DIR --work DIR [--rules FILE] -- COMMAND" >&2; exit 2; }
build="$(cd "$build" && pwd)"

if [ -z "${KORVEX_E2E_INSIDE:-}" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "e2e-sandbox: needs root for the private namespace; skipped" >&2
    exit 77
  fi
  if ! unshare -n -m true 2>/dev/null; then
    echo "e2e-sandbox: cannot create a network and mount namespace here; skipped" >&2
    exit 77
  fi
  for tool in Xvfb xdotool ip getent; do
    command -v "$tool" >/dev/null || { echo "e2e-sandbox: $tool is missing (scripts/install-deps.sh); skipped" >&2; exit 77; }
  done
  rm -rf "$work"
  mkdir -p "$work"
  args=(--build "$build" --work "$work")
  [ -n "$rules" ] && args+=(--rules "$(cd "$(dirname "$rules")" && pwd)/$(basename "$rules")")
  [ -n "$cookie" ] && args+=(--home-cookie "$cookie")
  [ -n "$nosite" ] && args+=(--no-site)
  [ -n "$display" ] && args+=(--display "$display")
  for page in "${sources[@]}"; do
    args+=(--source "${page%%=*}=$(cd "$(dirname "${page#*=}")" && pwd)/$(basename "${page#*=}")")
  done
  KORVEX_E2E_INSIDE=1 exec unshare --net --mount --propagation private "$script" "${args[@]}" -- "$@"
fi

# ---- inside the namespace ----------------------------------------------------------------
work="$(cd "$work" && pwd)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

ip link set lo up
cat >"$work/hosts" <<'HOSTS'
127.0.0.1 localhost
::1 localhost
127.0.0.1 www.google.pl www.google.com www.google.de www.google.it www.google.co.uk www.google.fr www.google.es
127.0.0.1 www.bing.com
127.0.0.1 example.org example.net
HOSTS
mount --bind "$work/hosts" /etc/hosts

source "$(dirname "$script")/e2e-lib.sh"
e2e_assert_sandboxed

site_args=(--port 80 --listen 127.0.0.1 --log "$work/requests.log")
[ -n "$rules" ] && site_args+=(--rules "$rules")
[ -n "$cookie" ] && site_args+=(--home-cookie "$cookie")
for page in "${sources[@]}"; do site_args+=(--source "$page"); done
: >"$work/requests.log"
if [ -z "$nosite" ]; then
  "$build/tests/e2e/korvex_fake_site" "${site_args[@]}" >"$work/fake_site.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    grep -q '^listening' "$work/fake_site.out" 2>/dev/null && break
    kill -0 "${pids[-1]}" 2>/dev/null || { cat "$work/fake_site.out" >&2; exit 1; }
    sleep 0.1
  done
  grep -q '^listening' "$work/fake_site.out" || { echo "e2e-sandbox: fake site did not start" >&2; exit 1; }
fi

if [ -n "$display" ]; then
  # The first of the run's numbers whose lock no live server holds.
  started=""
  for n in "$display" $((display + 20)) $((display + 40)); do
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { started=1; break; }
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$started" ]; then
      pids+=("$xvfb")
      echo "$n" >"$work/display"
      break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
  [ -n "$started" ] || { echo "e2e-sandbox: Xvfb did not start" >&2; cat "$work/xvfb.out" >&2; exit 1; }
else
  # Xvfb picks a free display itself and writes its number to the descriptor.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "e2e-sandbox: Xvfb did not start" >&2; cat "$work/xvfb.out" >&2; exit 1; }
fi

export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
# korvex keeps its browser profile in the user's data folder and reads its settings from the
# user's configuration folder: the run has its own of both.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
export KORVEX_BUILD_DIR="$build" KORVEX_E2E_WORK="$work" KORVEX_E2E_LOG="$work/requests.log"
export KORVEX_E2E_FIXTURES
KORVEX_E2E_FIXTURES="$(cd "$(dirname "$script")/../tests/fixtures/e2e" && pwd)"
set +e
"$@"
status=$?
set -e
exit $status
