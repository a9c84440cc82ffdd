#!/usr/bin/env bash
# The MSI of the build in the current folder installed, upgraded and removed
# under Wine, in a 64-bit prefix of its own (build/wine/msi, made afresh each
# run) holding the demo's suite with its setup files and their .VSTGL-BK
# backups: first this one per user (ALLUSERS="", refused with 1603, nothing
# changed); into a folder outside Program Files (C:\Tools\vsflip, or one
# leading out of it through "..": refused with 1603 at the launch
# conditions, nothing changed); into a folder of its own under Program Files
# (installed there, removed, the prefix as before); the release of an older
# version, built from the same sources as 0.9.0 (build/msi-older), so that
# its programs' version records say 0.9.0; then this one over it (one
# product, one Add/Remove Programs entry, every file replaced by its
# version), repaired after a program, the shortcut and a value were deleted;
# then the older one again (refused with 1603, nothing changed), then
# msiexec /x. After the removal the prefix's files and registry are as
# before the first install.
#   check-msi-install.sh EXPECTED_MSI_NAME VERSION
set -euo pipefail
expected=$1 version=$2
CHECK_CLEANUP=vsflip_stop_wineserver
source "$(dirname "$0")/check-scratch.sh"
VSFLIP_ROOT=$(cd "$here/.." && pwd)
source "$VSFLIP_ROOT/tools/wine/wine-env.sh"
source "$here/check-msiexec.sh"

fail() { echo "$*"; exit 1; }

make_release out
newer_programs=$(ls -d "$scratch/out"/vsflip-*-win32)
cp "$scratch/out/$expected" "$scratch/newer.msi"

# The older release: these sources built as 0.9.0, in a tree of their own
# kept between runs (only the three programs are built).
older_build="$VSFLIP_BUILD/msi-older"
cmake -S "$VSFLIP_ROOT" -B "$older_build" --preset win32 -DVSFLIP_VERSION=0.9.0 >"$scratch/older.log" 2>&1 &&
  cmake --build "$older_build" -j "$(nproc)" --target vsflip vsflipR vsflipcmd >>"$scratch/older.log" 2>&1 &&
  "$here/make-release-zip.sh" "$older_build" "$scratch/older-out" >>"$scratch/older.log" 2>&1 ||
  { tail -n 40 "$scratch/older.log"; fail "the 0.9.0 release could not be built"; }
older_programs=$(ls -d "$scratch/older-out"/vsflip-0.9.0-win32)
cp "$scratch/older-out/vsflip-0.9.0-x86.msi" "$scratch/older.msi"
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
newer_code=$(product_code "$scratch/newer.msi") older_code=$(product_code "$scratch/older.msi")

rm -rf "$VSFLIP_BUILD/wine/msi"
vsflip_use_prefix msi
# No menu entries on the host for the shortcut the package makes.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
"$VSFLIP_WINESERVER" -p

source "$VSFLIP_ROOT/tools/demo/sample-suite.sh"
demo_lay_out_suite
for file in "${DEMO_SETUP_FILES[@]}"; do cp "$(demo_windows_dir)/$file" "$(demo_windows_dir)/$file.VSTGL-BK"; done

installed="$WINEPREFIX/drive_c/Program Files (x86)/vsflip"
# Wine's msi takes ProgramMenuFolder for the user's Programs folder even in a
# per-machine install (Windows: the all-users one, ProgramData).
shortcut="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Telvio Video Standard.lnk"
source_key='HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\vsflip'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

mkdir "$scratch/msiexec"
msiexec_in "$scratch/msiexec"
msiexec() {  # expected-code arguments...
  msiexec_expect "$step" "$@" || exit 1
}

# The prefix as a user would compare it: every file and folder, with the
# files' bytes (the Windows folder's files by name and size: Wine rewrites
# its own files' times), and every registry value, each with its key, of the
# machine in both views and of the user. Left out: keys without values
# (Windows Installer's own bookkeeping keys stay, empty, as on Windows), the
# display's device keys, which Wine sets up afresh whenever a program loads a
# display driver, and Wine's count of service starts.
registry_values() {  # file.reg (UTF-16)
  iconv -f UTF-16LE -t UTF-8 "$1" | tr -d '\r' | awk '
    /^\[/ { key = $0; next }
    key ~ /^\[HKEY_LOCAL_MACHINE\\(Hardware|System\\CurrentControlSet\\(Control\\(Class|DeviceClasses|Video|ServiceCurrent)|Enum|Hardware Profiles))(\\|\])/ { next }
    NF && key != "" { print key " " $0 }'
}
state() {  # file
  {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -printf '%y %p\n' | sort)
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -type f -print0 | sort -z | xargs -0 sha256sum)
    (cd "$WINEPREFIX/drive_c" && find ./windows -type f -printf '%s %p\n' | sort)
    for view in 64 32; do
      vsflip_wine reg export HKLM "$(vsflip_winpath "$scratch/hklm$view.reg")" /reg:$view /y >/dev/null 2>&1
      registry_values "$scratch/hklm$view.reg"
    done
    vsflip_wine reg export HKCU "$(vsflip_winpath "$scratch/hkcu.reg")" /y >/dev/null 2>&1
    registry_values "$scratch/hkcu.reg"
  } >"$1"
}

