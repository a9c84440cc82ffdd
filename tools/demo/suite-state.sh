# Prints the demo suite's nine settings and its setup files' tokens, and what
# one run of the tool changed in them. Sourced by demo.sh after
# sample-suite.sh.

# The values the tool reads or writes, in the order of the settings map: row
# number, key under HKLM, value name. Row 5's key also gets a VideoMode on
# OK, although detection never reads one there.
DEMO_SETTINGS=(
  '1|SOFTWARE\Orvane\DVCR|VidFormat'
  '2|SOFTWARE\Orvane Corporation\Telvio\2.0\Common|VideoMode'
  '3|SOFTWARE\Orvane Corporation\Telvio\2.0\Quesso|BlankFrameFile'
  '4|SOFTWARE\Orvane Corporation\Telvio\2.0\Bramel|PictureFormat'
  '5|SOFTWARE\Orvane Corporation\Telvio\Quesso|BlankFrameFile'
  '5|SOFTWARE\Orvane Corporation\Telvio\Quesso|VideoMode'
  '6|SOFTWARE\Orvane Corporation\Telvio\Bramel|PictureFormat'
  '7|SOFTWARE\Orvane Corporation\Telvio\Tirrow|VideoMode'
  '8|SOFTWARE\Orvane Corporation\Telvio\Pellam|VideoMode'
  '9|SOFTWARE\Orvane Corporation\Telvio\Korrin|VideoMode'
)

# One query per root instead of one per value: each Wine call costs time. The
# keys are the 32-bit view's, the tool's.
demo_registry_dump() {
  local root
  for root in 'HKLM\SOFTWARE\Orvane' 'HKLM\SOFTWARE\Orvane Corporation'; do
    vsflip_wine reg query "$root" /s /reg:32 2>/dev/null | tr -d '\r' || true
  done
}

# One line per entry of DEMO_SETTINGS: "N. KEY\NAME = TYPE: DATA", or
# "(missing)" for the data.
demo_setting_lines() {
  local dump row number key name data
  dump=$(demo_registry_dump)
  for row in "${DEMO_SETTINGS[@]}"; do
    IFS='|' read -r number key name <<<"$row"
    # `reg query /s` prints a key's path, then "    name    type    data".
    # The names go through the environment: awk -v would read \2 as an escape.
    data=$(KEY="HKEY_LOCAL_MACHINE\\$key" NAME="$name" awk '
      BEGIN { FS = "    "; key = ENVIRON["KEY"]; name = ENVIRON["NAME"] }
      /^HKEY_/ { here = ($0 == key); next }
      here && $2 == name { print $3 ": " $4; found = 1; exit }
      END { if (!found) print "(missing)" }' <<<"$dump")
    printf '%s. %s\\%s = %s\n' "$number" "$key" "$name" "$data"
  done
}

# One line per setup file: "NAME|TOKENS|BACKUP|CONTENT", where CONTENT
# changes with any byte of the file and BACKUP with any byte of its backup
# ("no": none).
demo_setup_file_lines() {
  local windows file path tokens backup content
  windows=$(demo_windows_dir)
  for file in "${DEMO_SETUP_FILES[@]}"; do
    path="$windows/$file"
    if [ -f "$path" ]; then
      tokens=$(printf '"NTSC" x%d, "PAL" x%d' "$(grep -ao '"NTSC"' "$path" | wc -l)" "$(grep -ao '"PAL"' "$path" | wc -l)")
      content=$(md5sum <"$path" | cut -d' ' -f1)
    else
      tokens='(missing)'
      content=-
    fi
    if [ -f "$path.VSTGL-BK" ]; then backup=$(md5sum <"$path.VSTGL-BK" | cut -d' ' -f1); else backup=no; fi
    printf '%s|%s|%s|%s\n' "${file//\//\\}" "$tokens" "$backup" "$content"
  done
}

demo_print_settings() {
  echo "Settings (HKLM):"
  demo_setting_lines | sed 's/^/  /'
}

demo_print_setup_files() {
  local name tokens backup content
  echo "Setup files (C:\\windows):"
  while IFS='|' read -r name tokens backup content; do
    printf '  %s: %s%s\n' "$name" "$tokens" "$([ "$backup" != no ] && echo ' (backup .VSTGL-BK beside it)')"
  done < <(demo_setup_file_lines)
}

demo_print_server_calls() {
  local log="$DEMO_SUITE_DIR/suite-server.log"
  [ -s "$log" ] || { echo "Suite server: no call recorded"; return 0; }
  # The method calls; the server's release at the end has a line of its own.
  echo "Suite server, last call: $(grep -a 'dispid=' "$log" | tail -n 1 | tr -d '\r')"
}

demo_print_state() {
  demo_print_settings
  demo_print_setup_files
  demo_print_server_calls
}

# Keeps what a run may change, to compare afterwards.
demo_capture_state() {  # folder
  mkdir -p "$1"
  demo_setting_lines >"$1/settings"
  demo_setup_file_lines >"$1/setup-files"
}

# Each setting and each setup file before and after the run, and whether
# anything changed at all.
demo_print_changes() {  # before-folder after-folder
  local values=0 rewritten=0 backups=0 before after name tokens backup content old_tokens old_backup old_content note
  echo "Settings (HKLM), before -> after:"
  while IFS= read -r before <&3 && IFS= read -r after <&4; do
    if [ "$before" = "$after" ]; then
      printf '  %s (unchanged)\n' "$after"
    else
      printf '  %s -> %s\n' "$before" "${after#* = }"
      values=$((values + 1))
    fi
  done 3<"$1/settings" 4<"$2/settings"

  echo "Setup files (C:\\windows), before -> after:"
  while IFS='|' read -r name old_tokens old_backup old_content <&3 &&
        IFS='|' read -r name tokens backup content <&4; do
    if [ "$old_content" = "$content" ]; then
      note="unchanged, $tokens"
    else
      note="rewritten, $old_tokens -> $tokens"
      rewritten=$((rewritten + 1))
    fi
    if [ "$backup" = no ]; then
      note+="; no backup"
    elif [ "$old_backup" = no ]; then
      note+="; backup made (.VSTGL-BK)"
      backups=$((backups + 1))
    elif [ "$old_backup" = "$backup" ]; then
      note+="; backup (.VSTGL-BK) kept from an earlier run"
    else
      note+="; backup (.VSTGL-BK) from an earlier run REPLACED"
      backups=$((backups + 1))
    fi
    printf '  %s: %s\n' "$name" "$note"
  done 3<"$1/setup-files" 4<"$2/setup-files"

  if [ $((values + rewritten + backups)) -eq 0 ]; then
    echo "Nothing changed: the settings and the setup files are as they were before the run."
  else
    echo "Changed: $values registry value(s), $rewritten setup file(s) rewritten, $backups backup(s) made."
  fi
}
