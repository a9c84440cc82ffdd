#!/usr/bin/env bash
# Makes the Windows Installer package of the release's programs with wixl
# (vsflip.wxs): OUT_MSI holding vsflip.exe, vsflipR.dll and vsflipcmd.exe
# from PROGRAMS_DIR exactly as given (stripped, and signed when the release
# is), and the third-party notices beside them, as version VERSION.
#   make-release-msi.sh PROGRAMS_DIR VERSION OUT_MSI
#
# Two runs on the same files and SOURCE_DATE_EPOCH (required) give the same
# bytes: the product code is a name-based UUID of the version, the package
# code one of the package's own contents, and the summary's times are that
# time (wixl reads the clock, so it runs under faketime, the clock stopped
# at that time).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/.." && pwd)

fail() { printf 'make-release-msi: %s\n' "$*" >&2; exit 1; }

[ $# -eq 3 ] || fail "usage: make-release-msi.sh PROGRAMS_DIR VERSION OUT_MSI"
programs=$(cd "$1" && pwd) version=$2 msi=$3
[[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not set to a time in seconds"
# Windows Installer compares the first three fields, each at most 255.65535.
[[ $version =~ ^[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,5}$ ]] || fail "'$version' is no product version (major.minor.build)"
for tool in wixl msibuild faketime; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./dev setup)"
done
for program in vsflip.exe vsflipR.dll vsflipcmd.exe THIRD-PARTY-NOTICES.txt; do
  [ -f "$programs/$program" ] || fail "no $program in $programs"
done

product=$(sed -n 's/^#define VSFLIP_PRODUCT_NAME "\(.*\)"$/\1/p' "$source/res/product.h")
company=$(sed -n 's/^#define VSFLIP_COMPANY "\(.*\)"$/\1/p' "$source/res/product.h")
[ -n "$product" ] && [ -n "$company" ] || fail "res/product.h names no product or company"

# A name-based (version 5) UUID of NAME under vsflip's own namespace: the
# same name gives the same code on every machine, for ever.
readonly NAMESPACE=3f6f1d0c-8a52-4b6e-9d1e-6a1c0b7e5d21
name_uuid() {  # name
  local hex
  hex=$( { printf "$(printf '%s' "${NAMESPACE//-/}" | sed 's/../\\x&/g')"; printf '%s' "$1"; } | sha1sum | cut -c1-32)
  hex=${hex:0:12}5${hex:13:3}$(printf '%x' $(( (0x${hex:16:1} & 0x3) | 0x8 )))${hex:17:15}
  printf '%s-%s-%s-%s-%s\n' "${hex:0:8}" "${hex:8:4}" "${hex:12:4}" "${hex:16:4}" "${hex:20:12}" | tr a-f A-F
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$(dirname "$msi")"
rm -f "$msi"

# The cabinet keeps each file's time: the release's, not the build's.
mkdir "$scratch/programs"
cp "$programs"/{vsflip.exe,vsflipR.dll,vsflipcmd.exe,THIRD-PARTY-NOTICES.txt} "$scratch/programs/"
cp "$source/res/vsflip.ico" "$scratch/"
touch -d "@$SOURCE_DATE_EPOCH" "$scratch/programs"/* "$scratch/vsflip.ico"

# wixl takes the sources' paths as relative to the folder it runs in.
(cd "$scratch" && TZ=UTC faketime -f "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" \
  wixl --arch x86 -o package.msi \
    -D "Version=$version" -D "ProductCode=$(name_uuid "product $version")" \
    -D ProgramsDir=programs -D IconFile=vsflip.ico \
    -D "ProductName=$product" -D "Manufacturer=$company" \
    "$here/vsflip.wxs" >wixl.log 2>&1) || { cat "$scratch/wixl.log" >&2; fail "wixl failed"; }

# wixl writes an "expandable" value without the #% that makes it REG_EXPAND_SZ.
msibuild "$scratch/package.msi" -q \
  "UPDATE \`Registry\` SET \`Value\` = '#%[#vsflipcmd.exe]' WHERE \`Name\` = 'EventMessageFile'" ||
  fail "could not mark EventMessageFile as REG_EXPAND_SZ"

# wixl gives an immediate action setting a property the type 2099 (51 with
# the no-impersonation bit of deferred actions): a plain 51 is what it is.
msibuild "$scratch/package.msi" -q \
  "UPDATE \`CustomAction\` SET \`Type\` = 51 WHERE \`Action\` = 'SetInstallLocation'" ||
  fail "could not make SetInstallLocation a plain property action"

# Windows Installer's Filename type wants a short name beside every long one
# (SHORT|long), used where short names are in force; wixl writes none. Made
# as Windows makes them, the first six letters and ~N, unique in the folder.
table_rows() { msiinfo export "$scratch/package.msi" "$1" | tail -n +4 | tr -d '\r'; }
is_short_name() { [[ $1 =~ ^[A-Za-z0-9_~!@#\$%\^\&\(\)\{\}\'\`-]{1,8}(\.[A-Za-z0-9_~!@#\$%\^\&\(\)\{\}\'\`-]{1,3})?$ ]]; }
declare -A taken=()
short_name() {  # folder long-name
  local base=${2%.*} ext= n=1 name
  [[ $2 == *.* ]] && ext=.${2##*.}
  base=$(tr -cd 'A-Za-z0-9' <<<"$base" | cut -c1-6 | tr a-z A-Z)
  ext=$(tr -cd 'A-Za-z0-9.' <<<"$ext" | cut -c1-4 | tr a-z A-Z)
  while name="$base~$n$ext"; [ -n "${taken[$1/$name]:-}" ]; do n=$((n + 1)); done
  taken[$1/$name]=1
  echo "$name"
}
declare -A folder_of=()
while IFS=$'\t' read -r component _ folder _; do folder_of[$component]=$folder; done < <(table_rows Component)
while IFS=$'\t' read -r _ component name _; do
  taken[${folder_of[$component]}/${name^^}]=1
done < <(table_rows File)
while IFS=$'\t' read -r file component name _; do
  is_short_name "$name" && continue
  msibuild "$scratch/package.msi" -q \
    "UPDATE \`File\` SET \`FileName\` = '$(short_name "${folder_of[$component]}" "$name")|$name' WHERE \`File\` = '$file'" ||
    fail "could not give $name a short name"
done < <(table_rows File)
while IFS=$'\t' read -r shortcut folder name _; do
  is_short_name "$name" && continue
  msibuild "$scratch/package.msi" -q \
    "UPDATE \`Shortcut\` SET \`Name\` = '$(short_name "$folder" "$name")|$name' WHERE \`Shortcut\` = '$shortcut'" ||
    fail "could not give the shortcut $name a short name"
done < <(table_rows Shortcut)

# wixl takes the programs for unversioned files (a hash each, no version).
# Windows Installer decides whether to replace a versioned file by its
# version: the one in the program's own version record, language 1033.
for program in vsflip.exe vsflipR.dll vsflipcmd.exe; do
  file_version=$("$here/file-version.sh" "$programs/$program") || fail "$program has no version record"
  msibuild "$scratch/package.msi" -q \
    "UPDATE \`File\` SET \`Version\` = '$file_version', \`Language\` = '1033' WHERE \`File\` = '$program'" \
    -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\` = '$program'" || fail "could not give $program its version"
done

# wixl gives each build a random package code; Windows Installer wants one
# code for one package, and a different one as soon as anything in it
# differs: a UUID of the package's contents, taken with a fixed placeholder.
summary() { msibuild "$scratch/package.msi" -s "$product $version" "$company" "Intel;1033" "{$1}"; }
summary 00000000-0000-0000-0000-000000000000 || fail "could not set the summary information"
summary "$(name_uuid "package $version $(sha256sum <"$scratch/package.msi" | cut -c1-64)")"

mv "$scratch/package.msi" "$msi"
