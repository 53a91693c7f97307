#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a desktop expects there.
# Each check is named as it runs; the first that fails ends the test.
set -uo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
passed=0
check() {
  local what="$1"; shift
  if "$@" >/dev/null 2>&1; then
    echo "ok: $what"; passed=$((passed + 1))
  else
    echo "FAILED: $what ($*)"; echo "$passed passed, 1 failed"; exit 1
  fi
}
check "install into a scratch prefix" cmake --install "$build" --prefix "$prefix"
desktop="$prefix/share/applications/korvex.desktop"
check "bin/korvex is an executable" test -x "$prefix/bin/korvex"
check "the desktop entry is installed" test -f "$desktop"
check "the icon is installed" test -f "$prefix/share/icons/hicolor/scalable/apps/korvex.svg"
# A file manager opens a document with the program only when the entry takes a file.
check "the entry starts korvex with the file" grep -qx 'Exec=korvex %f' "$desktop"
check "the entry sits under Office and Education" grep -q '^Categories=.*Office;.*Education;' "$desktop"
check "the entry opens RTF documents" grep -q '^MimeType=.*application/rtf' "$desktop"
check "the entry opens PDF documents" grep -q '^MimeType=.*application/pdf;' "$desktop"
check "desktop-file-validate is installed" command -v desktop-file-validate
out="$(desktop-file-validate "$desktop" 2>&1)"
check "desktop-file-validate accepts the entry" test $? -eq 0
# Hints (such as two main categories, which we want) are advice; errors and warnings fail.
check "desktop-file-validate gives no error or warning" bash -c '! grep -qE ": (error|warning):" <<<"$1"' _ "$out"
echo "$passed passed, 0 failed"
