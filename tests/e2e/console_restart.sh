#!/usr/bin/env bash
# vsflipcmd's --restart, watched from outside the program through Wine's
# relay trace:
#   after a partial switch (a read-only setup file): exit code 1, no
#     privilege touched, no restart asked for, no session ended;
#   after a complete switch: the output written first, then the process
#     token opened for adjusting and querying, the shutdown privilege looked
#     up and enabled, the token closed, ExitWindowsEx(EWX_REBOOT, 0), and
#     Wine's end of session.
# Ending the session ends every process of the prefix, so this runs in the
# prefix "restart" of restart_request.sh (never at the same time: CTest's
# RESOURCE_LOCK), never the shared test prefix.
# The call sequence is the one restart_request.sh checks for the dialog's Yes.
# Usage: console_restart.sh BUILD_DIR   (the folder with vsflipcmd.exe)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/restart_trace.sh"
BUILD_DIR=$1
BOUND=${VSFLIP_E2E_BOUND_SECONDS:-30}

vsflip_use_prefix restart
WORK=$(mktemp -d)
INF="$WINEPREFIX/drive_c/windows/inf"
SETUP_FILE="$INF/ORVANEDVCR.INF"

cleanup() {
  chmod u+w "$SETUP_FILE" 2>/dev/null || true
  rm -f "$SETUP_FILE" "$SETUP_FILE".*
  "$VSFLIP_WINESERVER" -k 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Runs `vsflipcmd set ntsc --restart`; RUN_STATUS is its exit code.
run_set() {  # name
  RUN_STATUS=0
  WINEDEBUG=+relay,+process timeout "$BOUND" "$VSFLIP_WINE" "$BUILD_DIR/vsflipcmd.exe" set ntsc --restart \
    >"$WORK/$1.out" 2>"$WORK/$1.trace" || RUN_STATUS=$?
}

prepare_restart_trace
mkdir -p "$INF"
printf 'Mode="PAL"\r\n' >"$SETUP_FILE"

# ---------------------------------------------------------------- partial
# No write bit is how Wine keeps the read-only attribute.
chmod a-w "$SETUP_FILE"
run_set partial
chmod u+w "$SETUP_FILE"
[ "$RUN_STATUS" = 1 ] || fail "after a partial switch the exit code is $RUN_STATUS, not 1"
grep -q 'ORVANEDVCR.INF: FAILED: read-only' "$WORK/partial.out" || fail "no line names the read-only file: $(cat "$WORK/partial.out")"
grep -q 'Windows is not restarted' "$WORK/partial.out" || fail "the partial switch does not say it does not restart"
check_no_restart_request "$WORK/partial.trace" "after a partial switch"

# ---------------------------------------------------------------- complete
run_set complete
grep -q '^Switched to NTSC\.$' "$WORK/complete.out" && grep -q '^Restarting Windows\.$' "$WORK/complete.out" ||
  fail "the complete switch did not say so before restarting: $(cat "$WORK/complete.out")"
[ "$(tr -d '\r' <"$SETUP_FILE")" = 'Mode="NTSC"' ] || fail "the setup file was not switched: $(cat "$SETUP_FILE")"

check_restart_request "$WORK/complete.trace" "after a complete switch"
report_checks
