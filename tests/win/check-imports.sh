#!/usr/bin/env bash
# Fails when a built Windows file imports a DLL that not every Windows has,
# or lacks a mark of its PE header: every file is to be loadable at any
# address (DYNAMIC_BASE) with data never run as code (NX_COMPAT), and every
# program Terminal-Server aware (TERMINAL_SERVICE_AWARE), without which a
# Remote Desktop Session Host hands it a per-user copy of the Windows folder.
set -euo pipefail
objdump=$1; shift
allowed='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|msvcrt|comctl32|shell32|version)\.dll$'
status=0
for file in "$@"; do
  headers=$("$objdump" -p "$file")
  imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
  for dll in $imports; do
    if ! grep -qE "$allowed" <<<"$dll"; then
      echo "$file imports $dll, which is not a system DLL"
      status=1
    fi
  done
  # objdump names each mark of DllCharacteristics on a line of its own.
  marks=(DYNAMIC_BASE NX_COMPAT)
  case ${file,,} in *.exe) marks+=(TERMINAL_SERVICE_AWARE) ;; esac
  for mark in "${marks[@]}"; do
    if ! grep -qE "^\s+$mark\s*$" <<<"$headers"; then
      echo "$file lacks the PE mark $mark"
      status=1
    fi
  done
  echo "$(basename "$file"): ${imports:-no imports}" | tr '\n' ' '; echo
done
exit $status
