#!/usr/bin/env bash
# Signs the release of the build in the current folder with a throwaway
# code-signing certificate and checks each program's Authenticode signature
# and the MSI's with osslsigncode; a program changed by one byte after
# signing, or the MSI with one value changed, must fail that check, and a
# wrong password must stop the release without a zip.
#   check-release-signing.sh EXPECTED_ZIP_NAME
set -euo pipefail
expected=$1
source "$(dirname "$0")/check-scratch.sh"

password="throwaway $RANDOM$RANDOM"
printf '%s' "$password" >"$scratch/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=vsflip test signer" \
  -addext extendedKeyUsage=codeSigning -keyout "$scratch/key.pem" -out "$scratch/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" -out "$scratch/signer.pfx" \
  -passout file:"$scratch/password"

export VSFLIP_SIGN_PFX="$scratch/signer.pfx" VSFLIP_SIGN_PASSWORD_FILE="$scratch/password"
make_release out
if grep -qF "$password" "$scratch/out.log"; then echo "the password appears in the output"; exit 1; fi
grep -q '^signed: ' "$scratch/out.log" || { cat "$scratch/out.log"; exit 1; }

# Unpacked as Explorer's "Extract All" does: into a new folder named after the zip.
mkdir -p "$scratch/unpacked/$expected"
(cd "$scratch/unpacked/$expected" && unzip -q "$scratch/out/$expected.zip")
for program in vsflip.exe vsflipR.dll vsflipcmd.exe; do
  file="$scratch/unpacked/$expected/$program"
  osslsigncode verify -CAfile "$scratch/cert.pem" -in "$file" >"$scratch/verify.log" 2>&1 ||
    { cat "$scratch/verify.log"; echo "$program: the signature does not verify"; exit 1; }
  grep -q 'Message digest algorithm  : SHA256' "$scratch/verify.log" ||
    { cat "$scratch/verify.log"; echo "$program: not signed with SHA-256"; exit 1; }
  # One byte of the code changed after signing.
  cp "$file" "$scratch/tampered"
  printf '\x90' | dd of="$scratch/tampered" bs=1 seek=1100 conv=notrunc status=none
  if osslsigncode verify -CAfile "$scratch/cert.pem" -in "$scratch/tampered" >"$scratch/verify.log" 2>&1; then
    echo "$program: changed after signing, yet its signature verifies"; exit 1
  fi
done
# The MSI signed as a whole, after it was made from the signed programs;
# one byte of its tables changed after signing breaks the signature.
msi=$(cd "$scratch/out" && ls vsflip-*-x86.msi)
osslsigncode verify -CAfile "$scratch/cert.pem" -in "$scratch/out/$msi" >"$scratch/verify.log" 2>&1 ||
  { cat "$scratch/verify.log"; echo "$msi: the signature does not verify"; exit 1; }
grep -qE 'Message digest algorithm *: SHA256' "$scratch/verify.log" ||
  { cat "$scratch/verify.log"; echo "$msi: not signed with SHA-256"; exit 1; }
mkdir "$scratch/installed"
(cd "$scratch/installed" && msiextract "$scratch/out/$msi" >/dev/null)
for program in vsflip.exe vsflipR.dll vsflipcmd.exe; do
  cmp "$scratch/installed/Program Files/vsflip/$program" "$scratch/unpacked/$expected/$program" ||
    { echo "$msi: its $program is not the signed one of the zip"; exit 1; }
done
cp "$scratch/out/$msi" "$scratch/tampered.msi"
msibuild "$scratch/tampered.msi" -q "UPDATE \`Property\` SET \`Value\` = '0' WHERE \`Property\` = 'ARPNOMODIFY'"
if osslsigncode verify -CAfile "$scratch/cert.pem" -in "$scratch/tampered.msi" >"$scratch/verify.log" 2>&1; then
  echo "$msi: changed after signing, yet its signature verifies"; exit 1
fi
# The sums are of the signed files, as they are shipped.
cp "$scratch/out/SHA256SUMS" "$scratch/out/$expected.zip" "$scratch/out/$msi" "$scratch/unpacked/"
(cd "$scratch/unpacked" && sha256sum -c --quiet SHA256SUMS)

printf 'wrong' >"$scratch/password"
if "$here/make-release-zip.sh" . "$scratch/wrong" >"$scratch/wrong.log" 2>&1; then
  echo "a wrong password still made a release"; exit 1
fi
[ ! -e "$scratch/wrong/$expected.zip" ] || { echo "a wrong password left a zip"; exit 1; }
echo "signed and verified: vsflip.exe vsflipR.dll vsflipcmd.exe $msi; a changed file and a wrong password refused"
