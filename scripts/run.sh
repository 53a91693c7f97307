#!/usr/bin/env bash
# Installs what is missing, builds Korvex and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# Qt WebEngine's sandbox cannot run as root; an ordinary user keeps it.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec "${KORVEX_BUILD_DIR:-$root/build}/korvex"
