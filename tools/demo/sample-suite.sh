# Lays out the demo's sample suite in the current Wine prefix. Sourced by
# demo.sh after tools/wine/wine-env.sh.

DEMO_DIR=${DEMO_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}
DEMO_SUITE_DIR="$WINEPREFIX/drive_c/Program Files/Orvane/Telvio"
DEMO_SERVER_LOG='C:\Program Files\Orvane\Telvio\suite-server.log'
# Named for the 32-bit view the suite is laid out in: a prefix whose suite was
# laid out anywhere else gets it laid out afresh.
DEMO_MARKER="$WINEPREFIX/.vsflip-demo-suite-32"

# The driver's three setup files, relative to the Windows directory.
DEMO_SETUP_FILES=(
  'INF/ORVANEDVCR.INF'
  'INF/Other/Orvane CorporationORVANEDVCR.INF'
  'Options/Cabs/Orvanedvcr.inf'
)

demo_windows_dir() { printf '%s/drive_c/windows' "$WINEPREFIX"; }

# Setup-information text naming the standard in quoted tokens, CR LF ends.
demo_setup_text() {
  printf '%s\r\n' \
    '; Orvane DV recorder (DVCR) driver' \
    '[Version]' \
    'Signature="$Windows NT$"' \
    'Class=Image' \
    'Provider=%Orvane%' \
    '' \
    '[OrvaneDVCR.AddReg]' \
    'HKR,,VideoStandard,,"PAL"' \
    'HKR,,FrameRate,,"25"' \
    'HKR,Capture,Standard,,"PAL"' \
    '' \
    '[Strings]' \
    'Orvane="Orvane Corporation"' \
    'DeviceDesc="Orvane DV recorder"'
}

demo_lay_out_suite() {
  local windows file
  windows=$(demo_windows_dir)
  for file in "${DEMO_SETUP_FILES[@]}"; do
    mkdir -p "$(dirname "$windows/$file")"
    rm -f "$windows/$file" "$windows/$file.VSTGL-BK" "$windows/$file.tempfile"
    demo_setup_text >"$windows/$file"
  done
  mkdir -p "$DEMO_SUITE_DIR/Frames" "$DEMO_SUITE_DIR/../Telvio 1/Frames"
  local frames
  for frames in "$DEMO_SUITE_DIR/Frames" "$DEMO_SUITE_DIR/../Telvio 1/Frames"; do
    : >"$frames/blank.rdv.pal"
    : >"$frames/blank.rdv.ntsc"
  done
  rm -f "$DEMO_SUITE_DIR/suite-server.log"
  # The suite's keys in the 32-bit view, where the tool looks for them.
  local root
  for root in 'HKLM\SOFTWARE\Orvane' 'HKLM\SOFTWARE\Orvane Corporation'; do
    vsflip_wine reg delete "$root" /f /reg:32 >/dev/null 2>&1 || true
  done
  vsflip_setup reg import "$(vsflip_winpath "$DEMO_DIR/sample-suite.reg")" /reg:32
  vsflip_setup reg import "$(vsflip_winpath "$DEMO_DIR/suite-server.reg")"
  touch "$DEMO_MARKER"
}

# The stand-in server is the one just built, so a rebuild is picked up.
demo_install_server() {  # build-dir
  mkdir -p "$DEMO_SUITE_DIR"
  cp "$1/suiteserver.dll" "$1/suiteserverpart.dll" "$DEMO_SUITE_DIR/"
}
