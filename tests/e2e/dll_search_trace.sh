#!/usr/bin/env bash
# Both programs limit the search for DLLs named without a path to the system
# folder and the folders they add before they load anything, watched through
# Wine's relay trace: SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 |
# LOAD_LIBRARY_SEARCH_USER_DIRS) succeeds, vsflip.exe makes the call before
# it loads its resource module, and vsflipcmd.exe before its first registry
# call. vsflip.exe adds the folder of the suite's server, as registered in
# the program's own view (the only one the stand-in is registered in here,
# as a server of the program's bitness is), with AddDllDirectory just before
# it creates the server, and removes it once the server's call is made; it
# adds it again for the server's release at the end, after the dialog (its
# start question), and removes it after. Both times the server loads its part
# by bare name, and finds it. (Wine loads its own builtin DLLs whatever the
# search path, so no planted DLL can show the difference here.)
# Runs in the prefix "restart" (never at the same time as the scripts that
# share it: CTest's RESOURCE_LOCK), whose relay list each script sets.
# Usage: dll_search_trace.sh BUILD_DIR   (the folder with both programs and uidriver.exe)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/restart_trace.sh"
BUILD_DIR=$1

use_restart_prefix

vsflip_setup reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /f \
  /d 'SetDefaultDllDirectories;AddDllDirectory;RemoveDllDirectory;CoCreateInstance;LoadLibraryExW;LoadLibraryW;MessageBoxW;RegOpenKeyExA;RegCreateKeyExA'

# The traced calls, without the thread prefix and return addresses.
calls() { grep -aE ':(Call|Ret) +[A-Za-z0-9_]+\.' "$1" | sed -E 's/^[0-9a-f]+://; s/ ret=[0-9a-f]+$//'; }

# Line number of the first traced line that matches; 0 when none does.
first() { calls "$1" | grep -anE "$2" | head -n 1 | cut -d: -f1 || true; }

check() {  # trace program first-use-pattern first-use-name
  local trace=$1 program=$2 limited used
  limited=$(first "$trace" '^Call [A-Za-z0-9_]+\.SetDefaultDllDirectories\(00000c00\)$')
  used=$(first "$trace" "$3")
  if [ -z "$limited" ]; then
    fail "$program: no SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS) traced"
    return
  fi
  calls "$trace" | sed -n "$((limited + 1))p" | grep -qE '^Ret  [A-Za-z0-9_]+\.SetDefaultDllDirectories\(\) retval=00000001$' ||
    fail "$program: SetDefaultDllDirectories failed"
  [ -n "$used" ] || fail "$program: $4 not traced"
  [ -z "$used" ] || [ "$limited" -lt "$used" ] || fail "$program: $4 before SetDefaultDllDirectories"
  echo "$program: $(calls "$trace" | sed -n "${limited}p"), then $4"
}

# vsflip.exe up to its start question, answered No; with the suite's
# common key there (in the 32-bit view, where the programs look), the
# access check passes and the program ends.
vsflip_setup reg add 'HKLM\SOFTWARE\Orvane Corporation\Telvio\2.0\Common' /v VideoMode /d PAL /f /reg:32
# The stand-in server, registered in the view of the programs' own bitness
# only: where COM looks for them, and where the program reads its folder.
SERVER_KEY='HKLM\Software\Classes\CLSID\{5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}'
SERVER_FOLDER=$(vsflip_winpath "$BUILD_DIR")
# The PE header's machine: 8664 for x86_64, 014c for i386.
pe_header=$(od -An -tu4 -j60 -N4 "$BUILD_DIR/vsflip.exe" | tr -d ' ')
if [ "$(od -An -tx2 -j$((pe_header + 4)) -N2 "$BUILD_DIR/vsflip.exe" | tr -d ' ')" = 8664 ]; then VIEW=64; else VIEW=32; fi
vsflip_setup reg add "$SERVER_KEY\InprocServer32" /ve /d "$SERVER_FOLDER\suiteserver.dll" /f /reg:$VIEW
vsflip_setup reg add "$SERVER_KEY\InprocServer32" /v ThreadingModel /d Apartment /f /reg:$VIEW
for view in 64 32; do
  [ "$view" = "$VIEW" ] || "$VSFLIP_WINE" reg delete "$SERVER_KEY" /f /reg:$view >/dev/null 2>&1 || true
done
WINEDEBUG=+relay "$VSFLIP_WINE" "$BUILD_DIR/vsflip.exe" 2>"$WORK/vsflip.trace" &
TOOL_PID=$!
"$VSFLIP_WINE" "$BUILD_DIR/uidriver.exe" --timeout $((BOUND * 1000)) answer no >/dev/null 2>&1 ||
  fail "vsflip.exe: no start question to answer"
for _ in $(seq $((BOUND * 20))); do kill -0 "$TOOL_PID" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$TOOL_PID" 2>/dev/null; then fail "vsflip.exe: still running after No"; else wait "$TOOL_PID" || true; TOOL_PID=; fi
check "$WORK/vsflip.trace" vsflip.exe '^Call [A-Za-z0-9_]+\.LoadLibraryExW\(.*vsflipR\.dll' 'loading vsflipR.dll'

