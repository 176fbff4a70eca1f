#!/usr/bin/env bash
# The Wine runner against a stand-in for Wine that fails to start the
# program a given number of times: a program Wine did not start is started
# again, up to the bound, and the last failure names it; a program that ran
# and failed is not run again; its output and status pass through.
# Usage: run-under-wine-test.sh RUNNER
set -euo pipefail
runner=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/run-under-wine-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
cat > "$work/wine" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = wineboot ] && exit 0
calls=$(( $(cat "$CALLS" 2>/dev/null || echo 0) + 1 )); echo "$calls" > "$CALLS"
if [ "$calls" -le "$NOT_STARTED" ]; then echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 53; fi
echo "out $*"; echo "err $*" >&2; exit 3
FAKE
chmod +x "$work/wine"
export PEVO_WINE=$work/wine WINEPREFIX=$work/prefix CALLS=$work/calls PEVO_WINE_START_TRIES=3
failed=0

# check NOT_STARTED STATUS CALLS STDERR-TEXT: one run of "prog.exe a b".
check() {
  rm -f "$CALLS"
  local status=0
  NOT_STARTED=$1 "$runner" prog.exe a b > "$work/out" 2> "$work/err" || status=$?
  local calls
  calls=$(cat "$CALLS")
  if [ "$status" != "$2" ] || [ "$calls" != "$3" ] || ! grep -qF "$4" "$work/err"; then
    echo "FAILED: Wine not starting the program $1 times gave status $status after $calls calls (expected $2 after $3), standard error:" >&2
    cat "$work/err" >&2
    failed=1
  fi
  if [ "$status" = 3 ] && [ "$(cat "$work/out")" != "out prog.exe a b" ]; then
    echo "FAILED: the program's output did not pass through: $(cat "$work/out")" >&2
    failed=1
  fi
}

check 0 3 1 "err prog.exe a b"
check 2 3 3 "err prog.exe a b"
check 5 53 3 "Wine could not start prog.exe in 3 tries"
exit "$failed"
