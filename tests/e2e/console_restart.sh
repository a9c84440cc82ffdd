#!/usr/bin/env bash
# vsflipcmd's restart and its event record, watched from outside the program
# through Wine's relay trace and its +eventlog channel:
#   a machine already on the standard: `set pal --restart` writes nothing
#     (the setup file keeps its time, no backup appears), asks no restart and
#     reports no event; neither do status and test;
#   a partial switch (a read-only setup file): exit code 1, no restart asked
#     for, one warning event;
#   a complete switch with --restart-delay and --msi-exit-codes: exit code
#     1641 (its low 8 bits, as Wine hands it on), one InitiateSystemShutdownExW with the delay and the planned
#     reason, programs not forced closed, no ExitWindowsEx, one information
#     event; without a delay, a delay of 0; with --force-apps-closed,
#     programs forced closed;
#   no suite: exit code 3 and one error event.
# Wine's InitiateSystemShutdownExW ends nothing, but the prefix is the
# "restart" one of restart_request.sh all the same (never at the same time:
# CTest's RESOURCE_LOCK), so a regression to a call that does cannot end the
# shared test prefix.
# Usage: console_restart.sh BUILD_DIR   (the folder with vsflipcmd.exe)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/restart_trace.sh"
BUILD_DIR=$1

use_restart_prefix
INF="$WINEPREFIX/drive_c/windows/inf"
SETUP_FILE="$INF/ORVANEDVCR.INF"
remove_setup_file() {
  chmod u+w "$SETUP_FILE" 2>/dev/null || true
  rm -f "$SETUP_FILE" "$SETUP_FILE".*
}
RESTART_CLEANUP=remove_setup_file

# Runs vsflipcmd with the arguments given; RUN_STATUS is its exit code, its
# output in $WORK/NAME.out, its trace in $WORK/NAME.trace.
run_cmd() {  # name argument...
  local name=$1
  shift
  RUN_STATUS=0
  WINEDEBUG=+relay,+process,+eventlog timeout "$BOUND" "$VSFLIP_WINE" "$BUILD_DIR/vsflipcmd.exe" "$@" \
    >"$WORK/$name.out" 2>"$WORK/$name.trace" || RUN_STATUS=$?
}

expect_status() {  # name status
  [ "$RUN_STATUS" = "$2" ] || fail "$1: exit code $RUN_STATUS, not $2: $(cat "$WORK/$1.out")"
}

prepare_restart_trace
mkdir -p "$INF"
printf 'Mode="PAL"\r\n' >"$SETUP_FILE"
touch -d '2001-02-03 04:05:06' "$SETUP_FILE"
before=$(stat -c '%Y %s' "$SETUP_FILE")

# ---------------------------------------------------------------- nothing to do
run_cmd nothing set pal --restart
expect_status nothing 0
[ "$(tr -d '\r' <"$WORK/nothing.out")" = 'Already on PAL; nothing changed.' ] ||
  fail "a set with nothing to do says: $(cat "$WORK/nothing.out")"
[ "$(stat -c '%Y %s' "$SETUP_FILE")" = "$before" ] || fail "the setup file was written by a set with nothing to do"
backups=$(ls "$SETUP_FILE".* 2>/dev/null || true)
[ -z "$backups" ] || fail "a set with nothing to do made a backup: $backups"
check_no_restart_request "$WORK/nothing.trace" "with nothing to do"
check_no_event "$WORK/nothing.trace" "with nothing to do"
for reading in "status" "test pal" "test ntsc --detect"; do
  # shellcheck disable=SC2086
  run_cmd reading $reading
  check_no_restart_request "$WORK/reading.trace" "$reading"
  check_no_event "$WORK/reading.trace" "$reading"
done

# ---------------------------------------------------------------- partial
# No write bit is how Wine keeps the read-only attribute.
chmod a-w "$SETUP_FILE"
run_cmd partial set ntsc --restart
chmod u+w "$SETUP_FILE"
expect_status partial 1
grep -qF 'INF\ORVANEDVCR.INF: FAILED: read-only' "$WORK/partial.out" || fail "no line names the read-only file: $(cat "$WORK/partial.out")"
grep -q 'Windows is not restarted' "$WORK/partial.out" || fail "the partial switch does not say it does not restart"
check_no_restart_request "$WORK/partial.trace" "after a partial switch"
check_one_event "$WORK/partial.trace" "after a partial switch" warn \
  'Telvio was partly switched to NTSC: the parts marked FAILED were left as they were.\r\n'

# ---------------------------------------------------------------- complete
run_cmd delayed set ntsc --restart --restart-delay 90 --msi-exit-codes
# A Unix exit status keeps the low 8 bits of Windows' 1641; console_test
# reads the whole code through GetExitCodeProcess.
expect_status delayed $((1641 % 256))
grep -q '^Windows restarts in 90 seconds\.' "$WORK/delayed.out" || fail "the delayed restart is not told: $(cat "$WORK/delayed.out")"
[ "$(tr -d '\r' <"$SETUP_FILE")" = 'Mode="NTSC"' ] || fail "the setup file was not switched: $(cat "$SETUP_FILE")"
check_shutdown_request "$WORK/delayed.trace" "after a complete switch with a delay" 90 0
check_one_event "$WORK/delayed.trace" "after a complete switch" trace \
  'Telvio was switched to NTSC.\r\nHKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: not found\r\n'

run_cmd now set pal --restart
expect_status now 0
grep -q '^Windows restarts now\.' "$WORK/now.out" || fail "the restart is not told: $(cat "$WORK/now.out")"
check_shutdown_request "$WORK/now.trace" "after a complete switch" 0 0
check_one_event "$WORK/now.trace" "after a complete switch" trace 'Telvio was switched to PAL.'

run_cmd forced set ntsc --restart --force-apps-closed
expect_status forced 0
check_shutdown_request "$WORK/forced.trace" "after a complete switch with --force-apps-closed" 0 1

# ---------------------------------------------------------------- no suite
vsflip_setup reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32
rm -f "$SETUP_FILE" "$SETUP_FILE".*
run_cmd missing set ntsc --restart
expect_status missing 3
check_no_restart_request "$WORK/missing.trace" "without a suite"
check_one_event "$WORK/missing.trace" "without a suite" err \
  'Telvio was not switched to NTSC: Telvio is not installed: its common key'

report_checks
