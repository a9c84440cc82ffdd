#!/usr/bin/env bash
# Holds an MSI's tables against the ICE rules of Windows Installer's
# validation that apply to what the package holds, and prints one line a
# rule: what it requires of which table, the rows held against it, and the
# result. It stands in for msival2 with darice.cub (the Windows SDK's
# validator, which packaging gates run before a package is admitted): neither
# runs here. Each rule is written from its ICE reference page; the rules for
# tables this package does not hold (services, classes, fonts, ...) are left
# out. Exits non-zero when a row breaks a rule, errors and warnings alike.
#   check-msi-ice-rules.sh PACKAGE.msi
set -euo pipefail
msi=$1

# Fields apart by US, not tab: read would take two tabs for one, and empty
# fields are common.
rows() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r' | tr '\t' '\037'; }

# The Directory table as parents, to find where a directory lies.
declare -A parent=()
while IFS=$'\037' read -r dir up _; do parent[$dir]=$up; done < <(rows Directory)
# The first of ROOTS... that DIR is or lies under, or nothing.
root_of() {  # dir roots...
  local dir=$1 root
  shift
  while [ -n "$dir" ]; do
    for root in "$@"; do [ "$dir" = "$root" ] && { echo "$root"; return; }; done
    dir=${parent[$dir]:-}
  done
}
# The standard folders of a user's profile (ICE38, ICE57, ICE64, ICE90), and
# those among them that stay the user's own whatever ALLUSERS says (ICE91).
profile=(AppDataFolder DesktopFolder FavoritesFolder LocalAppDataFolder MyPicturesFolder NetHoodFolder
  PersonalFolder PrintHoodFolder ProgramMenuFolder RecentFolder SendToFolder StartMenuFolder StartupFolder
  TemplateFolder AdminToolsFolder)
per_user_only=(AppDataFolder FavoritesFolder NetHoodFolder PersonalFolder PrintHoodFolder RecentFolder
  SendToFolder MyPicturesFolder LocalAppDataFolder)
system=(SystemFolder System16Folder System64Folder)

declare -A component_dir=() component_attributes=() component_key=() registry_root=() registry_component=()
declare -A file_component=() feature=()
while IFS=$'\037' read -r c _ dir attributes _ key; do
  component_dir[$c]=$dir component_attributes[$c]=$attributes component_key[$c]=$key
done < <(rows Component)
while IFS=$'\037' read -r r root _ _ _ c; do registry_root[$r]=$root registry_component[$r]=$c; done < <(rows Registry)
while IFS=$'\037' read -r f c _; do file_component[$f]=$c; done < <(rows File)
while IFS=$'\037' read -r f _; do feature[$f]=1; done < <(rows Feature)

