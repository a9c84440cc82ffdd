#!/usr/bin/env bash
# The event log and restart adapters, called once each by adapter_probe.exe
# and watched through Wine's traces: Wine keeps no event log and restarts
# nothing for InitiateSystemShutdownExW, it only prints what it was given.
#   Events (WINEDEBUG=+eventlog and the relay trace): each level's event
#   carries its type and ID, and its one string is the whole text, non-ASCII
#   and line ends included; Wine prints it on the level's own channel class.
#   Each carries the SID of the process token's user.
#   Restart (the relay trace): the shutdown privilege enabled and the token
#   closed first, then InitiateSystemShutdownExW(no machine, the message or
#   NULL when empty, the delay, programs forced closed only when asked
#   (restart-forced), reboot, operating system | reconfiguration | planned),
#   and nothing after it.
# Runs in the prefix "restart", where the restart requests are traced.
# Usage: event_log_trace.sh ADAPTER_PROBE_EXE
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
# traced_calls, fail and report_checks, shared with the programs' own restart checks.
source "$HERE/../e2e/restart_trace.sh"
PROBE=$1

use_restart_prefix
"$WINESERVER" -p
# The texts arrive as UTF-8 arguments; Wine reads them by the locale.
export LC_ALL=C.UTF-8

# The probe's own output, without the line ends of its C runtime.
probe() { vsflip_wine "$PROBE" "$@" 2>>"$WORK/trace" | tr -d '\r'; }

# ---------------------------------------------------------------- events
# Wine prints a string as L"...", each character outside ASCII as \XXXX.
text=$'Switched to PAL: Vid\u00e9o \u8868\n"C:\\Telvio" 100% done'
printed='L"Switched to PAL: Vid\00e9o \8868\n\"C:\\Telvio\" 100% done"'
# The user of each event, through the relay trace: the process token opened
# for querying, its TokenUser read (its size asked first) and the token
# closed, then ReportEventW given a SID inside that TokenUser, and nothing in
# between. The trace prints addresses only: that the SID lies in the buffer
# the token's TokenUser filled is what ties it to the account. It prints
# each argument's whole register, of which a WORD or DWORD leaves the upper
# part undefined: only their low digits count.
vsflip_wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /f \
  /d 'advapi32.OpenProcessToken;advapi32.GetTokenInformation;kernel32.CloseHandle;advapi32.ReportEventW' \
  >/dev/null 2>&1
