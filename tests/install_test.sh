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
# A file manager opens a document with the program only when the entry takes a file.
grep -qx 'Exec=korvex %f' "$desktop" || { echo "the desktop entry does not pass the file: $(grep '^Exec=' "$desktop")"; exit 1; }
grep -q '^Categories=.*Office;.*Education;' "$desktop"
grep -q '^MimeType=.*application/rtf' "$desktop"
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is missing (scripts/install-deps.sh)"; exit 1; }
out="$(desktop-file-validate "$desktop" 2>&1)" || { echo "$out"; exit 1; }
# Hints (such as two main categories, which we want) are advice; errors and warnings fail.
if grep -E ': (error|warning):' <<<"$out"; then exit 1; fi
echo "1 passed, 0 failed"
