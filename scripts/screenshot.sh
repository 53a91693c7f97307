#!/usr/bin/env bash
# Starts the built korvex under Xvfb in the sandbox of e2e-sandbox.sh (search hosts lead to
# the fake site on loopback) and saves a PNG of the screen, to look at the window.
#
#   screenshot.sh [--build BUILD_DIR] [--out FILE.png] [--display N]   (N: see e2e-sandbox.sh)
# Exit code 77: the sandbox cannot be made here (needs root).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--inside" ]; then
  out="$2"
  source "$root/scripts/e2e-lib.sh"
  trap e2e_stop_korvex EXIT
  e2e_start_korvex
  e2e_main_window >/dev/null
  sleep 2 # let the first paint and the start-up guard pass
  e2e_screenshot "$out"
  exit 0
fi

build="${KORVEX_BUILD_DIR:-$root/build}"
out=""
display=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --display) display=(--display "$2"); shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--out FILE.png] [--display N]" >&2; exit 2 ;;
  esac
done
build="$(cd "$build" && pwd)"
out="${out:-$build/korvex-screenshot.png}"
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"
exec "$root/scripts/e2e-sandbox.sh" --build "$build" --work "$build/e2e/screenshot-run" "${display[@]}" -- \
  "$root/scripts/screenshot.sh" --inside "$out"