faults=()
fault() { faults+=("$1: $2"); }
is_profile() { [ -n "$(root_of "$1" "${profile[@]}")" ]; }
# Whether component C is keyed by a value under HKCU that belongs to it.
hkcu_keyed() {  # component
  local key=${component_key[$1]}
  (( component_attributes[$1] & 4 )) && [ -n "$key" ] && [ "${registry_root[$key]:-}" = 1 ] &&
    [ "${registry_component[$key]}" = "$1" ]
}
# Filename data type: an 8.3 name, or SHORT|long; never \ / : * ? " < > |,
# and in a short name also no space + , ; = [ ] and one dot at most.
short_ok() { [[ $1 =~ ^[^][\\/:*?\"\<\>|\ +,\;=.]{1,8}(\.[^][\\/:*?\"\<\>|\ +,\;=.]{1,3})?$ ]]; }
long_ok() { [[ -n $1 && ! $1 =~ [\\/:*?\"\<\>|] ]]; }
filename_ok() {  # value
  if [[ $1 == *'|'* ]]; then short_ok "${1%%|*}" && long_ok "${1#*|}"; else short_ok "$1"; fi
}

declare -A result=() held=()
check() {  # rule rows-held
  local before=${#faults[@]}
  "ice${1#ICE}"
  held[$1]=$2
  if [ ${#faults[@]} -eq "$before" ]; then result[$1]=ok; else result[$1]=FAILED; fi
}

ice03() {
  local key dir name c short
  declare -A seen=()
  while IFS=$'\037' read -r key c name _; do
    filename_ok "$name" || fault ICE03 "File $key: '$name' is no Filename (8.3, or SHORT|long)"
    short=${name%%|*}
    [ -z "${seen[${component_dir[$c]}/${short^^}]:-}" ] || fault ICE03 "File $key: short name $short twice in ${component_dir[$c]}"
    seen[${component_dir[$c]}/${short^^}]=1
  done < <(rows File)
  while IFS=$'\037' read -r key dir name _; do
    filename_ok "$name" || fault ICE03 "Shortcut $key: '$name' is no Filename (8.3, or SHORT|long)"
    short=${name%%|*}
    [ -z "${seen[$dir/${short^^}]:-}" ] || fault ICE03 "Shortcut $key: short name $short twice in $dir"
    seen[$dir/${short^^}]=1
  done < <(rows Shortcut)
  while IFS=$'\037' read -r key _ name; do
    local part
    for part in ${name//:/ }; do
      [ "$part" = . ] || [ "$part" = SourceDir ] || filename_ok "$part" ||
        fault ICE03 "Directory $key: '$part' is no Filename"
    done
  done < <(rows Directory)
}
ice09() {
  local c
  for c in "${!component_dir[@]}"; do
    [ -z "$(root_of "${component_dir[$c]}" "${system[@]}")" ] || (( component_attributes[$c] & 16 )) ||
      fault ICE09 "component $c installs into the system folder and is not permanent"
  done
}
ice18() {
  local c
  for c in "${!component_dir[@]}"; do
    [ -n "${component_key[$c]}" ] ||
      rows CreateFolder | grep -qxF "${component_dir[$c]}"$'\037'"$c" ||
      fault ICE18 "component $c has no key path and its folder ${component_dir[$c]} is not in CreateFolder"
  done
}
ice38() {
  local c
  for c in "${!component_dir[@]}"; do
    ! is_profile "${component_dir[$c]}" || hkcu_keyed "$c" ||
      fault ICE38 "component $c installs into the user's profile without a key path under HKCU"
  done
}
ice43() {
  local key c target
  while IFS=$'\037' read -r key _ _ c target _; do
    [ -z "${feature[$target]:-}" ] || continue  # advertised
    hkcu_keyed "$c" || fault ICE43 "shortcut $key is not advertised and its component $c is not keyed under HKCU"
  done < <(rows Shortcut)
}
ice57() {
  local c kind key key_kind
  declare -A kinds=()
  add() { kinds[$1]="${kinds[$1]:-} $2"; }
  place() { if is_profile "$1"; then echo user; else echo machine; fi; }
  while IFS=$'\037' read -r _ c _; do add "$c" "$(place "${component_dir[$c]}")"; done < <(rows File)
  while IFS=$'\037' read -r _ dir _ c target _; do
    [ -n "${feature[$target]:-}" ] || add "$c" "$(place "$dir")"
  done < <(rows Shortcut)
  for key in "${!registry_root[@]}"; do
    case ${registry_root[$key]} in 1) kind=user ;; 2 | 3) kind=machine ;; *) kind=either ;; esac
    add "${registry_component[$key]}" $kind
  done
  for c in "${!component_dir[@]}"; do
    key=${component_key[$c]}
    if (( component_attributes[$c] & 4 )); then
      case ${registry_root[$key]:-} in 1) key_kind=user ;; 2 | 3) key_kind=machine ;; *) key_kind=either ;; esac
    else
      key_kind=$(place "${component_dir[$c]}")
    fi
    kind=" ${kinds[$c]:-} $key_kind "
    [[ $kind == *" user "* && $kind == *" machine "* ]] && fault ICE57 "component $c has both per-user and per-machine data"
    [[ $kind == *" either "* && $key_kind == machine ]] && fault ICE57 "component $c has a value that is per-user or per-machine by ALLUSERS and a per-machine key path"
    [[ $kind == *" user "* && $key_kind == either ]] && fault ICE57 "component $c has per-user data and a key path that is per-user or per-machine by ALLUSERS"
  done
  return 0
}
ice61() {
  local code min max language attributes remove property secure version
  secure=";$(rows Property | sed -n 's/^SecureCustomProperties\o037//p');"
  version=$(rows Property | sed -n 's/^ProductVersion\o037//p')
  below() { [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | head -n 1)" = "$1" ]; }
  while IFS=$'\037' read -r code min max language attributes remove property; do
    [[ $property =~ ^[A-Z0-9_.]+$ ]] || fault ICE61 "upgrade row $min-$max: $property is no public property"
    [[ $secure == *";$property;"* ]] || fault ICE61 "upgrade row $min-$max: $property is not in SecureCustomProperties"
    [ -z "$min" ] || [ -z "$max" ] || ! below "$max" "$min" || fault ICE61 "upgrade row $min-$max: the range is empty"
    (( attributes & 2 )) && continue  # detection only
    local above_min=1 under_max=1
    [ -z "$min" ] || { below "$min" "$version" || { [ "$min" = "$version" ] && (( attributes & 256 )); }; } || above_min=0
    [ -z "$max" ] || { below "$version" "$max" || { [ "$max" = "$version" ] && (( attributes & 512 )); }; } || under_max=0
    [ $above_min = 0 ] || [ $under_max = 0 ] || fault ICE61 "upgrade row $min-$max removes this version $version itself"
  done < <(rows Upgrade)
}
ice64() {
  local dir
  for dir in "${!parent[@]}"; do
    [ -n "$(root_of "$dir" "${profile[@]}")" ] || continue
    ! printf '%s\n' "${profile[@]}" | grep -qxF "$dir" || continue  # Windows' own folder
    rows RemoveFile | awk -F'\037' -v d="$dir" '$3 == "" && $4 == d { found = 1 } END { exit !found }' ||
      fault ICE64 "folder $dir in the user's profile is not removed (RemoveFile)"
  done
}
ice69() {
  local owner text ref
  # Formatted columns of this package: the shortcuts' target, arguments and
  # working folder, and the registry values.
  while IFS=$'\037' read -r owner text; do
    for ref in $(grep -oE '\[[#!$][^]]+\]' <<<"$text" || true); do
      case $ref in
        '[$'*) [ "${ref:2:-1}" = "$owner" ] || fault ICE69 "$owner refers to component ${ref:2:-1}" ;;
        *) [ "${file_component[${ref:2:-1}]:-}" = "$owner" ] || fault ICE69 "$owner refers to file ${ref:2:-1} of another component" ;;
      esac
    done
  done < <(rows Shortcut | awk -F'\037' -v OFS='\037' '{ print $4, $5 " " $6 " " $12 }'
           rows Registry | awk -F'\037' -v OFS='\037' '{ print $6, $5 }')
}
ice90() {
  local key dir
  while IFS=$'\037' read -r key dir _; do
    [[ $dir =~ [a-z] ]] || ! is_profile "$dir" || fault ICE90 "shortcut $key: its folder $dir is a public property in the user's profile"
  done < <(rows Shortcut)
}
ice91() {
  local key c dir
  while IFS=$'\037' read -r key c _; do
    [ -z "$(root_of "${component_dir[$c]}" "${per_user_only[@]}")" ] || fault ICE91 "file $key goes to a per-user-only folder"
  done < <(rows File)
  while IFS=$'\037' read -r key dir _; do
    [ -z "$(root_of "$dir" "${per_user_only[@]}")" ] || fault ICE91 "shortcut $key goes to a per-user-only folder"
  done < <(rows Shortcut)
}

count() { rows "$1" | grep -c . || true; }
files=$(count File) shortcuts=$(count Shortcut) components=$(count Component) directories=$(count Directory)
registry=$(count Registry) upgrades=$(count Upgrade)
check ICE03 "File $files, Shortcut $shortcuts, Directory $directories"
check ICE09 "Component $components"
check ICE18 "Component $components"
check ICE38 "Component $components"
check ICE43 "Shortcut $shortcuts"
check ICE57 "Component $components, File $files, Shortcut $shortcuts, Registry $registry"
check ICE61 "Upgrade $upgrades"
check ICE64 "Directory $directories"
check ICE69 "Shortcut $shortcuts, Registry $registry"
check ICE90 "Shortcut $shortcuts"
check ICE91 "File $files, Shortcut $shortcuts"

declare -A requires=(
  [ICE03]="File.FileName, Shortcut.Name, Directory.DefaultDir: Filename type (8.3 or SHORT|long), short names unique in a folder"
  [ICE09]="Component: one in the system folder is permanent"
  [ICE18]="Component with no KeyPath: its folder in CreateFolder"
  [ICE38]="Component in the user's profile: KeyPath an HKCU value of its own"
  [ICE43]="Shortcut not advertised: its component keyed by an HKCU value of its own"
  [ICE57]="Component: per-user and per-machine data never mixed, key path included"
  [ICE61]="Upgrade: ActionProperty public and secure, no row removing this version"
  [ICE64]="Directory in the user's profile (not a standard one): removed through RemoveFile"
  [ICE69]="Shortcut, Registry formatted columns: [#file], [\$component] of the row's own component"
  [ICE90]="Shortcut.Directory_: no public property in the user's profile"
  [ICE91]="File, Shortcut: none into a per-user-only folder"
)
echo "ICE rules of Windows Installer validation, in place of msival2 with darice.cub:"
for rule in ICE03 ICE09 ICE18 ICE38 ICE43 ICE57 ICE61 ICE64 ICE69 ICE90 ICE91; do
  printf '  %-6s %-7s %s  [held: %s]\n' "$rule" "${result[$rule]}" "${requires[$rule]}" "${held[$rule]}"
done
[ ${#faults[@]} -eq 0 ] || { printf '  %s\n' "${faults[@]}"; exit 1; }