# The server's folder: added after the search is limited, before the server
# is created, and removed after; added again after the dialog, for the
# server's release, and removed after that. Each time the server's part is
# loaded by bare name in between, and found. The trace shows the folder as
# Wine prints a wide string, each backslash doubled.
traced_folder=${SERVER_FOLDER//\\/\\\\}
traced=$(calls "$WORK/vsflip.trace")
# Line numbers (in the traced calls) of the lines that match.
lines_of() { grep -anE "$1" <<<"$traced" | cut -d: -f1 || true; }
limited=$(first "$WORK/vsflip.trace" '^Call [A-Za-z0-9_]+\.SetDefaultDllDirectories\(')
mapfile -t added < <(grep -anF " L\"$traced_folder\")" <<<"$traced" |
  grep -aE '^[0-9]+:Call [A-Za-z0-9_]+\.AddDllDirectory\(' | cut -d: -f1 || true)
mapfile -t removed < <(lines_of '^Call [A-Za-z0-9_]+\.RemoveDllDirectory\(')
mapfile -t part < <(lines_of '^Call [A-Za-z0-9_]+\.LoadLibraryW\([0-9a-f]+ L"suiteserverpart\.dll"\)$')
created=$(first "$WORK/vsflip.trace" '^Call [A-Za-z0-9_]+\.CoCreateInstance\(')
question=$(first "$WORK/vsflip.trace" '^Call [A-Za-z0-9_]+\.MessageBoxW\(')
if [ "${#added[@]}" != 2 ] || [ "${#removed[@]}" != 2 ]; then
  fail "vsflip.exe: the server's folder $SERVER_FOLDER added ${#added[@]} and removed ${#removed[@]} times, not twice each"
elif [ -z "$created" ] || [ -z "$question" ] || [ "${#part[@]}" != 2 ]; then
  fail "vsflip.exe: the server's creation, the start question or the two loads of its part not traced"
elif ! [ "${limited:-0}" -lt "${added[0]}" ] || ! [ "${added[0]}" -lt "$created" ] ||
  ! [ "$created" -lt "${part[0]}" ] || ! [ "${part[0]}" -lt "${removed[0]}" ] ||
  ! [ "${removed[0]}" -lt "$question" ] || ! [ "$question" -lt "${added[1]}" ] ||
  ! [ "${added[1]}" -lt "${part[1]}" ] || ! [ "${part[1]}" -lt "${removed[1]}" ]; then
  fail "vsflip.exe: out of order: limited at $limited, folder added at ${added[*]}, server created at $created," \
    "its part loaded at ${part[*]}, removed at ${removed[*]}, start question at $question"
else
  for i in 0 1; do
    # The cookie AddDllDirectory returns is the one given back; the part is loaded.
    cookie=$(sed -n "$((added[i] + 1))p" <<<"$traced" |
      sed -nE 's/^Ret  [A-Za-z0-9_]+\.AddDllDirectory\(\) retval=([0-9a-f]*[1-9a-f][0-9a-f]*)$/\1/p')
    if [ -z "$cookie" ]; then
      fail "vsflip.exe: AddDllDirectory $((i + 1)) failed"
    else
      sed -n "${removed[i]}p" <<<"$traced" | grep -qE "^Call [A-Za-z0-9_]+\.RemoveDllDirectory\($cookie\)\$" ||
        fail "vsflip.exe: RemoveDllDirectory $((i + 1)) not given the cookie $cookie"
    fi
    sed -n "$((part[i] + 1))p" <<<"$traced" | grep -qE '^Ret  [A-Za-z0-9_]+\.LoadLibraryW\(\) retval=[0-9a-f]*[1-9a-f][0-9a-f]*$' ||
      fail "vsflip.exe: the server's part not found by bare name, load $((i + 1)): $(sed -n "$((part[i] + 1))p" <<<"$traced")"
  done
  echo "vsflip.exe, the server's folder in the $VIEW-bit view:"
  for line in "${added[0]}" "$((added[0] + 1))" "$created" "${part[0]}" "$((part[0] + 1))" "${removed[0]}" \
    "$question" "${added[1]}" "$((added[1] + 1))" "${part[1]}" "$((part[1] + 1))" "${removed[1]}"; do
    echo "  $(sed -n "${line}p" <<<"$traced")"
  done
fi

WINEDEBUG=+relay timeout "$BOUND" "$VSFLIP_WINE" "$BUILD_DIR/vsflipcmd.exe" status >/dev/null 2>"$WORK/vsflipcmd.trace" || true
check "$WORK/vsflipcmd.trace" vsflipcmd.exe '^Call [A-Za-z0-9_]+\.Reg(OpenKeyExA|CreateKeyExA)\(' 'the first registry call'

"$VSFLIP_WINE" reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1 || true
"$VSFLIP_WINE" reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32 >/dev/null 2>&1 || true
"$VSFLIP_WINE" reg delete "$SERVER_KEY" /f /reg:$VIEW >/dev/null 2>&1 || true
report_checks
