#!/usr/bin/env bash
# The release's MSI in the lane's current prefix: refused with 1603 for an
# install folder outside Program Files (INSTALLDIR="C:\Tools\vsflip", the
# folder not made); installed as an engine installs it (msiexec /i /qn
# /norestart, exit code 0), the installed console program run from its
# installed path on the demo's PAL suite (--version, status, test pal), then
# removed (msiexec /x of the package, exit code 0, the folder gone).
# The programs land in Program Files (x86)\vsflip under WoW64, in
# Program Files\vsflip in a 32-bit prefix. The demo's suite is laid out over
# whatever the steps before left and removed at the end: the restart
# question, which follows, lays out only the key it needs and expects no
# other part of the suite.
#   msi-install.sh BIN_DIR   (holding vsflip-<version>-x86.msi)
set -uo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
# The prefix is the step's own (WINEPREFIX, VSFLIP_WINEARCH set by lane-job).
source "$here/../../tools/wine/wine-env.sh"
source "$here/../../packaging/check-msiexec.sh"
msi=$(ls "$bin"/vsflip-*-x86.msi) || { echo "no MSI in $bin"; exit 1; }
version=$(basename "$msi" -x86.msi)
version=${version#vsflip-}
fail() { echo "msi-install: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One Wine server for the step's many programs (each would otherwise start
# one with the prefix's services: the step before may have stopped it).
"$VSFLIP_WINESERVER" -p
msiexec_in "$scratch" || exit 1
package=$(vsflip_winpath "$msi")

if [ "$VSFLIP_WINEARCH" = win64 ]; then folder='Program Files (x86)'; else folder='Program Files'; fi
installed="$WINEPREFIX/drive_c/$folder/vsflip"
program="C:\\$folder\\vsflip\\vsflipcmd.exe"

# No menu entries on the machine for the shortcut the package makes.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
# Where Program Files is the only one (a 32-bit prefix), the launch
# condition's test of the folder still refuses this and accepts the default.
msiexec_expect msi-install 1603 /i "$package" 'INSTALLDIR=C:\Tools\vsflip' || exit 1
[ ! -e "$WINEPREFIX/drive_c/Tools" ] || fail "the refused install made C:\Tools: $(ls -R "$WINEPREFIX/drive_c/Tools")"
echo "refused for C:\Tools\vsflip"
msiexec_expect msi-install 0 /i "$package" || exit 1
for file in vsflip.exe vsflipR.dll vsflipcmd.exe; do
  cmp "$installed/$file" "$bin/$file" || fail "$file is not installed in $folder\\vsflip as the release holds it"
done
echo "installed in C:\\$folder\\vsflip"

# The demo's suite for the installed program to read.
source "$here/../../tools/demo/sample-suite.sh"
remove_suite() {
  local root
  for root in 'HKLM\SOFTWARE\Orvane' 'HKLM\SOFTWARE\Orvane Corporation'; do
    "$VSFLIP_WINE" reg delete "$root" /f /reg:32 >/dev/null 2>&1
  done
  # Registered in the view of reg's own bitness, as the demo imports it.
  "$VSFLIP_WINE" reg delete 'HKLM\Software\Classes\CLSID\{5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}' /f >/dev/null 2>&1
  rm -rf "$WINEPREFIX/drive_c/Program Files/Orvane" "$DEMO_MARKER" \
    "${DEMO_SETUP_FILES[@]/#/$(demo_windows_dir)/}" "$scratch"
}
trap remove_suite EXIT
demo_lay_out_suite || fail "the demo's suite could not be laid out"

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
( run 0 --version ) >"$scratch/version.log" 2>&1 || version_fault="--version: $(tail -n 1 "$scratch/version.log")"
cat "$scratch/version.log"
[ -n "$version_fault" ] || grep -qx "  | vsflipcmd $version" "$scratch/version.log" ||
  version_fault="--version does not print vsflipcmd $version"

# Removed by its package, as an engine's uninstall line may name it.
msiexec_expect msi-install 0 /x "$package" || exit 1
[ ! -e "$installed" ] || fail "C:\\$folder\\vsflip is left after msiexec /x: $(ls "$installed")"
echo "removed"
[ -z "$version_fault" ] || fail "$version_fault"
