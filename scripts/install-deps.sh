#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Korvex needs.
# Idempotent: prints nothing and touches nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  libjpeg62-turbo-dev
  # PDF read as text: Poppler's Qt 6 binding
  libpoppler-qt6-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool iproute2 util-linux desktop-file-utils libglib2.0-bin clang-14 libclang-rt-14-dev
  # PDF fixtures and the PDF benchmark: pdftotext to measure against, qpdf to encrypt,
  # hyphenation patterns for LibreOffice to hyphenate the documents it prints
  poppler-utils qpdf hyphen-en-us hyphen-pl
  # the source rules' precision benchmark: a long public-domain text (the King James Bible)
  bible-kjv
  # source pages of findings: a plain HTTP client and an HTML parser
  libcurl4-openssl-dev libgumbo-dev
  # words of a language: hyphens at line ends, text told from garbage
  libhunspell-dev hunspell-pl hunspell-en-us hunspell-de-de hunspell-fr hunspell-es hunspell-it
  # Qt's own texts (file dialogs, standard buttons) in the edition's language
  qt6-translations-l10n
  # document conversion at run time
  libreoffice-writer-nogui
  # fonts standing in for the faces the window and certificate are drawn with
  fonts-liberation fonts-dejavu-core fonts-dancingscript
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
