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
# The call sequence is the one restart_request.sh checks for the dialog's
# Yes; the 32-bit lane copies that script alone, so the two keep their own copy.
# Usage: console_restart.sh BUILD_DIR   (the folder with vsflipcmd.exe)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
BUILD_DIR=$1
BOUND=${VSFLIP_E2E_BOUND_SECONDS:-30}

vsflip_use_prefix restart
WORK=$(mktemp -d)
FAILURES=0
INF="$WINEPREFIX/drive_c/windows/inf"
SETUP_FILE="$INF/ORVANEDVCR.INF"

fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

cleanup() {
  chmod u+w "$SETUP_FILE" 2>/dev/null || true
  rm -f "$SETUP_FILE" "$SETUP_FILE".*
  "$VSFLIP_WINESERVER" -k 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The traced calls, without the thread prefix and return addresses. Of the
# many CloseHandle calls only those of the handle given are kept.
traced_calls() {  # trace token-handle
  { grep -aE ':(Call|Ret) +(advapi32|user32|KERNEL32)\.' "$1" || true; } |
    sed -E 's/^[0-9a-f]+://; s/ ret=[0-9a-f]+$//' |
    awk -v handle="$2" '
      /^Call KERNEL32\.CloseHandle\(/ { keep = ($0 == "Call KERNEL32.CloseHandle(" handle ")") }
      /KERNEL32\.CloseHandle\(/ { if (keep) print; if (/^Ret/) keep = 0; next }
      { print }'
}

# Runs `vsflipcmd set ntsc --restart`; RUN_STATUS is its exit code.
run_set() {  # name
  RUN_STATUS=0
  WINEDEBUG=+relay,+process timeout "$BOUND" "$VSFLIP_WINE" "$BUILD_DIR/vsflipcmd.exe" set ntsc --restart \
    >"$WORK/$1.out" 2>"$WORK/$1.trace" || RUN_STATUS=$?
}

vsflip_wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /f \
  /d 'advapi32.OpenProcessToken;advapi32.LookupPrivilegeValueA;advapi32.AdjustTokenPrivileges;kernel32.CloseHandle;user32.ExitWindowsEx' >/dev/null 2>&1
vsflip_wine reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32 >/dev/null 2>&1 || true
vsflip_wine reg add 'HKLM\SOFTWARE\Orvane Corporation\Telvio\2.0\Common' /v VideoMode /d PAL /f /reg:32 >/dev/null 2>&1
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
calls=$(traced_calls "$WORK/partial.trace" none |
  grep -E 'OpenProcessToken\([0-9a-f]*,00000028,|LookupPrivilegeValueA|AdjustTokenPrivileges|ExitWindowsEx' || true)
[ -z "$calls" ] || fail "after a partial switch: $calls"
if grep -aq 'end-session' "$WORK/partial.trace"; then fail "after a partial switch the session was ended"; fi

# ---------------------------------------------------------------- complete
run_set complete
grep -q '^Switched to NTSC\.$' "$WORK/complete.out" && grep -q '^Restarting Windows\.$' "$WORK/complete.out" ||
  fail "the complete switch did not say so before restarting: $(cat "$WORK/complete.out")"
[ "$(tr -d '\r' <"$SETUP_FILE")" = 'Mode="NTSC"' ] || fail "the setup file was not switched: $(cat "$SETUP_FILE")"

handle=$(sed -nE 's/.*:Call advapi32\.AdjustTokenPrivileges\(([0-9a-f]+),.*/\1/p' "$WORK/complete.trace" | head -n 1)
# The switch before it opens and closes files (and Wine's file calls open
# the token for their own ends), so the calls count from the token's opening
# for adjusting on.
calls=$(traced_calls "$WORK/complete.trace" "${handle:-none}" |
  sed -n '/^Call advapi32\.OpenProcessToken([0-9a-f]*,00000028,/,$p')
[ "$(grep -ac ':Call user32\.ExitWindowsEx(' "$WORK/complete.trace")" = 1 ] || fail "not exactly one restart requested"
expected=(
  '^Call advapi32\.OpenProcessToken\(f+,00000028,[0-9a-f]+\)$'
  '^Ret  advapi32\.OpenProcessToken\(\) retval=00000001$'
  '^Call advapi32\.LookupPrivilegeValueA\(00000000,[0-9a-f]+ "SeShutdownPrivilege",[0-9a-f]+\)$'
  '^Ret  advapi32\.LookupPrivilegeValueA\(\) retval=00000001$'
  "^Call advapi32\\.AdjustTokenPrivileges\\($handle,00000000,[0-9a-f]+,00000000,00000000,00000000\\)\$"
  '^Ret  advapi32\.AdjustTokenPrivileges\(\) retval=00000001$'
  "^Call KERNEL32\\.CloseHandle\\($handle\\)\$"
  '^Ret  KERNEL32\.CloseHandle\(\) retval=00000001$'
  '^Call user32\.ExitWindowsEx\(00000002,00000000\)$'
)
mapfile -t lines <<<"$calls"
for i in "${!expected[@]}"; do
  grep -qE "${expected[$i]}" <<<"${lines[$i]:-}" ||
    fail "call $((i + 1)) after a complete switch: expected ${expected[$i]}, traced '${lines[$i]:-nothing}'"
done
for line in "${lines[@]:${#expected[@]}}"; do
  [[ "$line" =~ ^Ret\ \ user32\.ExitWindowsEx\(\) ]] || fail "after the restart request: $line"
done
exit_line=$(grep -anE ':Call user32\.ExitWindowsEx\(' "$WORK/complete.trace" | head -n 1 | cut -d: -f1)
session_line=$(grep -anE 'CreateProcessInternalW .*wineboot\.exe --end-session' "$WORK/complete.trace" | head -n 1 | cut -d: -f1)
[ -n "$session_line" ] && [ -n "$exit_line" ] && [ "$session_line" -gt "$exit_line" ] ||
  fail "no end of session started by the restart request"

if [ "$FAILURES" -eq 0 ]; then echo "all checks passed"; else echo "$FAILURES check(s) failed" >&2; fi
[ "$FAILURES" -eq 0 ]
