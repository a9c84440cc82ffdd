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
  if [ ! -f "$WINEPREFIX/.vsflip-ready" ]; then
    echo "Creating Wine prefix $WINEPREFIX (once)..." >&2
    mkdir -p "$WINEPREFIX"
    # Without a display, wineboot skips the desktop and is faster.
    env -u DISPLAY "$VSFLIP_WINE" wineboot -i >/dev/null 2>&1
    # Without a window manager every window close waits for one unless the
    # X11 driver manages windows itself.
    "$VSFLIP_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$VSFLIP_WINESERVER" -w
    touch "$WINEPREFIX/.vsflip-ready"
  fi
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
