#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. As root it
# installs what is missing; otherwise it prints the exact line to run.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcli11-dev libsqlite3-dev clang
          # search: folding case, diacritics and width
          libutf8proc-dev
          # the tool's XLSX export, and reading its workbooks back in the tests
          pkg-config libxlsxwriter-dev python3-openpyxl
          # the tool's XLSX import (libzip, with expat below)
          libzip-dev
          # the tool's IDS import (expat), and checking its IDS files against the schema
          libexpat1-dev python3-xmlschema
          # the fuzz targets: a clang that knows std::source_location, its libFuzzer
          clang-16 libclang-rt-16-dev
          # the site's browser test (scripts/site-browser-test.sh): headless Chromium
          # driven by Selenium under /usr/bin/python3
          chromium chromium-driver python3-selenium
          # ... and a font with Chinese characters, which the sample's descriptions hold
          fonts-wqy-microhei
          # the shells whose completion scripts the tool writes, for their tests
          zsh fish
          # the Python module pevo_catalog and its tests, for /usr/bin/python3
          pybind11-dev python3-dev python3-pytest "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
