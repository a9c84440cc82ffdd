#!/usr/bin/env bash
# The disk fills while a setup file is rewritten: a small tmpfs mounted into
# the test prefix holds a Windows directory, so the temporary file (and the
# backup copy) run out of room on the same volume as the setup file, as on
# Windows. Nothing may be lost and nothing left behind. Needs root to mount.
# Usage: setup_file_disk_full.sh PATCH_TOOL
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/setup_file_test_lib.sh"
TOOL=$1

if [ "$(id -u)" -ne 0 ]; then
  echo "mounting a tmpfs needs root; skipped"
  exit 77
fi

vsflip_use_prefix "${VSFLIP_WINE_PREFIX_NAME:-test}"
DRIVE=$WINEPREFIX/drive_c/vsflip-full
WINDIR='C:\vsflip-full'
WORK=$(mktemp -d)

cleanup() {
  vsflip_unmount "$DRIVE"
  rmdir "$DRIVE" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

mount_small_disk() {  # size
  vsflip_unmount "$DRIVE"
  mkdir -p "$DRIVE"
  mount -t tmpfs -o "size=$1" tmpfs "$DRIVE"
}

run_switch() { vsflip_wine "$TOOL" "$WINDIR" ntsc; }

SETUP=$DRIVE/$SETUP_REL

# 1. The backup is there already; the temporary file does not fit.
mount_small_disk 256k
make_inf "$WORK/original" 100000 '"PAL"'
mkdir -p "$(dirname "$SETUP")"
cp "$WORK/original" "$SETUP"
cp "$WORK/original" "$SETUP.VSTGL-BK"
run_switch
expect_same "$SETUP" "$WORK/original" "temporary file does not fit"
expect_same "$SETUP.VSTGL-BK" "$WORK/original" "temporary file does not fit"
expect_missing "$SETUP.tempfile" "temporary file does not fit"

# 2. No backup yet; neither the backup nor the temporary file fits. A copy
#    cut short must not stay to pass for the backup, nor under its own name.
mount_small_disk 256k
make_inf "$WORK/original" 150000 '"PAL"'
mkdir -p "$(dirname "$SETUP")"
cp "$WORK/original" "$SETUP"
run_switch
expect_same "$SETUP" "$WORK/original" "nothing fits"
expect_missing "$SETUP.VSTGL-BK" "nothing fits"
expect_missing "$SETUP.tempfile" "nothing fits"
expect_missing "$SETUP.VSTGL-BK.part" "nothing fits"

# 3. The same volume with room: the switch goes through, so the failures
#    above came from the full disk and not from the set-up.
mount_small_disk 1m
mkdir -p "$(dirname "$SETUP")"
cp "$WORK/original" "$SETUP"
run_switch
expect_switched "$SETUP" "room enough"
expect_same "$SETUP.VSTGL-BK" "$WORK/original" "room enough"
expect_missing "$SETUP.tempfile" "room enough"

finish
