# Prints the demo suite's nine settings and its setup files' tokens.
# Sourced by demo.sh after sample-suite.sh.

# The settings map's rows, in order: key under HKLM, then value name.
DEMO_SETTINGS=(
  'SOFTWARE\Orvane\DVCR|VidFormat'
  'SOFTWARE\Orvane Corporation\Telvio\2.0\Common|VideoMode'
  'SOFTWARE\Orvane Corporation\Telvio\2.0\Quesso|BlankFrameFile'
  'SOFTWARE\Orvane Corporation\Telvio\2.0\Bramel|PictureFormat'
  'SOFTWARE\Orvane Corporation\Telvio\Quesso|BlankFrameFile'
  'SOFTWARE\Orvane Corporation\Telvio\Bramel|PictureFormat'
  'SOFTWARE\Orvane Corporation\Telvio\Tirrow|VideoMode'
  'SOFTWARE\Orvane Corporation\Telvio\Pellam|VideoMode'
  'SOFTWARE\Orvane Corporation\Telvio\Korrin|VideoMode'
)

# One query per root instead of one per value: each Wine call costs time.
demo_registry_dump() {
  local root
  for root in 'HKLM\SOFTWARE\Orvane' 'HKLM\SOFTWARE\Orvane Corporation'; do
    vsflip_wine reg query "$root" /s 2>/dev/null | tr -d '\r' || true
  done
}

demo_print_settings() {
  local dump row key name data number=0
  dump=$(demo_registry_dump)
  echo "Settings (HKLM):"
  for row in "${DEMO_SETTINGS[@]}"; do
    key=${row%%|*}
    name=${row#*|}
    number=$((number + 1))
    # `reg query /s` prints a key's path, then "    name    type    data".
    # The names go through the environment: awk -v would read \2 as an escape.
    data=$(KEY="HKEY_LOCAL_MACHINE\\$key" NAME="$name" awk '
      BEGIN { FS = "    "; key = ENVIRON["KEY"]; name = ENVIRON["NAME"] }
      /^HKEY_/ { here = ($0 == key); next }
      here && $2 == name { print $3 ": " $4; found = 1; exit }
      END { if (!found) print "(missing)" }' <<<"$dump")
    printf '  %d. %s\\%s = %s\n' "$number" "$key" "$name" "$data"
  done
}

demo_print_setup_files() {
  local windows file tokens
  windows=$(demo_windows_dir)
  echo "Setup files (C:\\windows):"
  for file in "${DEMO_SETUP_FILES[@]}"; do
    if [ ! -f "$windows/$file" ]; then
      printf '  %s: (missing)\n' "${file//\//\\}"
      continue
    fi
    tokens=$(grep -ao '"NTSC"\|"PAL"' "$windows/$file" | sort | uniq -c | awk '{ printf "%s%s x%d", sep, $2, $1; sep = ", " }')
    printf '  %s: %s%s\n' "${file//\//\\}" "${tokens:-no tokens}" \
      "$([ -f "$windows/$file.VSTGL-BK" ] && echo ' (backup .VSTGL-BK beside it)')"
  done
}

demo_print_server_calls() {
  local log="$DEMO_SUITE_DIR/suite-server.log"
  [ -s "$log" ] || { echo "Suite server: no call recorded"; return 0; }
  echo "Suite server, last call: $(tail -n 1 "$log" | tr -d '\r')"
}

demo_print_state() {
  demo_print_settings
  demo_print_setup_files
  demo_print_server_calls
}