# The Add/Remove Programs entries of the suite's upgrade code, in either view:
# "<product code> <DisplayVersion>" lines.
entries() {
  local view
  for view in 64 32; do
    vsflip_wine reg query "$uninstall_key" /s /reg:$view 2>/dev/null | tr -d '\r' |
      awk -v view=$view '/^HKEY/ { key = $0; sub(/.*\\/, "", key) }
        $1 == "DisplayName" && $0 ~ /Telvio Video Standard$/ { named[key] = 1 }
        $1 == "DisplayVersion" { version[key] = $3 }
        END { for (k in named) print k, version[k], "view" view }'
  done
}

versions() {  # folder: "program version" of each program
  local program
  for program in vsflip.exe vsflipR.dll vsflipcmd.exe; do echo "$program $("$here/file-version.sh" "$1/$program")"; done
}
check_installed() {  # product-code version programs-dir
  local program
  for program in vsflip.exe vsflipR.dll vsflipcmd.exe THIRD-PARTY-NOTICES.txt; do
    cmp -s "$installed/$program" "$3/$program" || fail "$step: $program is not installed as the $2 release holds it"
  done
  [ "$(versions "$installed" | cut -d' ' -f2 | sort -u)" = "$2.0" ] ||
    fail "$step: the installed programs' versions are not all $2.0: $(versions "$installed" | xargs)"
  [ "$(vsflip_wine reg query 'HKCU\Software\vsflip' /v StartMenuShortcut 2>/dev/null | tr -d '\r' | awk 'NF == 3 { print $3 }')" = 0x1 ] ||
    fail "$step: no key path of the shortcut under HKCU"

  [ "$(ls "$installed" | xargs)" = "THIRD-PARTY-NOTICES.txt vsflip.exe vsflipR.dll vsflipcmd.exe" ] ||
    fail "$step: the folder holds $(ls "$installed")"
  [ -f "$shortcut" ] || fail "$step: no shortcut $shortcut"
  local values
  values=$(vsflip_wine reg query "$source_key" 2>/dev/null | tr -d '\r' | awk 'NF { $1 = $1; print }' | grep -v '^HKEY')
  [ "$values" = "$(printf '%s\n' 'EventMessageFile REG_EXPAND_SZ C:\Program Files (x86)\vsflip\vsflipcmd.exe' \
    'TypesSupported REG_DWORD 0x7')" ] || fail "$step: the event source holds: $values"
  local listed
  listed=$(entries)
  [ "$(wc -l <<<"$listed")" -eq 1 ] && [ "${listed% view*}" = "$1 $2" ] ||
    fail "$step: Add/Remove Programs lists: $listed (wanted one entry, $1 $2)"
  local arp
  arp=$(vsflip_wine reg query "$uninstall_key\\$1" /reg:${listed##* view} 2>/dev/null | tr -d '\r')
  grep -qE '^ +Publisher +REG_SZ +The vsflip developers$' <<<"$arp" || fail "$step: no publisher in $arp"
  grep -qE '^ +NoModify +REG_DWORD +0x1$' <<<"$arp" || fail "$step: no NoModify in $arp"
  grep -qFx '    InstallLocation    REG_SZ    C:\Program Files (x86)\vsflip\' <<<"$arp" ||
    fail "$step: InstallLocation is not the install folder: $(grep InstallLocation <<<"$arp")"
  echo "$step: $listed; $(versions "$installed" | xargs); shortcut, event source and InstallLocation in place"
}

step=before; state "$scratch/before"
step=per-user; msiexec 1603 /i "$(vsflip_winpath "$scratch/newer.msi")" 'ALLUSERS=""'
state "$scratch/per-user"
diff "$scratch/before" "$scratch/per-user" >"$scratch/diff" || { head -n 40 "$scratch/diff"; fail "$step: the refused install changed the prefix"; }
# Wine's msi does not log a launch condition's message under /qn: it is read
# from the package, as Windows shows it.
grep -qF "Telvio Video Standard installs for all users of this computer only." <(msiinfo export "$scratch/newer.msi" LaunchCondition) ||
  fail "the package carries no message for the refusal"
echo "$step: refused with 1603, nothing changed"
# Only into Program Files: a folder elsewhere, or one that leads back out of
# it through "..", refused at the launch conditions, before anything changes.
for step in elsewhere escape; do
  case $step in
    elsewhere) folder='C:\Tools\vsflip' ;;
    escape) folder='C:\Program Files (x86)\..\Tools\vsflip' ;;
  esac
  msiexec 1603 /i "$(vsflip_winpath "$scratch/newer.msi")" "INSTALLDIR=$folder"
  actions=$(tr -d '\r' <"$MSIEXEC_DIR/msiexec.log" | sed -n 's/^Action start [0-9:]*: \(.*\)\.$/\1/p' | sort -u | xargs)
  [ "$actions" = "FindRelatedProducts INSTALL LaunchConditions" ] || fail "$step: not stopped at the launch conditions: $actions"
  echo "$step: INSTALLDIR=$folder refused with 1603 at the launch conditions"
