#!/usr/bin/env bash
# Makes the release of a built Windows tree: OUT/NAME.zip holding the
# stripped programs, the read-me and the third-party notices at its top, the
# folder NAME beside it holding the same (as Explorer's "Extract All" and
# PowerShell's Expand-Archive unpack NAME.zip: into a new folder NAME), for
# the 32-bit build OUT/vsflip-<version>-x86.msi installing the same programs
# and notices (make-release-msi.sh), and OUT/SHA256SUMS for the zip, the MSI
# and each program, the programs named as they lie in that folder.
#   make-release-zip.sh BUILD_DIR OUT_DIR
#
# SOURCE_DATE_EPOCH (required) is the time every entry carries, so two builds
# of one commit give the same zip byte for byte.
# VSFLIP_SIGN_PFX and VSFLIP_SIGN_PASSWORD_FILE sign each program with
# Authenticode (SHA-256) before it is packed, and the MSI once it is made; VSFLIP_SIGN_TIMESTAMP_URL adds an
# RFC 3161 timestamp from that server. The password is only ever read from its
# file by osslsigncode itself.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

fail() { printf 'make-release-zip: %s\n' "$*" >&2; exit 1; }

[[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not set to a time in seconds"
name=$(cat "$build/packaging/release-name.txt") || fail "$build is not a configured Windows build"
msi=
[ ! -f "$build/packaging/release-msi-version.txt" ] ||
  msi=vsflip-$(cat "$build/packaging/release-msi-version.txt")-x86.msi
# The signatures' description: the product's name.
product=$(sed -n 's/^#define VSFLIP_PRODUCT_NAME "\(.*\)"$/\1/p' "$source/res/product.h")
# The order in the zip, and the programs that are signed and summed.
programs=(vsflip.exe vsflipR.dll vsflipcmd.exe)
entries=(README.txt THIRD-PARTY-NOTICES.txt "${programs[@]}")

signing=
if [ -n "${VSFLIP_SIGN_PFX:-}${VSFLIP_SIGN_PASSWORD_FILE:-}" ]; then
  [ -f "${VSFLIP_SIGN_PFX:-}" ] || fail "VSFLIP_SIGN_PFX: no certificate file '${VSFLIP_SIGN_PFX:-}'"
  [ -f "${VSFLIP_SIGN_PASSWORD_FILE:-}" ] ||
    fail "VSFLIP_SIGN_PASSWORD_FILE: no password file '${VSFLIP_SIGN_PASSWORD_FILE:-}'"
  command -v osslsigncode >/dev/null || fail "osslsigncode is not installed (./dev setup)"
  signing=1
fi

stage="$out/$name"
rm -rf "$stage" "$out/$name.zip" "$out/SHA256SUMS" "$out"/vsflip-*-x86.msi
cmake --install "$build" --prefix "$stage" --strip >/dev/null

for entry in "${entries[@]}"; do
  [ -f "$stage/$entry" ] || fail "the build installed no $entry"
done
extra=$(cd "$stage" && find . -type f | sed 's#^\./##' | grep -vxF -f <(printf '%s\n' "${entries[@]}") || true)
[ -z "$extra" ] || fail "the build installed files the release does not list: $extra"

sign() {  # file
  local signed="$1.signed" log="$1.sign.log" args=()
  [ -z "${VSFLIP_SIGN_TIMESTAMP_URL:-}" ] || args=(-ts "$VSFLIP_SIGN_TIMESTAMP_URL")
  if ! osslsigncode sign -pkcs12 "$VSFLIP_SIGN_PFX" -readpass "$VSFLIP_SIGN_PASSWORD_FILE" \
      -h sha256 -n "$product" "${args[@]}" -in "$1" -out "$signed" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$signed" "$log"
    fail "signing $(basename "$1") failed"
  fi
  rm -f "$log"
  mv "$signed" "$1"
}

if [ -n "$signing" ]; then
  for program in "${programs[@]}"; do sign "$stage/$program"; done
fi

# Nothing of this machine in the entries: fixed permissions, the given time
# (read as UTC), no owner ids or extra time fields (-X), no folder entries (-D).
chmod 0755 "$stage"
chmod 0644 "${entries[@]/#/$stage/}"
touch -h -d "@$SOURCE_DATE_EPOCH" "${entries[@]/#/$stage/}" "$stage"
# No folder inside: Windows unpacks a zip into a folder named after it, and a
# folder of the same name inside would end up one level deeper than the
# paths in SHA256SUMS.
(cd "$stage" && TZ=UTC zip -q -X -D "$out/$name.zip" "${entries[@]}")

# The installer holds the programs as the zip does: stripped, signed when
# they are, at the same time.
if [ -n "$msi" ]; then
  "$source/packaging/make-release-msi.sh" "$stage" "$(cat "$build/packaging/release-msi-version.txt")" "$out/$msi"
  [ -z "$signing" ] || sign "$out/$msi"
fi

(cd "$out" && sha256sum "$name.zip" ${msi:+"$msi"} "${programs[@]/#/$name/}" >SHA256SUMS)

if [ -n "$signing" ]; then
  echo "signed: ${programs[*]}${msi:+ $msi}${VSFLIP_SIGN_TIMESTAMP_URL:+ (timestamped by $VSFLIP_SIGN_TIMESTAMP_URL)}"
else
  echo "not signed: set VSFLIP_SIGN_PFX and VSFLIP_SIGN_PASSWORD_FILE to sign the programs${msi:+ and the MSI}"
fi
echo "$out/$name.zip"
[ -z "$msi" ] || echo "$out/$msi"
echo "$out/SHA256SUMS"
