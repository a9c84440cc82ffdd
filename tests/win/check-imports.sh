#!/usr/bin/env bash
# Fails when a built Windows file imports a DLL that is not one of Windows'
# known DLLs, or lacks a mark of its PE header. A known DLL (listed under
# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs) is
# always mapped from the system's own section, whatever the search path, so
# no DLL planted beside the program can stand in for a static import: the
# program's search limits come too late for those, which Windows loads
# before the first line of the program runs. The list is the known DLLs that
# Windows 7, 8.1, 10 and 11 all have (comctl32.dll and version.dll, for
# instance, are not among them). The header marks: every file is to be loadable at any
# address (DYNAMIC_BASE) with data never run as code (NX_COMPAT), and every
# program Terminal-Server aware (TERMINAL_SERVICE_AWARE), without which a
# Remote Desktop Session Host hands it a per-user copy of the Windows folder.
set -euo pipefail
objdump=$1; shift
known_dlls='advapi32|clbcatq|comdlg32|gdi32|imagehlp|imm32|kernel32|msctf|msvcrt|normaliz|nsi|ole32|oleaut32'
known_dlls+='|psapi|rpcrt4|sechost|setupapi|shell32|shlwapi|user32|wldap32|ws2_32'
allowed="^($known_dlls)\.dll$"
status=0
for file in "$@"; do
  headers=$("$objdump" -p "$file")
  imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
  for dll in $imports; do
    if ! grep -qE "$allowed" <<<"$dll"; then
      echo "$file imports $dll, which is not one of Windows' known DLLs"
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
