#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator of the cross build, for
# its tests and for the build-time test discovery.
#   run-under-wine.sh PROGRAM.exe [ARG ...]
# WINEPREFIX defaults to wine/ in the build directory that holds the program
# (the directory of CMakeCache.txt above it); the prefix is created on first
# use, once, under a lock, as parallel test runs may start together, and
# PREFIX.ready marks it done. On a busy machine Wine may fail to start the
# program (its loader says so on standard error, as "wine: could not load
# kernel32.dll" after its boot wait timed out), or the host's loader may
# assert in dl-fini as the process ends: the program is run again after a
# pause, up to PEVO_WINE_START_TRIES times (default 5), and the last failure
# names the program.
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

# Whether the standard error of a run in FILE shows that Wine failed the
# run, not the program: its loader did not start the program, or the host's
# dynamic loader tripped over Wine's libraries as the process ended (the
# program's own status is lost then).
wine_failed() {
  grep -qE '^wine: (could not load|failed to (load|start))|^wine client error|^Inconsistency detected by ld\.so: dl-fini' "$1"
}

tries=${PEVO_WINE_START_TRIES:-5}
errors=$(mktemp "${TMPDIR:-/tmp}/run-under-wine.XXXXXX")
trap 'rm -f "$errors"' EXIT
pause=1
for ((try = 1; ; try++)); do
  # Standard error is kept in a file and passed on when the run ends: the
  # services that Wine starts outlive the run and would hold a pipe open.
  status=0
  "$wine" "$@" 2>"$errors" || status=$?
  cat "$errors" >&2
  if [ "$status" -eq 0 ] || ! wine_failed "$errors"; then exit "$status"; fi
  if [ "$try" -ge "$tries" ]; then
    echo "run-under-wine.sh: Wine could not start $1 in $tries tries" >&2
    exit "$status"
  fi
  sleep "$pause"
  pause=$((pause * 2))
done
