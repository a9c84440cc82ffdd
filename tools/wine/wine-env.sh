# Wine set-up shared by ./dev and tools/wine/wine-run. Source it, then call
# vsflip_use_prefix NAME to point every Wine command at the project's own
# prefix build/wine/NAME (created on first use, reused afterwards). The
# user's own Wine prefix is never touched.
#
# The prefix is 64-bit: this host runs 64-bit user code only, so Wine runs
# the x86_64 build of the same sources (docs/testing.md). Inside the emulated
# machine of the 32-bit lane, VSFLIP_WINEARCH=win32 picks 32-bit Wine.

VSFLIP_ROOT=${VSFLIP_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
VSFLIP_BUILD=${VSFLIP_BUILD_DIR:-$VSFLIP_ROOT/build}
VSFLIP_WINEARCH=${VSFLIP_WINEARCH:-win64}
if [ "$VSFLIP_WINEARCH" = win32 ]; then
  VSFLIP_WINE=/usr/lib/wine/wine
  VSFLIP_WINESERVER=/usr/lib/wine/wineserver32
else
  VSFLIP_WINE=/usr/lib/wine/wine64
  VSFLIP_WINESERVER=/usr/lib/wine/wineserver64
fi
[ -x "$VSFLIP_WINE" ] || VSFLIP_WINE=$(command -v wine64 || command -v wine || echo wine)
[ -x "$VSFLIP_WINESERVER" ] || VSFLIP_WINESERVER=$(command -v wineserver || echo wineserver)

vsflip_use_prefix() {
  export WINEPREFIX="$VSFLIP_BUILD/wine/$1"
  export WINEARCH=$VSFLIP_WINEARCH
  export WINELOADER="$VSFLIP_WINE"
  export WINESERVER="$VSFLIP_WINESERVER"
  export WINEDEBUG=${VSFLIP_WINEDEBUG:--all}
  # No Mono or Gecko installers: the program needs neither.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/.vsflip-ready" ] && return 0
  echo "Creating Wine prefix $WINEPREFIX (once)..." >&2
  mkdir -p "$WINEPREFIX" || return 1
  # Without a display, wineboot skips the desktop and is faster. On a busy
  # machine it may stop waiting for the prefix while the prefix is still
  # being made: the server is then let finish, and a second wineboot checks.
  if ! env -u DISPLAY "$VSFLIP_WINE" wineboot -i >"$WINEPREFIX/.vsflip-setup.log" 2>&1; then
    "$VSFLIP_WINESERVER" -w
    env -u DISPLAY "$VSFLIP_WINE" wineboot -i >>"$WINEPREFIX/.vsflip-setup.log" 2>&1 || {
      echo "The Wine prefix $WINEPREFIX could not be made; wineboot said:" >&2
      sed 's/^/  | /' "$WINEPREFIX/.vsflip-setup.log" >&2
      return 1
    }
  fi
  # Without a window manager every window close waits for one unless the
  # X11 driver manages windows itself.
  vsflip_setup reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f || return 1
  "$VSFLIP_WINESERVER" -w
  touch "$WINEPREFIX/.vsflip-ready"
}

# Runs a Wine command that sets a test up (a registry value, an import),
# quietly; should it fail, it says which command and what Wine printed, so
# that a test that cannot set itself up fails with its reason. What Wine
# prints goes to a file, never a pipe: the first command of a Wine server
# starts the prefix's services, which keep its standard error open.
vsflip_setup() {  # wine-arguments...
  local log rc=0
  log=$(mktemp)
  "$VSFLIP_WINE" "$@" >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    printf 'set-up failed: wine %s ended with %d\n' "$*" "$rc" >&2
    tr -d '\r' <"$log" | sed 's/^/  | /' >&2
  fi
  rm -f "$log"
  return "$rc"
}

# Runs a Windows program in the current prefix and returns its exit code.
vsflip_wine() { "$VSFLIP_WINE" "$@"; }

# Turns a host path into the path the Windows program sees.
vsflip_winpath() { "$VSFLIP_WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

vsflip_stop_wineserver() { [ -z "${WINEPREFIX:-}" ] || "$VSFLIP_WINESERVER" -k 2>/dev/null || true; }

# Unmounts a volume laid into the prefix, if it is mounted. The Wine server
# may hold a handle for a moment after the last program ends.
vsflip_unmount() {
  mountpoint -q "$1" || return 0
  umount "$1" 2>/dev/null && return 0
  "$VSFLIP_WINESERVER" -w 2>/dev/null || true
  umount "$1" 2>/dev/null || umount -l "$1"
}
