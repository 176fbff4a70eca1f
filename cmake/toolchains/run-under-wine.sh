#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator of the cross build, for
# its tests and for the build-time test discovery.
#   run-under-wine.sh PROGRAM.exe [ARG ...]
# WINEPREFIX defaults to wine/ in the build directory that holds the program
# (the directory of CMakeCache.txt above it); the prefix is created on first
# use, once, under a lock, as parallel test runs may start together, and
# PREFIX.ready marks it done.
set -euo pipefail

wine=${PEVO_WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [ -z "${WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" != / ] || { echo "run-under-wine.sh: no build directory above $1; set WINEPREFIX" >&2; exit 2; }
  export WINEPREFIX=$dir/wine
fi

ready=$WINEPREFIX.ready
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      # The lock's descriptor stays out of Wine's processes: the services
      # that wineboot starts outlive it and would hold the lock for good.
      "$wine" wineboot -i >/dev/null 2>&1 9>&- || true
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

exec "$wine" "$@"
