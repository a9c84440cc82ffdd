#!/usr/bin/env bash
# Both programs limit the search for DLLs named without a path to the system
# folder and the folders they add before they load anything, watched through
# Wine's relay trace: SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 |
# LOAD_LIBRARY_SEARCH_USER_DIRS) succeeds, vsflip.exe makes the call before
# it loads its resource module, and vsflipcmd.exe before its first registry
# call. vsflip.exe adds the folder of the suite's server, as registered,
# with AddDllDirectory just before it creates the server, and removes it
# once the server's call is made. (Wine loads its own builtin DLLs whatever
# the search path, so no planted DLL can show the difference here.)
# Runs in the prefix "restart" (never at the same time as the scripts that
# share it: CTest's RESOURCE_LOCK), whose relay list each script sets.
# Usage: dll_search_trace.sh BUILD_DIR   (the folder with both programs and uidriver.exe)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
BUILD_DIR=$1
BOUND=${VSFLIP_E2E_BOUND_SECONDS:-30}

vsflip_use_prefix restart
WORK=$(mktemp -d)
TOOL_PID=
cleanup() {
  [ -z "$TOOL_PID" ] || kill "$TOOL_PID" 2>/dev/null || true
  "$VSFLIP_WINESERVER" -k 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

"$VSFLIP_WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /f \
  /d 'SetDefaultDllDirectories;AddDllDirectory;RemoveDllDirectory;CoCreateInstance;LoadLibraryExW;RegOpenKeyExA;RegCreateKeyExA' \
  >/dev/null 2>&1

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
"$VSFLIP_WINE" reg add 'HKLM\SOFTWARE\Orvane Corporation\Telvio\2.0\Common' /v VideoMode /d PAL /f /reg:32 >/dev/null 2>&1
# The stand-in server, registered where COM looks (the program's own view)
# and where the program reads its folder (the 32-bit view).
SERVER_KEY='HKLM\Software\Classes\CLSID\{5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}'
SERVER_FOLDER=$(vsflip_winpath "$BUILD_DIR")
for view in 64 32; do
  "$VSFLIP_WINE" reg add "$SERVER_KEY\InprocServer32" /ve /d "$SERVER_FOLDER\suiteserver.dll" /f /reg:$view >/dev/null 2>&1
  "$VSFLIP_WINE" reg add "$SERVER_KEY\InprocServer32" /v ThreadingModel /d Apartment /f /reg:$view >/dev/null 2>&1
done
WINEDEBUG=+relay "$VSFLIP_WINE" "$BUILD_DIR/vsflip.exe" 2>"$WORK/vsflip.trace" &
TOOL_PID=$!
"$VSFLIP_WINE" "$BUILD_DIR/uidriver.exe" --timeout $((BOUND * 1000)) answer no >/dev/null 2>&1 ||
  fail "vsflip.exe: no start question to answer"
for _ in $(seq $((BOUND * 20))); do kill -0 "$TOOL_PID" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$TOOL_PID" 2>/dev/null; then fail "vsflip.exe: still running after No"; else wait "$TOOL_PID" || true; TOOL_PID=; fi
check "$WORK/vsflip.trace" vsflip.exe '^Call [A-Za-z0-9_]+\.LoadLibraryExW\(.*vsflipR\.dll' 'loading vsflipR.dll'

# The server's folder: added after the search is limited, before the server
# is created, and removed after. The trace shows the folder as Wine prints
# a wide string, each backslash doubled.
traced_folder=${SERVER_FOLDER//\\/\\\\}
limited=$(first "$WORK/vsflip.trace" '^Call [A-Za-z0-9_]+\.SetDefaultDllDirectories\(')
added=$(calls "$WORK/vsflip.trace" | grep -anF " L\"$traced_folder\")" | grep -aE '^[0-9]+:Call [A-Za-z0-9_]+\.AddDllDirectory\(' |
  head -n 1 | cut -d: -f1 || true)
created=$(first "$WORK/vsflip.trace" '^Call [A-Za-z0-9_]+\.CoCreateInstance\(')
removed=$(first "$WORK/vsflip.trace" '^Call [A-Za-z0-9_]+\.RemoveDllDirectory\(')
if [ -z "$added" ]; then
  fail "vsflip.exe: the server's folder $SERVER_FOLDER was not added"
elif [ -z "$created" ] || [ -z "$removed" ]; then
  fail "vsflip.exe: the server's creation or the folder's removal not traced"
elif ! [ "${limited:-0}" -lt "$added" ] || ! [ "$added" -lt "$created" ] || ! [ "$created" -lt "$removed" ]; then
  fail "vsflip.exe: out of order: limited at $limited, folder added at $added, server created at $created, removed at $removed"
else
  # The cookie AddDllDirectory returns is the one given back.
  cookie=$(calls "$WORK/vsflip.trace" | sed -n "$((added + 1))p" |
    sed -nE 's/^Ret  [A-Za-z0-9_]+\.AddDllDirectory\(\) retval=([0-9a-f]*[1-9a-f][0-9a-f]*)$/\1/p')
  if [ -z "$cookie" ]; then
    fail "vsflip.exe: AddDllDirectory failed"
  else
    calls "$WORK/vsflip.trace" | sed -n "${removed}p" | grep -qE "^Call [A-Za-z0-9_]+\.RemoveDllDirectory\($cookie\)\$" ||
      fail "vsflip.exe: RemoveDllDirectory not given the cookie $cookie"
  fi
  echo "vsflip.exe: $(calls "$WORK/vsflip.trace" | sed -n "${added}p"), then the server created, then the folder removed"
fi

WINEDEBUG=+relay timeout "$BOUND" "$VSFLIP_WINE" "$BUILD_DIR/vsflipcmd.exe" status >/dev/null 2>"$WORK/vsflipcmd.trace" || true
check "$WORK/vsflipcmd.trace" vsflipcmd.exe '^Call [A-Za-z0-9_]+\.Reg(OpenKeyExA|CreateKeyExA)\(' 'the first registry call'

"$VSFLIP_WINE" reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1 || true
"$VSFLIP_WINE" reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32 >/dev/null 2>&1 || true
for view in 64 32; do "$VSFLIP_WINE" reg delete "$SERVER_KEY" /f /reg:$view >/dev/null 2>&1 || true; done
[ "$FAILURES" -eq 0 ] || { echo "$FAILURES check(s) failed" >&2; exit 1; }
echo "passed"
