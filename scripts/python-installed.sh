#!/usr/bin/env bash
# Installs the default build into a scratch prefix and uses the Python
# module from the install alone: imports pevo_catalog with the documented
# PYTHONPATH (PREFIX/lib/python3.X/site-packages) from outside the tree,
# checks that the add-in it loaded is the installed one, and queries the
# installed sample catalogue.
# Usage: scripts/python-installed.sh   (after the default preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/install-default-build.sh
prefix="$PWD/build/python-install"
install_default_build "$prefix"
site=$(/usr/bin/python3 -c "import sysconfig; print(sysconfig.get_path('platlib', 'posix_prefix', vars={'platbase': '$prefix', 'base': '$prefix'}))")
[ -f "$site/pevo_catalog/__init__.py" ] || { echo "the package is not installed in $site" >&2; exit 1; }
cd "$(mktemp -d)"
run() { env -u PEVO_CATALOG_DIR -u LD_LIBRARY_PATH PYTHONPATH="$site" /usr/bin/python3 "$@"; }
run -c "import pevo_catalog"
PEVO_PREFIX="$prefix" run - <<'PYTHON'
import os
import pevo_catalog as pc

prefix = os.environ["PEVO_PREFIX"]
assert pc.__file__.startswith(prefix), pc.__file__
loaded = {line.split()[-1] for line in open("/proc/self/maps") if "libPevoCategoryInfoAndPropInfo" in line}
assert loaded and all(path.startswith(prefix) for path in loaded), loaded
catalog = pc.Catalog()
assert catalog.directory.startswith(prefix), catalog.directory
duct = catalog.category(standard_code="23-30 10 11 12")
assert duct is not None and duct.name == "Round duct", duct
print(f"pevo_catalog from {os.path.dirname(pc.__file__)}: {duct!r} in {catalog.directory}")
PYTHON
