#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a desktop expects there.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/korvex" || { echo "korvex not installed"; exit 1; }
desktop="$prefix/share/applications/korvex.desktop"
test -f "$desktop" || { echo "desktop entry missing"; exit 1; }
test -f "$prefix/share/icons/hicolor/scalable/apps/korvex.svg" || { echo "icon missing"; exit 1; }
grep -q '^Exec=korvex' "$desktop"
grep -q '^Categories=.*Office;.*Education;' "$desktop"
grep -q '^MimeType=.*application/rtf' "$desktop"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
echo "1 passed, 0 failed"
