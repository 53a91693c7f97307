#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test that does not start Qt WebEngine (Chromium's own allocator and sandbox do not run
# under ASan).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${KORVEX_ASAN_BUILD_DIR:-$root/build-asan}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKORVEX_SANITIZE=ON -DKORVEX_BENCH=OFF \
  -DKORVEX_WERROR=ON >/dev/null
cmake --build "$build" -j "${KORVEX_JOBS:-2}"
export QT_QPA_PLATFORM=offscreen
# Leak reports are off: Qt and fontconfig keep process-lifetime caches that LSan lists.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# The suites that start the real browser or the built program carry the label "webengine".
ctest --output-on-failure -j 2 --timeout 600 -LE webengine
