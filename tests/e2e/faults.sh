#!/usr/bin/env bash
# Runs end-to-end cases that lay faults on the Windows folders in a prefix of
# their own ("faults"): they move the INF folder aside and fill a volume, and
# the shared test prefix must never be left like that by a case that dies.
# As root a small tmpfs is mounted at C:\<Windows>\Options, the folder of the
# third setup file, so that a case can fill it; without root the cases that
# need a full disk are skipped and say so.
# The soak's random faults are drawn from VSFLIP_SOAK_SEED; without one, from
# a seed fixed by the commit (its first 32 bits), so that a failure replays
# from the commit alone.
# Usage: faults.sh E2E_TESTS_EXE GTEST_FILTER [more test arguments]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
TESTS=$1
FILTER=$2
shift 2

if [ -z "${VSFLIP_SOAK_SEED:-}" ] && commit=$(git -C "$HERE" rev-parse HEAD 2>/dev/null); then
  export VSFLIP_SOAK_SEED=$((16#${commit:0:8}))
fi

vsflip_use_prefix faults
WINDOWS=$WINEPREFIX/drive_c/windows
VOLUME=$WINDOWS/Options

cleanup() {
  vsflip_stop_wineserver
  vsflip_unmount "$VOLUME"
  rm -rf "$VOLUME"
}
trap cleanup EXIT

# A run that was killed may have left the INF folder aside.
[ ! -d "$WINDOWS/inf.vsflip-away" ] || [ -d "$WINDOWS/inf" ] || mv "$WINDOWS/inf.vsflip-away" "$WINDOWS/inf"
cleanup
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$VOLUME"
  mount -t tmpfs -o size=1m tmpfs "$VOLUME"
else
  echo "not root: no small volume can be mounted; the full-disk cases are skipped"
fi
"$VSFLIP_WINE" "$TESTS" --gtest_filter="$FILTER" "$@"
