#!/usr/bin/env bash
# Faults that only show when Wine runs as an ordinary user, as the program
# does on Windows: as root Wine ignores read-only bits and folder rights.
# Runs the switch as uid 65534 in a prefix of its own, on a read-only setup
# file and on a folder where no temporary file may be made.
# That user cannot enter a clone inside a private folder (one made by
# mktemp -d, root's home), so its prefix and home live in a folder of their
# own under /tmp, owned by that user, made for the run and removed after it.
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

WORK=$(mktemp -d)
USER_DIR=$(mktemp -d /tmp/vsflip-unprivileged.XXXXXX)
PREFIX=$USER_DIR/prefix
HOME_DIR=$USER_DIR/home
LAB=$PREFIX/drive_c/vsflip-lab
WINDIR='C:\vsflip-lab'

as_user() {
  setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups \
    env HOME="$HOME_DIR" WINEPREFIX="$PREFIX" WINEARCH=win64 WINELOADER="$VSFLIP_WINE" \
    WINESERVER="$VSFLIP_WINESERVER" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}

cleanup() {
  as_user "$VSFLIP_WINESERVER" -k 2>/dev/null || true
  rm -rf "$USER_DIR" "$WORK"
}
trap cleanup EXIT

# Set-up failures end the test with their reason, never in silence.
cannot_set_up() {  # reason [log]
  echo "FAIL: set-up: $1" >&2
  [ -z "${2:-}" ] || sed 's/^/  | /' "$2" >&2
  exit 1
}
install -d -m 0755 -o $USER_ID -g $USER_ID "$PREFIX" "$HOME_DIR"
chown $USER_ID:$USER_ID "$USER_DIR"
as_user test -w "$PREFIX" || cannot_set_up "uid $USER_ID cannot write to $PREFIX: $(namei -l "$PREFIX" 2>&1 | tail -n +2 | xargs)"
echo "Creating Wine prefix $PREFIX for uid $USER_ID..." >&2
as_user env -u DISPLAY "$VSFLIP_WINE" wineboot -i >"$WORK/wineboot.log" 2>&1 ||
  cannot_set_up "wineboot as uid $USER_ID ended with $?" "$WORK/wineboot.log"
as_user "$VSFLIP_WINESERVER" -w >>"$WORK/wineboot.log" 2>&1 ||
  cannot_set_up "the Wine server of uid $USER_ID did not end cleanly" "$WORK/wineboot.log"

# The build folder may be closed to that user; the tool runs from the lab.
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
