#!/usr/bin/env bash
# Fails when a built Windows file imports a DLL that not every Windows has.
set -euo pipefail
objdump=$1; shift
allowed='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|msvcrt|comctl32|shell32|version)\.dll$'
status=0
for file in "$@"; do
  imports=$("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  for dll in $imports; do
    if ! grep -qE "$allowed" <<<"$dll"; then
      echo "$file imports $dll, which is not a system DLL"
      status=1
    fi
  done
  echo "$(basename "$file"): ${imports:-no imports}" | tr '\n' ' '; echo
done
exit $status
