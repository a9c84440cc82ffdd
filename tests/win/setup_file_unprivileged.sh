#!/usr/bin/env bash
# Faults that only show when Wine runs as an ordinary user, as the program
# does on Windows: as root Wine ignores read-only bits and folder rights.
# Runs the switch as uid 65534 in a prefix of its own (made once), on a
# read-only setup file and on a folder where no temporary file may be made.
# Needs root to change user. Usage: setup_file_unprivileged.sh PATCH_TOOL
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/setup_file_test_lib.sh"
TOOL=$1
USER_ID=65534

if [ "$(id -u)" -ne 0 ]; then
  echo "running Wine as another user needs root; skipped"
  exit 77
fi

PREFIX=$VSFLIP_BUILD/wine/unprivileged
HOME_DIR=$VSFLIP_BUILD/wine/unprivileged-home
LAB=$PREFIX/drive_c/vsflip-lab
WINDIR='C:\vsflip-lab'
WORK=$(mktemp -d)

as_user() {
  setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups \
    env HOME="$HOME_DIR" WINEPREFIX="$PREFIX" WINEARCH=win64 WINELOADER="$VSFLIP_WINE" \
    WINESERVER="$VSFLIP_WINESERVER" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}

cleanup() {
  as_user "$VSFLIP_WINESERVER" -k 2>/dev/null || true
  rm -rf "$LAB" "$WORK"
}
trap cleanup EXIT

if [ ! -f "$PREFIX/.vsflip-ready" ]; then
  echo "Creating Wine prefix $PREFIX for uid $USER_ID (once)..." >&2
  mkdir -p "$PREFIX" "$HOME_DIR"
  chown $USER_ID:$USER_ID "$PREFIX" "$HOME_DIR"
  as_user env -u DISPLAY "$VSFLIP_WINE" wineboot -i >/dev/null 2>&1
  as_user "$VSFLIP_WINESERVER" -w
  touch "$PREFIX/.vsflip-ready"
fi

# The build folder may be closed to that user; the tool runs from the lab.
rm -rf "$LAB"
mkdir -p "$LAB/INF"
install -m 0755 "$TOOL" "$LAB/patch.exe"
chown -R $USER_ID:$USER_ID "$LAB"
SETUP=$LAB/$SETUP_REL
make_inf "$WORK/original" 20000 '"PAL"'
run_switch() { as_user "$VSFLIP_WINE" 'C:\vsflip-lab\patch.exe' "$WINDIR" ntsc; }

# 1. A read-only setup file keeps its text and stays read-only.
install -m 0444 -o $USER_ID -g $USER_ID "$WORK/original" "$SETUP"
run_switch
expect_same "$SETUP" "$WORK/original" "read-only setup file"
expect_missing "$SETUP.tempfile" "read-only setup file"
[ "$(stat -c %a "$SETUP")" = 444 ] || fail "read-only setup file: it lost its read-only state"
rm -f "$SETUP" "$SETUP.VSTGL-BK"

# 2. A folder the user may read but not write: neither backup nor temporary
#    file can be made, and the setup file stays as it is.
chown root:root "$LAB/INF"
chmod 0755 "$LAB/INF"
install -m 0644 -o root -g root "$WORK/original" "$SETUP"
run_switch
expect_same "$SETUP" "$WORK/original" "folder closed to writing"
expect_missing "$SETUP.VSTGL-BK" "folder closed to writing"
expect_missing "$SETUP.tempfile" "folder closed to writing"
[ "$(ls -A "$LAB/INF")" = "ORVANEDVCR.INF" ] || fail "folder closed to writing: something else appeared"

# 3. The same user with a writable folder and file: the switch goes through,
#    so the refusals above came from the rights and not from the set-up.
chown $USER_ID:$USER_ID "$LAB/INF" "$SETUP"
run_switch
expect_switched "$SETUP" "writable setup file"
expect_same "$SETUP.VSTGL-BK" "$WORK/original" "writable setup file"
expect_missing "$SETUP.tempfile" "writable setup file"

finish