check_user_sid() {  # level type id; sets SID
  local token buffer size sid calls lines i low='[0-9a-f]*'
  token=$(sed -nE 's/.*:Call advapi32\.GetTokenInformation\(([0-9a-f]+),00000001,.*/\1/p' "$WORK/trace" | head -n 1)
  calls=$(traced_calls "$WORK/trace" "${token:-none}" | sed -n '/^Call advapi32\.OpenProcessToken(f*,00000008,/,$p')
  local expected=(
    '^Call advapi32\.OpenProcessToken\(f+,00000008,[0-9a-f]+\)$'
    '^Ret  advapi32\.OpenProcessToken\(\) retval=00000001$'
    "^Call advapi32\\.GetTokenInformation\\(${token:-none},00000001,00000000,00000000,[0-9a-f]+\\)\$"
    '^Ret  advapi32\.GetTokenInformation\(\) retval=00000000$'
    "^Call advapi32\\.GetTokenInformation\\(${token:-none},00000001,([0-9a-f]+),([0-9a-f]+),[0-9a-f]+\\)\$"
    '^Ret  advapi32\.GetTokenInformation\(\) retval=00000001$'
    "^Call KERNEL32\\.CloseHandle\\(${token:-none}\\)\$"
    '^Ret  KERNEL32\.CloseHandle\(\) retval=00000001$'
    "^Call advapi32\\.ReportEventW\\([0-9a-f]+,$low$2,${low}0000,$low$3,([0-9a-f]+),${low}0001,${low}00000000,[0-9a-f]+,0+\\)\$"
    '^Ret  advapi32\.ReportEventW\(\) retval=00000001$'
  )
  mapfile -t lines <<<"$calls"
  for i in "${!expected[@]}"; do
    [[ "${lines[$i]:-}" =~ ${expected[$i]} ]] ||
      { fail "$1, call $((i + 1)): expected ${expected[$i]}, traced '${lines[$i]:-nothing}'"; return; }
    case $i in 4) buffer=${BASH_REMATCH[1]} size=${BASH_REMATCH[2]} ;; 8) sid=${BASH_REMATCH[1]} ;; esac
  done
  [ "${#lines[@]}" = "${#expected[@]}" ] || fail "$1, after the event: ${lines[*]:${#expected[@]}}"
  (( 16#$sid >= 16#$buffer && 16#$sid < 16#$buffer + 16#$size )) ||
    fail "$1: the SID at $sid lies outside the TokenUser read into $buffer (0x$size bytes)"
  SID=$sid
}
while read -r level class type id; do
  : >"$WORK/trace"
  result=$(WINEDEBUG=+eventlog,+relay probe report "$level" "$text")
  [ "$result" = 1 ] || fail "$level: the adapter reported $result, not 1"
  reports=$(grep -a ':eventlog:ReportEventW ' "$WORK/trace" | sed -E 's/^([0-9a-f]+:)+//' || true)
  [ "$reports" = "$class:eventlog:ReportEventW $printed" ] ||
    fail "$level: expected the one line $class:eventlog:ReportEventW $printed, traced '$reports'"
  SID=none
  check_user_sid "$level" "${type#0x}" "${id#0x}"
  # Wine's stub prints the handle, type, category, ID, SID, string count, data size, strings and data.
  grep -aqiE ":fixme:advapi:ReportEventW \([0-9A-F]+,$type,0x0000,$id,0*$SID,0x0001,0x00000000," "$WORK/trace" ||
    fail "$level: no event of type $type and ID $id with the SID $SID: $(grep -a 'fixme:advapi:ReportEventW' "$WORK/trace" || echo none)"
done <<'EOF'
information trace 0x0004 0x000003e8
warning warn 0x0002 0x000003e9
error err 0x0001 0x000003ea
EOF

# ---------------------------------------------------------------- restart
vsflip_setup reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /f \
  /d 'advapi32.OpenProcessToken;advapi32.LookupPrivilegeValueA;advapi32.AdjustTokenPrivileges;kernel32.CloseHandle;advapi32.InitiateSystemShutdownExW'

check_restart() {  # restart|restart-forced seconds message expected-call
  local how=$1
  shift
  : >"$WORK/trace"
  local result token calls lines i
  result=$(WINEDEBUG=+relay probe "$how" "$1" "$2")
  [ "$result" = 0 ] || fail "restart $1: the adapter gave $result, not 0"
  token=$(sed -nE 's/.*:Call advapi32\.AdjustTokenPrivileges\(([0-9a-f]+),.*/\1/p' "$WORK/trace" | head -n 1)
  # The message's address differs from run to run; its text is what counts.
  calls=$(traced_calls "$WORK/trace" "${token:-none}" | sed -E 's/^(Call advapi32\.InitiateSystemShutdownExW\([0-9a-f]+,)[0-9a-f]+ L"/\1L"/')
  local expected=(
    '^Call advapi32\.OpenProcessToken\(f+,00000028,[0-9a-f]+\)$'
    '^Ret  advapi32\.OpenProcessToken\(\) retval=00000001$'
    '^Call advapi32\.LookupPrivilegeValueA\(00000000,[0-9a-f]+ "SeShutdownPrivilege",[0-9a-f]+\)$'
    '^Ret  advapi32\.LookupPrivilegeValueA\(\) retval=00000001$'
    "^Call advapi32\\.AdjustTokenPrivileges\\(${token:-none},00000000,[0-9a-f]+,00000000,00000000,00000000\\)\$"
    '^Ret  advapi32\.AdjustTokenPrivileges\(\) retval=00000001$'
    "^Call KERNEL32\\.CloseHandle\\(${token:-none}\\)\$"
    '^Ret  KERNEL32\.CloseHandle\(\) retval=00000001$'
  )
  mapfile -t lines <<<"$calls"
  for i in "${!expected[@]}"; do
    grep -qE "${expected[$i]}" <<<"${lines[$i]:-}" ||
      fail "restart $1, call $((i + 1)): expected ${expected[$i]}, traced '${lines[$i]:-nothing}'"
  done
  i=${#expected[@]}
  [ "${lines[$i]:-}" = "$3" ] || fail "restart $1: expected '$3', traced '${lines[$i]:-nothing}'"
  [ "${lines[$((i + 1))]:-}" = 'Ret  advapi32.InitiateSystemShutdownExW() retval=00000001' ] &&
    [ "${#lines[@]}" = $((i + 2)) ] || fail "restart $1, after the request: ${lines[*]:$((i + 1))}"
}

check_restart restart 0 '' 'Call advapi32.InitiateSystemShutdownExW(00000000,00000000,00000000,00000000,00000001,80020004)'
check_restart restart 600 $'Red\u00e9marrage: "vsflip" 100%' \
  'Call advapi32.InitiateSystemShutdownExW(00000000,L"Red\00e9marrage: \"vsflip\" 100%",00000258,00000000,00000001,80020004)'
check_restart restart-forced 30 '' 'Call advapi32.InitiateSystemShutdownExW(00000000,00000000,0000001e,00000001,00000001,80020004)'

report_checks
