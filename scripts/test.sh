#!/usr/bin/env bash
# Installs what is missing, builds Korvex and its tests, and runs every test headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${KORVEX_BUILD_DIR:-$root/build}"
KORVEX_BUILD_DIR="$build" "$root/scripts/build.sh" -DKORVEX_WERROR=ON
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
# Most tests wait on timers, pages and the whole-program runs' paces more than they compute: one
# more test than there are cores keeps every core busy.
jobs=$(($(nproc) + 1))
ctest --output-on-failure -j "$jobs" --timeout 600
