#!/usr/bin/env bash
# Makes the release of the build in the current folder and checks its MSI's
# tables (msiinfo export) against what the programs and the version are:
# the three programs as the zip holds them, with their size and version, into
# Program Files\vsflip, each with its short name where its name is long, and
# the third-party notices beside them, unversioned, with the hash of its text;
# one Start-menu shortcut with the icon, in a component of its own keyed by
# an HKCU value; the event source's two values; the upgrade rows of the fixed
# upgrade code; the launch conditions (no downgrade, per machine only, no
# install folder outside Program Files); the Add/Remove Programs properties
# and the action naming the install folder; and the product code derived
# from the version. Then the ICE rules that apply (check-msi-ice-rules.sh),
# and that they catch a package breaking them; a package of another version
# made from the same programs gets another product code, and the same
# package made again is the same bytes.
#   check-release-msi.sh EXPECTED_MSI_NAME VERSION
set -euo pipefail
expected=$1 version=$2
source "$(dirname "$0")/check-scratch.sh"

make_release out
msi="$scratch/out/$expected"
[ -f "$msi" ] || { echo "no $expected; made: $(ls "$scratch/out")"; exit 1; }
programs=$(ls -d "$scratch/out"/vsflip-*-win32)

table() { msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r' | sort; }
# The product code of a version: fixed for ever once released.
product_code() { table "$1" Property | sed -n 's/^ProductCode\t//p'; }

size() { stat -c %s "$programs/$1"; }
# Windows Installer's hash of an unversioned file: its MD5 as four signed
# 32-bit numbers, least significant byte first.
file_hash() {
  printf "$(md5sum "$programs/$1" | cut -c1-32 | sed 's/../\\x&/g')" | od -An -t d4 --endian=little | xargs | tr ' ' '\t'
}
# What the install is to be, row by row; the version of each file is the
# one its version record carries: the project's, with a fourth field 0.
rows=$(cat <<ROWS
Property	ALLUSERS	1
Property	ARPNOMODIFY	1
Property	ARPPRODUCTICON	vsflip.ico
Property	Manufacturer	The vsflip developers
Property	ProductCode	$(product_code "$msi")
Property	ProductLanguage	1033
Property	ProductName	Telvio Video Standard
Property	ProductVersion	$version
Property	REBOOT	ReallySuppress
Property	SecureCustomProperties	WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED
Property	UpgradeCode	{8C2F4F0E-5E1B-4C36-9B3A-6D0A51C1E2F7}
Directory	INSTALLDIR	ProgramFilesFolder	vsflip
Directory	ProgramFilesFolder	TARGETDIR	.
Directory	ProgramMenuFolder	TARGETDIR	.
Directory	TARGETDIR		SourceDir
File	vsflip.exe	DialogProgram	vsflip.exe	$(size vsflip.exe)	$version.0	1033	512	1
File	vsflipR.dll	ResourceModule	vsflipR.dll	$(size vsflipR.dll)	$version.0	1033	512	2
File	vsflipcmd.exe	ConsoleProgram	VSFLIP~1.EXE|vsflipcmd.exe	$(size vsflipcmd.exe)	$version.0	1033	512	3
File	THIRD_PARTY_NOTICES.txt	Notices	THIRDP~1.TXT|THIRD-PARTY-NOTICES.txt	$(size THIRD-PARTY-NOTICES.txt)			512	4
Component	DialogProgram	INSTALLDIR	0		vsflip.exe
Component	ResourceModule	INSTALLDIR	0		vsflipR.dll
Component	ConsoleProgram	INSTALLDIR	0		vsflipcmd.exe
Component	Notices	INSTALLDIR	0		THIRD_PARTY_NOTICES.txt
Component	DialogShortcut	ProgramMenuFolder	4		HKCU\Software\vsflip\StartMenuShortcut
Shortcut	DialogShortcut	ProgramMenuFolder	TELVIO~1|Telvio Video Standard	DialogShortcut	[INSTALLDIR]vsflip.exe		Switch the video standard of the suite		vsflip.ico			INSTALLDIR				
Registry	1	Software\vsflip	StartMenuShortcut	#1	DialogShortcut
Registry	2	SYSTEM\CurrentControlSet\Services\EventLog\Application\vsflip	EventMessageFile	#%[#vsflipcmd.exe]	ConsoleProgram
Registry	2	SYSTEM\CurrentControlSet\Services\EventLog\Application\vsflip	TypesSupported	#7	ConsoleProgram
Upgrade	{8C2F4F0E-5E1B-4C36-9B3A-6D0A51C1E2F7}		$version		1		WIX_UPGRADE_DETECTED
Upgrade	{8C2F4F0E-5E1B-4C36-9B3A-6D0A51C1E2F7}	$version			2		WIX_DOWNGRADE_DETECTED
LaunchCondition	Installed OR ALLUSERS = 1	Telvio Video Standard installs for all users of this computer only. Install it without ALLUSERS on the command line, or with ALLUSERS=1.
CustomAction	SetInstallLocation	51	ARPINSTALLLOCATION	[INSTALLDIR]	
InstallExecuteSequence	LaunchConditions		100
InstallExecuteSequence	CostFinalize		1000
InstallExecuteSequence	SetInstallLocation		1001
InstallExecuteSequence	InstallValidate		1400
LaunchCondition	NOT WIX_DOWNGRADE_DETECTED	A newer version of Telvio Video Standard is already installed. Uninstall it first to install this older version.
LaunchCondition	Installed OR NOT INSTALLDIR OR (INSTALLDIR ~<< ProgramFilesFolder AND NOT INSTALLDIR >< "..")	Telvio Video Standard installs only into a folder under [ProgramFilesFolder], which only administrators can change; INSTALLDIR [INSTALLDIR] is not one. Install it without INSTALLDIR, or with a folder under [ProgramFilesFolder].
MsiFileHash	THIRD_PARTY_NOTICES.txt	0	$(file_hash THIRD-PARTY-NOTICES.txt)
ROWS
)
wanted=$(printf '%s\n' "$rows" | sort)
actual=$(
  for name in Property Directory File LaunchCondition Upgrade CustomAction; do table "$msi" "$name" | sed "s/^/$name\t/"; done
  # Where the action runs: after the folders are resolved, before anything changes.
  table "$msi" InstallExecuteSequence | grep -E '^(LaunchConditions|CostFinalize|SetInstallLocation|InstallValidate)\s' |
    sed 's/^/InstallExecuteSequence\t/'
  # Component codes and registry row names are wixl's own hashes: left out
  # (a key path in the registry named by its value instead).
  table "$msi" Component | awk -F'\t' -v OFS='\t' 'NR == FNR { value[$1] = ($2 == 1 ? "HKCU" : $2) "\\" $3 "\\" $4; next }
    { print "Component", $1, $3, $4, $5, ($4 % 8 >= 4 ? value[$6] : $6) }' <(table "$msi" Registry) -
  table "$msi" Shortcut | sed 's/^/Shortcut\t/'
  table "$msi" Registry | cut -f2- | sed 's/^/Registry\t/'
  # Only the unversioned file: a program's hash would make Windows Installer
  # replace it by its hash rather than by its version.
  table "$msi" MsiFileHash | sed 's/^/MsiFileHash\t/'
)
actual=$(printf '%s\n' "$actual" | sort)
if [ "$actual" != "$wanted" ]; then
  echo "the MSI's tables differ from what the release is (- wanted, + made):"
  diff <(printf '%s\n' "$wanted") <(printf '%s\n' "$actual") | grep '^[<>]' | sed 's/^</-/; s/^>/+/'
  exit 1
fi
suminfo=$(msiinfo suminfo "$msi")
grep -qx 'Template: Intel;1033' <<<"$suminfo" || { echo "not a 32-bit package:"; echo "$suminfo"; exit 1; }

"$here/check-msi-ice-rules.sh" "$msi"
# The rules catch a package breaking them: the shortcut back among the
# dialog's files with its long name only, pointing at another component's file.
cp "$msi" "$scratch/broken.msi"
msibuild "$scratch/broken.msi" -q "UPDATE \`Shortcut\` SET \`Name\` = 'Telvio Video Standard', \`Component_\` = 'DialogProgram', \`Target\` = '[#vsflipcmd.exe]'"
if report=$("$here/check-msi-ice-rules.sh" "$scratch/broken.msi"); then echo "the ICE rules pass a broken package"; exit 1; fi
for rule in ICE03 ICE43 ICE57 ICE69; do
  grep -q "^  $rule: " <<<"$report" || { echo "$rule missed the broken shortcut:"; echo "$report"; exit 1; }
done

# The product code is a name-based UUID of the version, the same on every
# machine: this one is 0.9.0's for ever.
"$here/make-release-msi.sh" "$programs" 0.9.0 "$scratch/older.msi"
older=$(product_code "$scratch/older.msi")
[ "$older" = "{48176611-622D-56AA-8CEF-48C91345620A}" ] || { echo "0.9.0's product code changed: $older"; exit 1; }
[ "$(product_code "$msi")" != "$older" ] || { echo "two versions share a product code"; exit 1; }
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
[ "$(package_code "$msi")" != "$(package_code "$scratch/older.msi")" ] || { echo "two packages share a package code"; exit 1; }

"$here/make-release-msi.sh" "$programs" "$version" "$scratch/again.msi"
cmp "$msi" "$scratch/again.msi" || { echo "the MSI differs when made again from the same programs"; exit 1; }
echo "$expected: $(product_code "$msi"), package $(package_code "$msi"), tables as the release is"
