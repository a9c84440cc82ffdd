#!/usr/bin/env bash
# The restart question after OK, answered through the real windows and
# watched from outside the program: Wine's relay trace of the program's
# calls, and the Wine server's own trace of what reached it.
#   No:  no privilege is touched, no restart is asked for, the program ends
#        with exit code 0.
#   OK:  one information event in the Application log, the same record
#        `vsflipcmd set` leaves (seen through Wine's +eventlog channel).
#   Yes: the process token is opened for adjusting and querying, the
#        shutdown privilege looked up and enabled alone, the token closed,
#        then ExitWindowsEx(EWX_REBOOT, 0x80020004: operating system |
#        reconfiguration | planned, as vsflipcmd gives), which starts
#        Wine's end of session.
#   Yes, refused: the same request, but Windows cannot end the session
#        (Wine cannot start the program that ends it, disabled for this
#        run); ExitWindowsEx returns FALSE, and the program says that
#        Windows refused the restart and that one is still needed, then
#        ends with 0 once that is read.
# Ending the session ends every process of the prefix that has a window, so
# this runs in a prefix of its own ("restart"), never the shared test prefix.
# Usage: restart_request.sh BUILD_DIR   (the folder with vsflip.exe and uidriver.exe)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/restart_trace.sh"
BUILD_DIR=$1

use_restart_prefix
SERVER_PID=
wait_for_tracing_server() { [ -z "$SERVER_PID" ] || wait "$SERVER_PID" 2>/dev/null || true; }
RESTART_CLEANUP=wait_for_tracing_server

# A server of this prefix that traces every request it receives. The clients
# must find it rather than start one of their own, so wait for its socket.
start_tracing_server() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  touch "$WORK/server-start"
  "$WINESERVER" -f -p -d1 2>"$WORK/server.log" &
  SERVER_PID=$!
  # The socket's folder is named after the prefix's device and inode, in a
  # folder of the temporary folder: .wine-UID upstream, wine-XXXXXX in
  # Debian's build. One left by an earlier server is older than this start.
  local server socket
  server=$(printf 'server-%x-%x' $(stat -L -c '%d %i' "$WINEPREFIX"))
  for _ in $(seq $((BOUND * 20))); do
    for socket in "${TMPDIR:-/tmp}"/.wine-*/"$server"/socket "${TMPDIR:-/tmp}"/wine-*/"$server"/socket; do
      [ -S "$socket" ] && [ "$socket" -nt "$WORK/server-start" ] && return 0
    done
    sleep 0.05
  done
  echo "the Wine server of $WINEPREFIX did not start" >&2
  exit 1
}

driver() { vsflip_wine "$BUILD_DIR/uidriver.exe" --timeout $((BOUND * 1000)) "$@" | tr -d '\r'; }

# Waits for the program to end; TOOL_STATUS is its exit code, or "running".
wait_for_tool() {
  TOOL_STATUS=running
  for _ in $(seq $((BOUND * 20))); do
    if ! kill -0 "$TOOL_PID" 2>/dev/null; then
      TOOL_STATUS=0
      wait "$TOOL_PID" || TOOL_STATUS=$?
      TOOL_PID=
      return
    fi
    sleep 0.05
  done
}

# Runs the program through the switch to NTSC and OK, up to the restart
# question; its trace goes to the file named. The program runs with the
# DLL overrides given, or the prefix's own.
# The traced calls but the event's own: its record carries the user's SID,
# read from the process token opened for querying only (TOKEN_QUERY, 8),
# which touches no privilege.
calls_but_the_events_user() {  # trace
  traced_calls "$1" none | awk '/^Call advapi32\.OpenProcessToken\(f+,00000008,/ { skip = 1; next }
    skip && /^Ret  advapi32\.OpenProcessToken\(\)/ { skip = 0; next }
    { skip = 0; print }'
}

open_restart_question() {  # trace [overrides]
  WINEDLLOVERRIDES=${2:-$WINEDLLOVERRIDES} WINEDEBUG=+relay,+process,+eventlog \
    "$VSFLIP_WINE" "$BUILD_DIR/vsflip.exe" 2>"$1" &
  TOOL_PID=$!
  driver answer yes >/dev/null
  driver --control 1002 click 1000
  driver --control 1002 click 1
  local question
  question=$(driver messagebox)
  grep -q '^text=.' <<<"$question" || fail "the restart question has no text"
  [ -z "$(calls_but_the_events_user "$1")" ] ||
    fail "calls traced before the question was answered: $(calls_but_the_events_user "$1")"
}

start_tracing_server
prepare_restart_trace

# ---------------------------------------------------------------- No
open_restart_question "$WORK/no.trace"
driver answer no >/dev/null
wait_for_tool
[ "$TOOL_STATUS" = 0 ] || fail "after No the program ended with $TOOL_STATUS, not 0"
calls=$(calls_but_the_events_user "$WORK/no.trace")
[ -z "$calls" ] || fail "after No: $calls"
if grep -aq 'end-session' "$WORK/no.trace"; then fail "after No the session was ended"; fi
mode=$(vsflip_wine reg query 'HKLM\SOFTWARE\Orvane Corporation\Telvio\2.0\Common' /v VideoMode /reg:32 | tr -d '\r')
grep -q 'REG_SZ *NTSC$' <<<"$mode" || fail "after No the switch is not kept: $mode"
check_one_event "$WORK/no.trace" "after OK" trace \
  'Telvio was switched to NTSC.\r\nHKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: not found\r\nHKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common [VideoMode]: switched to NTSC\r\n'

# ---------------------------------------------------------------- Yes, refused
# Wine's ExitWindowsEx ends the session through wineboot; with that disabled
# in the program's own environment, it cannot, and returns FALSE.
open_restart_question "$WORK/refused.trace" "$WINEDLLOVERRIDES;wineboot.exe=d"
driver answer yes >/dev/null
refusal=$(driver answer ok)
wait_for_tool
[ "$TOOL_STATUS" = 0 ] || fail "after a refused restart the program ended with $TOOL_STATUS, not 0"
check_restart_request "$WORK/refused.trace" "after Yes, refused" refused
# IDS_RESTART_REFUSED of res/lang/en.rc (this script also runs where only
# the built files are at hand).
expected=$'text=Windows refused the restart.\n\nA restart is still needed to finish the switch: save your work and restart the computer yourself.'
[ "$(sed -n '/^text=/,$p' <<<"$refusal")" = "$expected" ] ||
  fail "after a refused restart, expected the message '$expected', shown: $refusal"

# ---------------------------------------------------------------- Yes
open_restart_question "$WORK/yes.trace"
# The end of the session may end the driver too: its own result is not the point.
driver answer yes >/dev/null || true
wait_for_tool
[ "$TOOL_STATUS" != running ] || fail "after Yes the program still runs"

check_restart_request "$WORK/yes.trace" "after Yes"

# The privilege list as the Wine server received it: one entry, the
# shutdown privilege (LUID 19) enabled, nothing else disabled, no old state asked for.
if [ -n "$TOKEN_HANDLE" ]; then
  adjust="adjust_token_privileges( handle=$(printf '%04x' $((16#$TOKEN_HANDLE))), disable_all=0, get_modified_state=0, privileges={{luid=0000000000000013,attrs=2}} )"
  grep -aqF "$adjust" "$WORK/server.log" ||
    fail "the server saw no $adjust; it saw: $(grep -a 'adjust_token_privileges(' "$WORK/server.log" || echo nothing)"
fi

report_checks
