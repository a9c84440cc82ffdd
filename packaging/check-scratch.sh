# The start every release check shares, sourced by it: `here`, the folder of
# the checks; a scratch folder, removed when the check ends (after
# CHECK_CLEANUP, a command, when one is set); the release's time fixed; no
# signing (a check that signs sets its own).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
CHECK_CLEANUP=${CHECK_CLEANUP:-}
trap '$CHECK_CLEANUP; rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH=1700000000  # 2023-11-14 22:13:20 UTC
unset VSFLIP_SIGN_PFX VSFLIP_SIGN_PASSWORD_FILE VSFLIP_SIGN_TIMESTAMP_URL

# Makes the release of the build in the current folder in $scratch/NAME;
# what the packing printed is shown only should it fail.
make_release() {  # name
  "$here/make-release-zip.sh" . "$scratch/$1" >"$scratch/$1.log" 2>&1 || { cat "$scratch/$1.log"; exit 1; }
}
