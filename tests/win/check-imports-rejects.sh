#!/usr/bin/env bash
# The import check itself: builds a small DLL that imports version.dll
# (present in every Windows' system folder, but not a known DLL, so a
# version.dll planted beside a program would be loaded in its place) and one
# that imports only kernel32.dll, and expects check-imports.sh to refuse the
# first, naming the DLL, and to pass the second. Then the header marks: a
# program linked without --tsaware, and a DLL without NX_COMPAT, are
# refused with the mark named; the same program linked with it passes.
#   check-imports-rejects.sh CHECK_IMPORTS OBJDUMP C_COMPILER
set -euo pipefail
check=$1 objdump=$2 cc=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/other.c" <<'C'
#include <windows.h>
__declspec(dllexport) DWORD InfoSize(const char* file) { return GetFileVersionInfoSizeA(file, NULL); }
C
cat >"$scratch/system.c" <<'C'
#include <windows.h>
__declspec(dllexport) DWORD Now(void) { return GetTickCount(); }
C
"$cc" -shared -o "$scratch/other.dll" "$scratch/other.c" -lversion
"$cc" -shared -o "$scratch/system.dll" "$scratch/system.c"

status=0
output=$("$check" "$objdump" "$scratch/system.dll" "$scratch/other.dll") && status=0 || status=$?
echo "$output"
if [ "$status" -eq 0 ]; then
  echo "FAIL: the check passed a DLL that imports version.dll"
  exit 1
fi
grep -q 'other.dll imports version.dll' <<<"$output" || { echo "FAIL: version.dll not named"; exit 1; }
if grep -q 'system.dll imports' <<<"$output"; then
  echo "FAIL: a DLL with system imports only was refused"
  exit 1
fi
"$check" "$objdump" "$scratch/system.dll" >/dev/null || { echo "FAIL: system imports only, refused"; exit 1; }

cat >"$scratch/program.c" <<'C'
int main(void) { return 0; }
C
"$cc" -o "$scratch/plain.exe" "$scratch/program.c"
"$cc" -o "$scratch/aware.exe" "$scratch/program.c" -Wl,--tsaware
"$cc" -shared -o "$scratch/executable-data.dll" "$scratch/system.c" -Wl,--disable-nxcompat
output=$("$check" "$objdump" "$scratch/plain.exe" "$scratch/executable-data.dll") && status=0 || status=$?
echo "$output"
[ "$status" -ne 0 ] || { echo "FAIL: the check passed files that lack PE marks"; exit 1; }
grep -q 'plain.exe lacks the PE mark TERMINAL_SERVICE_AWARE' <<<"$output" ||
  { echo "FAIL: the program without --tsaware not named"; exit 1; }
grep -q 'executable-data.dll lacks the PE mark NX_COMPAT' <<<"$output" ||
  { echo "FAIL: the DLL without NX_COMPAT not named"; exit 1; }
"$check" "$objdump" "$scratch/aware.exe" >/dev/null || { echo "FAIL: a program with every mark refused"; exit 1; }
