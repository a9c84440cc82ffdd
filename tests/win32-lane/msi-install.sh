#!/usr/bin/env bash
# The release's MSI in the lane's current prefix: refused with 1603 for an
# install folder outside Program Files (INSTALLDIR="C:\Tools\vsflip", the
# folder not made); installed as an engine installs it (msiexec /i /qn
# /norestart, exit code 0), the installed console program run from its
# installed path on the demo's PAL suite (--version, status, test pal), then
# removed (msiexec /x of the package, exit code 0, the folder gone).
# The programs land in Program Files (x86)\vsflip under WoW64, in
# Program Files\vsflip in a 32-bit prefix.
#   msi-install.sh BIN_DIR   (holding vsflip-<version>-x86.msi)
set -uo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
# The prefix is the step's own (WINEPREFIX, VSFLIP_WINEARCH set by lane-job).
source "$here/../../tools/wine/wine-env.sh"
msi=$(ls "$bin"/vsflip-*-x86.msi) || { echo "no MSI in $bin"; exit 1; }
version=$(basename "$msi" -x86.msi)
version=${version#vsflip-}
fail() { echo "msi-install: $*"; exit 1; }

# msiexec's whole exit code (the Unix one keeps its low 8 bits).
runner=/tmp/msiexec.cmd
printf '@start "" /wait msiexec %%*\r\n@echo msiexec exit code %%ERRORLEVEL%%\r\n' >"$runner"
msiexec() {  # expected-code arguments...
  local want=$1 got=
  shift
  got=$("$VSFLIP_WINE" cmd /c "$(vsflip_winpath "$runner")" "$@" /qn /norestart /l*v 'C:\msiexec.log' 2>/dev/null |
    tr -d '\r' | sed -n 's/^msiexec exit code //p') || true
  [ "$got" = "$want" ] || { tail -n 30 "$WINEPREFIX/drive_c/msiexec.log"; fail "msiexec $* ended with '$got', not $want"; }
}

if [ "$VSFLIP_WINEARCH" = win64 ]; then folder='Program Files (x86)'; else folder='Program Files'; fi
installed="$WINEPREFIX/drive_c/$folder/vsflip"
program="C:\\$folder\\vsflip\\vsflipcmd.exe"

# No menu entries on the machine for the shortcut the package makes.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
# Where Program Files is the only one (a 32-bit prefix), the launch
# condition's test of the folder still refuses this and accepts the default.
msiexec 1603 /i "$(vsflip_winpath "$msi")" 'INSTALLDIR=C:\Tools\vsflip'
[ ! -e "$WINEPREFIX/drive_c/Tools" ] || fail "the refused install made C:\Tools: $(ls -R "$WINEPREFIX/drive_c/Tools")"
echo "refused for C:\Tools\vsflip"
msiexec 0 /i "$(vsflip_winpath "$msi")"
for file in vsflip.exe vsflipR.dll vsflipcmd.exe; do
  cmp "$installed/$file" "$bin/$file" || fail "$file is not installed in $folder\\vsflip as the release holds it"
done
echo "installed in C:\\$folder\\vsflip"

# The demo's suite for the installed program to read, laid out over what the
# steps before left, and that put back afterwards, however this step ends:
# the steps after it lay out only what they need and expect the rest as it
# was (the suite's keys, the stand-in server's class, the setup files, the
# suite's folder).
source "$here/../../tools/demo/sample-suite.sh"
saved=/tmp/msi-install-saved
rm -rf "$saved" && mkdir -p "$saved"
suite_keys=('HKLM\SOFTWARE\Orvane' 'HKLM\SOFTWARE\Orvane Corporation')
server_key='HKLM\Software\Classes\CLSID\{5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}'
suite_files=("${DEMO_SETUP_FILES[@]/#/windows/}" 'Program Files/Orvane')
for file in "${DEMO_SETUP_FILES[@]}"; do suite_files+=("windows/$file.VSTGL-BK"); done
save_key() {  # index key [view option]
  "$VSFLIP_WINE" reg query "$2" ${3:-} >/dev/null 2>&1 || return 0
  "$VSFLIP_WINE" reg export "$2" "$(vsflip_winpath "$saved/$1.reg")" ${3:-} /y >/dev/null 2>&1
}
restore_key() {  # index key [view option]
  "$VSFLIP_WINE" reg delete "$2" /f ${3:-} >/dev/null 2>&1
  [ ! -f "$saved/$1.reg" ] || "$VSFLIP_WINE" reg import "$(vsflip_winpath "$saved/$1.reg")" ${3:-} >/dev/null 2>&1
}
save_key 0 "${suite_keys[0]}" /reg:32
save_key 1 "${suite_keys[1]}" /reg:32
save_key 2 "$server_key"
existing=()
for file in "${suite_files[@]}"; do [ ! -e "$WINEPREFIX/drive_c/$file" ] || existing+=("$file"); done
[ ${#existing[@]} -eq 0 ] || tar -C "$WINEPREFIX/drive_c" -cf "$saved/files.tar" "${existing[@]}"
marker_existed=0
[ ! -e "$DEMO_MARKER" ] || marker_existed=1
put_back() {
  restore_key 0 "${suite_keys[0]}" /reg:32
  restore_key 1 "${suite_keys[1]}" /reg:32
  restore_key 2 "$server_key"
  local file
  for file in "${suite_files[@]}"; do rm -rf "${WINEPREFIX:?}/drive_c/$file"; done
  [ ! -f "$saved/files.tar" ] || tar -C "$WINEPREFIX/drive_c" -xf "$saved/files.tar"
  [ "$marker_existed" -eq 1 ] || rm -f "$DEMO_MARKER"
}
trap put_back EXIT
demo_lay_out_suite

output=
run() {  # expected-code arguments...
  local want=$1 rc=0
  shift
  output=$("$VSFLIP_WINE" "$program" "$@" 2>&1) || rc=$?
  output=$(printf '%s\n' "$output" | tr -d '\r')
  echo "vsflipcmd $*: exit code $rc"
  printf '%s\n' "$output" | sed 's/^/  | /'
  [ "$rc" -eq "$want" ] || fail "vsflipcmd $* ended with $rc, not $want"
}
run 0 status
grep -q 'PAL' <<<"$output" || fail "status names no PAL part"
run 0 test pal
# Told before the removal, which runs whatever it says.
version_fault=
( run 0 --version ) >/tmp/version.log 2>&1 || version_fault="--version: $(tail -n 1 /tmp/version.log)"
cat /tmp/version.log
[ -n "$version_fault" ] || grep -qx "  | vsflipcmd $version" /tmp/version.log ||
  version_fault="--version does not print vsflipcmd $version"

# Removed by its package, as an engine's uninstall line may name it.
msiexec 0 /x "$(vsflip_winpath "$msi")"
[ ! -e "$installed" ] || fail "C:\\$folder\\vsflip is left after msiexec /x: $(ls "$installed")"
echo "removed"
[ -z "$version_fault" ] || fail "$version_fault"