done
state "$scratch/elsewhere"
diff "$scratch/before" "$scratch/elsewhere" >"$scratch/diff" || { head -n 40 "$scratch/diff"; fail "$step: the refused install changed the prefix"; }
grep -qF "Telvio Video Standard installs only into a folder under [ProgramFilesFolder]" <(msiinfo export "$scratch/newer.msi" LaunchCondition) ||
  fail "the package carries no message for the refusal of a folder outside Program Files"
# Any folder under Program Files is taken, in any letter case, and removed again.
step=own-folder
msiexec 0 /i "$(vsflip_winpath "$scratch/newer.msi")" 'INSTALLDIR=c:\program files (x86)\Telvio Switcher'
for program in vsflip.exe vsflipR.dll vsflipcmd.exe; do
  cmp -s "$WINEPREFIX/drive_c/Program Files (x86)/Telvio Switcher/$program" "$newer_programs/$program" ||
    fail "$step: $program is not installed in C:\Program Files (x86)\Telvio Switcher"
done
# Windows Installer finds the folder of an installed component again on its
# removal; Wine's resolves the folders afresh from the package, so it is told.
msiexec 0 /x "$newer_code" 'INSTALLDIR=c:\program files (x86)\Telvio Switcher'
state "$scratch/own-folder"
diff "$scratch/before" "$scratch/own-folder" >"$scratch/diff" || { head -n 40 "$scratch/diff"; fail "$step: the prefix is not as before the install"; }
echo "$step: installed into C:\Program Files (x86)\Telvio Switcher and removed, the prefix as before"
step=install-older; msiexec 0 /i "$(vsflip_winpath "$scratch/older.msi")"
check_installed "$older_code" 0.9.0 "$older_programs"
step=upgrade; msiexec 0 /i "$(vsflip_winpath "$scratch/newer.msi")"
check_installed "$newer_code" "$version" "$newer_programs"
# Repair as /fomus does it (Wine's msiexec takes no product code after /f):
# a deleted program, event source value and shortcut put back.
step=repair
rm "$installed/vsflipcmd.exe" "$shortcut"
vsflip_wine reg delete "$source_key" /v EventMessageFile /f >/dev/null 2>&1
msiexec 0 /i "$(vsflip_winpath "$scratch/newer.msi")" REINSTALL=ALL REINSTALLMODE=omus
check_installed "$newer_code" "$version" "$newer_programs"
state "$scratch/upgraded"
step=downgrade; msiexec 1603 /i "$(vsflip_winpath "$scratch/older.msi")"
state "$scratch/refused"
diff "$scratch/upgraded" "$scratch/refused" >"$scratch/diff" || { head -n 40 "$scratch/diff"; fail "$step: the refused install changed the prefix"; }
grep -qF "A newer version of Telvio Video Standard is already installed." <(msiinfo export "$scratch/older.msi" LaunchCondition) ||
  fail "the older package carries no message for the refusal"
echo "$step: refused with 1603, nothing changed"
step=remove; msiexec 0 /x "$newer_code"
state "$scratch/removed"
diff "$scratch/before" "$scratch/removed" >"$scratch/diff" || { head -n 40 "$scratch/diff"; fail "$step: the prefix is not as before the install"; }
[ -z "$(entries)" ] || fail "$step: an entry is left: $(entries)"
echo "$step: the prefix's files and registry are as before the install; the suite's settings, setup files and backups untouched"
