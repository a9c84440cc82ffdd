# The restart request as Wine's relay trace shows it, for the scripts that
# watch the dialog's Yes and vsflipcmd's --restart, and the start they
# share. Source it after wine-env.sh, then call use_restart_prefix; it
# counts failures in FAILURES.

FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

# The prefix "restart", where restarts are asked for and traced: a restart
# there ends nothing another test needs, and CTest's RESOURCE_LOCK keeps the
# scripts that share it apart. Sets WORK, a scratch folder, and BOUND, the
# seconds any one wait may take. When the script ends, the program it
# started in the background (TOOL_PID) is ended, the prefix's server
# stopped, RESTART_CLEANUP (a command, when set) run and WORK removed.
use_restart_prefix() {
  BOUND=${VSFLIP_E2E_BOUND_SECONDS:-30}
  vsflip_use_prefix restart
  WORK=$(mktemp -d)
  TOOL_PID=
  trap restart_prefix_cleanup EXIT
}

restart_prefix_cleanup() {
  [ -z "$TOOL_PID" ] || kill "$TOOL_PID" 2>/dev/null || true
  "$VSFLIP_WINESERVER" -k 2>/dev/null || true
  ${RESTART_CLEANUP:-}
  rm -rf "$WORK"
}

# Traces the calls of a restart request in this prefix, and lays out a suite
# set to PAL (its common key only) in the 32-bit view, where the programs
# look for it.
prepare_restart_trace() {
  vsflip_setup reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /f \
    /d 'advapi32.OpenProcessToken;advapi32.LookupPrivilegeValueA;advapi32.AdjustTokenPrivileges;kernel32.CloseHandle;user32.ExitWindowsEx;advapi32.InitiateSystemShutdownExW'
  vsflip_wine reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32 >/dev/null 2>&1 || true
  vsflip_setup reg add 'HKLM\SOFTWARE\Orvane Corporation\Telvio\2.0\Common' /v VideoMode /d PAL /f /reg:32
}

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

