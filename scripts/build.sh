#!/usr/bin/env bash
# Configures and builds Korvex into build/ (or $KORVEX_BUILD_DIR) with two jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVEX_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "${KORVEX_JOBS:-2}"
