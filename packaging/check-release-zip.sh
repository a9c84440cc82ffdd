#!/usr/bin/env bash
# Packs the release zip of the build in the current folder into a scratch
# folder and checks what a Windows user gets: one folder named after the
# zip, holding exactly the program, its resource module, the console program
# and the read-me, the read-me with CR LF line ends.
#   check-release-zip.sh EXPECTED_ZIP_NAME
set -euo pipefail
expected=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G ZIP -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
zip="$scratch/$expected.zip"
[ -f "$zip" ] || { echo "no $expected.zip; cpack made: $(ls "$scratch")"; exit 1; }

listing=$(cd "$scratch" && cmake -E tar tf "$zip" | sort)
wanted=$(printf '%s\n' "$expected/README.txt" "$expected/vsflip.exe" "$expected/vsflipR.dll" "$expected/vsflipcmd.exe" | sort)
if [ "$listing" != "$wanted" ]; then
  printf 'the zip holds:\n%s\nexpected:\n%s\n' "$listing" "$wanted"
  exit 1
fi

mkdir "$scratch/out"
(cd "$scratch/out" && cmake -E tar xf "$zip")
readme="$scratch/out/$expected/README.txt"
lines=$(wc -l <"$readme")
crlf=$(grep -c $'\r$' "$readme" || true)
[ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || { echo "README.txt: $crlf of $lines lines end in CR LF"; exit 1; }
echo "$expected.zip: $(echo $listing)"
