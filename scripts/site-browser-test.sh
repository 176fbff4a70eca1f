#!/usr/bin/env bash
# The catalogue site in headless Chromium (tests/site/site_browser_test.py):
# the sample's site, the hostile-names site and a compare site, checked in
# the browser; the screenshots go to docs/images/. Installs Chromium, its
# driver and Selenium when missing. Needs the default build.
# Usage: scripts/site-browser-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
scripts/install-deps.sh
if [ ! -x "$build/bin/pevo-catalog" ]; then
  echo "no $build/bin/pevo-catalog: build first (cmake --preset default && cmake --build --preset default)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Debian's python3-selenium belongs to /usr/bin/python3, whatever python3 is first on PATH.
timeout 110 /usr/bin/python3 tests/site/site_browser_test.py "$build/bin/pevo-catalog" catalog/sample/catalog.json \
  tests/site/hostile-catalog.json docs/images "$work"