# Checks that the trace holds exactly one restart request: the process token
# opened for adjusting and querying, the shutdown privilege looked up and
# enabled alone, the token closed, then ExitWindowsEx(EWX_REBOOT) with the
# planned reason vsflipcmd gives (operating system | reconfiguration | planned), after
# which only its return may follow, and Wine's end of session started by it.
# A switch before it opens and closes files (and Wine's file calls open the
# token for their own ends), so the calls count from the token's opening for
# adjusting on. TOKEN_HANDLE is left holding the token's handle. "refused":
# ExitWindowsEx returned FALSE instead, and nothing else of the list follows.
check_restart_request() {  # trace when [refused]
  local trace=$1 when=$2 refused=${3:-} calls i line exit_line session_line
  TOKEN_HANDLE=$(sed -nE 's/.*:Call advapi32\.AdjustTokenPrivileges\(([0-9a-f]+),.*/\1/p' "$trace" | head -n 1)
  calls=$(traced_calls "$trace" "${TOKEN_HANDLE:-none}" |
    sed -n '/^Call advapi32\.OpenProcessToken([0-9a-f]*,00000028,/,$p')
  [ "$(grep -ac ':Call user32\.ExitWindowsEx(' "$trace")" = 1 ] || fail "$when: not exactly one restart requested"
  local expected=(
    '^Call advapi32\.OpenProcessToken\(f+,00000028,[0-9a-f]+\)$'
    '^Ret  advapi32\.OpenProcessToken\(\) retval=00000001$'
    '^Call advapi32\.LookupPrivilegeValueA\(00000000,[0-9a-f]+ "SeShutdownPrivilege",[0-9a-f]+\)$'
    '^Ret  advapi32\.LookupPrivilegeValueA\(\) retval=00000001$'
    "^Call advapi32\\.AdjustTokenPrivileges\\($TOKEN_HANDLE,00000000,[0-9a-f]+,00000000,00000000,00000000\\)\$"
    '^Ret  advapi32\.AdjustTokenPrivileges\(\) retval=00000001$'
    "^Call KERNEL32\\.CloseHandle\\($TOKEN_HANDLE\\)\$"
    '^Ret  KERNEL32\.CloseHandle\(\) retval=00000001$'
    '^Call user32\.ExitWindowsEx\([0-9a-f]*00000002,[0-9a-f]*80020004\)$'
  )
  local lines
  mapfile -t lines <<<"$calls"
  for i in "${!expected[@]}"; do
    grep -qE "${expected[$i]}" <<<"${lines[$i]:-}" ||
      fail "call $((i + 1)) $when: expected ${expected[$i]}, traced '${lines[$i]:-nothing}'"
  done
  if [ "$refused" = refused ]; then
    [[ "${lines[${#expected[@]}]:-}" =~ ^Ret\ \ user32\.ExitWindowsEx\(\)\ retval=[0-9a-f]*00000000$ ]] &&
      [ "${#lines[@]}" = $((${#expected[@]} + 1)) ] ||
      fail "$when: expected ExitWindowsEx to return 0 and nothing after it, traced '${lines[*]:${#expected[@]}}'"
    return
  fi
  # Nothing but the restart's own return may follow (the program may be ended first).
  for line in "${lines[@]:${#expected[@]}}"; do
    [[ "$line" =~ ^Ret\ \ user32\.ExitWindowsEx\(\) ]] || fail "$when, after the restart request: $line"
  done
  # ExitWindowsEx under Wine starts wineboot --end-session, after the call.
  exit_line=$(grep -anE ':Call user32\.ExitWindowsEx\(' "$trace" | head -n 1 | cut -d: -f1)
  session_line=$(grep -anE 'CreateProcessInternalW .*wineboot\.exe --end-session' "$trace" | head -n 1 | cut -d: -f1)
  [ -n "$session_line" ] && [ -n "$exit_line" ] && [ "$session_line" -gt "$exit_line" ] ||
    fail "$when: no end of session started by the restart request"
}

# Checks that the trace shows no step of a restart request.
check_no_restart_request() {  # trace when
  local calls
  calls=$(traced_calls "$1" none |
    grep -E 'OpenProcessToken\([0-9a-f]*,00000028,|LookupPrivilegeValueA|AdjustTokenPrivileges|ExitWindowsEx|InitiateSystemShutdownExW' || true)
  [ -z "$calls" ] || fail "$2: $calls"
  if grep -aq 'end-session' "$1"; then fail "$2 the session was ended"; fi
}

# Checks that the trace holds exactly one restart asked as a script's is
# (InitiateSystemShutdownExW: this machine, a message, the delay, programs
# forced closed (1) or not (0), a reboot, reason operating system/
# reconfiguration/planned 0x80020004) and no ExitWindowsEx. Wine's call returns TRUE and
# ends nothing. The 64-bit relay trace prints each argument's whole register,
# whose upper half a DWORD leaves undefined: only the low 8 digits count.
check_shutdown_request() {  # trace when delay-seconds forced(0|1)
  local calls delay
  delay=$(printf '%08x' "$3")
  calls=$(grep -aE ':Call advapi32\.InitiateSystemShutdownExW\(' "$1" || true)
  [ "$(grep -c . <<<"$calls")" = 1 ] || fail "$2: not exactly one InitiateSystemShutdownExW: ${calls:-none}"
  grep -qE "InitiateSystemShutdownExW\(0+,[0-9a-f]+ L\"Telvio was switched to [A-Z]+\. Windows restarts to finish the switch; please save your work\.\",[0-9a-f]*$delay,[0-9a-f]*0000000$4,[0-9a-f]*00000001,[0-9a-f]*80020004\)" <<<"$calls" ||
    fail "$2: the restart was asked with other arguments: $calls"
  if grep -aq ':Call user32\.ExitWindowsEx(' "$1"; then fail "$2: ExitWindowsEx was called too"; fi
}

# The events of a trace with +eventlog, one line each: LEVEL TEXT, the level
# as Wine's channel gives it (trace: information, warn: warning, err: error).
# Wine cuts a long text short.
traced_events() {  # trace
  { grep -aE ':(trace|warn|err):eventlog:ReportEventW ' "$1" || true; } |
    sed -E 's/^([0-9a-f]+:)?(trace|warn|err):eventlog:ReportEventW L"(.*)$/\2 \3/'
}

# Checks that the trace holds exactly one event, of the level given, whose
# text begins as given.
check_one_event() {  # trace when level text-start
  local events
  events=$(traced_events "$1")
  [ "$(grep -c . <<<"$events")" = 1 ] || fail "$2: not exactly one event: ${events:-none}"
  [[ "$events" == "$3 $4"* ]] || fail "$2: expected a $3 event starting '$4', got: $events"
}

check_no_event() {  # trace when
  local events
  events=$(traced_events "$1")
  [ -z "$events" ] || fail "$2: an event was reported: $events"
}

report_checks() {
  if [ "$FAILURES" -eq 0 ]; then echo "all checks passed"; else echo "$FAILURES check(s) failed" >&2; fi
  [ "$FAILURES" -eq 0 ]
}
