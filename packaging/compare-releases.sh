#!/usr/bin/env bash
# Compares two releases made by make-release-zip.sh, file by file (the zip,
# the MSI and the programs), and fails when any differs.
#   compare-releases.sh OUT_DIR_A OUT_DIR_B
set -euo pipefail
a=$1 b=$2
name=$(basename "$(ls "$a"/*.zip)" .zip)
different=0
msi=$(cd "$a" && ls vsflip-*-x86.msi)
for file in "$name.zip" "$msi" "$name/vsflip.exe" "$name/vsflipR.dll" "$name/vsflipcmd.exe"; do
  if cmp -s "$a/$file" "$b/$file"; then
    printf 'same       %s  %s\n' "$(sha256sum <"$a/$file" | cut -c1-16)" "$file"
  else
    printf 'DIFFERENT  %s\n' "$file"
    different=1
  fi
done
[ "$different" -eq 0 ] && echo "both builds are the same, byte for byte" && exit 0
echo "the builds differ (they are kept in $(dirname "$a") and $(dirname "$b"))"
exit 1
