#!/usr/bin/env bash
# Makes the release of the build in the current folder twice, into scratch
# folders, and checks what a Windows user gets: a zip holding at its top
# exactly the program, its resource module, the console program, the
# read-me and the notices (both CR LF line ends), every entry at the given
# time, no folder; SHA256SUMS that `sha256sum -c` accepts beside the folder
# Explorer's "Extract All" makes of it (named after the zip); no time of the
# build in any program's PE header; and the same zip and MSI both times (the
# MSI's tables: check-release-msi.sh).
#   check-release-zip.sh EXPECTED_ZIP_NAME
set -euo pipefail
expected=$1
source "$(dirname "$0")/check-scratch.sh"

for run in first second; do make_release "$run"; done
out="$scratch/first"
zip="$out/$expected.zip"
[ -f "$zip" ] || { echo "no $expected.zip; made: $(ls "$out")"; exit 1; }
cmp "$zip" "$scratch/second/$expected.zip" || { echo "the zip differs when made again from the same build"; exit 1; }

listing=$(TZ=UTC unzip -Z -T "$zip" | awk '/^[-d]/ { print $7, $8 }' | sort)
wanted=$(printf '20231114.221320 %s\n' README.txt THIRD-PARTY-NOTICES.txt vsflip.exe vsflipR.dll vsflipcmd.exe | sort)
if [ "$listing" != "$wanted" ]; then
  printf 'the zip holds (time, name):\n%s\nexpected:\n%s\n' "$listing" "$wanted"
  exit 1
fi

# Unpacked as "Extract All" does: into a new folder named after the zip.
mkdir -p "$scratch/unpacked/$expected"
(cd "$scratch/unpacked/$expected" && unzip -q "$zip")
for text in README.txt THIRD-PARTY-NOTICES.txt; do
  lines=$(wc -l <"$scratch/unpacked/$expected/$text")
  crlf=$(grep -c $'\r$' "$scratch/unpacked/$expected/$text" || true)
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || { echo "$text: $crlf of $lines lines end in CR LF"; exit 1; }
done

# The sums name the zip and the programs as they lie once unpacked beside it.
msi=$(cd "$out" && ls vsflip-*-x86.msi)
cmp "$out/$msi" "$scratch/second/$msi" || { echo "the MSI differs when made again from the same build"; exit 1; }
cp "$out/SHA256SUMS" "$zip" "$out/$msi" "$scratch/unpacked/"
(cd "$scratch/unpacked" && sha256sum -c --strict SHA256SUMS)
summed=$(cut -d' ' -f3- "$out/SHA256SUMS" | sort)
wanted=$(printf '%s\n' "$expected.zip" "$msi" "$expected/vsflip.exe" "$expected/vsflipR.dll" "$expected/vsflipcmd.exe" | sort)
[ "$summed" = "$wanted" ] || { printf 'SHA256SUMS names:\n%s\n' "$summed"; exit 1; }

"$here/check-no-link-time.sh" "$SOURCE_DATE_EPOCH" "$scratch/unpacked/$expected"/*.exe "$scratch/unpacked/$expected"/*.dll
# Nor as the link leaves them in the build.
"$here/check-no-link-time.sh" 0 vsflip.exe vsflipR.dll vsflipcmd.exe
echo "$expected.zip: $(echo $listing)"
