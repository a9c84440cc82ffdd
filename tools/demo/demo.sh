#!/usr/bin/env bash
# Opens the tool on the demo's sample suite (see ./dev run).
#
#   demo.sh BUILD_WIN64_DIR HEADLESS(0|1) SCREENSHOT_DIR
#
# WINEPREFIX (the demo prefix) and DISPLAY are set by the caller. The sample
# suite, set to PAL, is laid out on the first run only: afterwards the demo
# keeps whatever the user made of it, until VSFLIP_DEMO_RESET=1 (or
# ./dev demo-reset) lays it out afresh. Headless, the demo answers the start
# question, saves a picture of the dialog and closes it with Cancel; with a
# display the user works the dialog. Both print, after the dialog has closed,
# each setting and setup file before and after the run.
set -euo pipefail

BUILD_DIR=$1
HEADLESS=$2
SCREENSHOT_DIR=$3

DEMO_DIR=$(cd "$(dirname "$0")" && pwd)
source "$DEMO_DIR/../wine/wine-env.sh"
source "$DEMO_DIR/sample-suite.sh"
source "$DEMO_DIR/suite-state.sh"
source "$DEMO_DIR/screenshot.sh"

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

: "${WINEPREFIX:?the caller sets the demo prefix}"
[ -f "$BUILD_DIR/vsflip.exe" ] || { echo "demo: no $BUILD_DIR/vsflip.exe; build first" >&2; exit 1; }

if [ "${VSFLIP_DEMO_RESET:-0}" = 1 ] || [ ! -f "$DEMO_MARKER" ]; then
  say "Laying out the sample suite (set to PAL) in $WINEPREFIX"
  demo_lay_out_suite
fi
demo_install_server "$BUILD_DIR"
# What the run changes is told from the state before it, kept beside the prefix.
STATE_DIR="$WINEPREFIX/.vsflip-demo-state"
rm -rf "$STATE_DIR"
demo_capture_state "$STATE_DIR/before"
# The tool's process passes this on to the suite server it loads.
export VSFLIP_SUITE_SERVER_LOG=$DEMO_SERVER_LOG

driver() { vsflip_wine "$BUILD_DIR/uidriver.exe" "$@" | tr -d '\r'; }
field() { sed -n "s/^$1=//p" <<<"$2"; }  # name text
message_text() { sed -n '/^text=/,$p' <<<"$1" | sed '1s/^text=//'; }  # a message box's text, all its lines

run_headless() {
  vsflip_wine "$BUILD_DIR/vsflip.exe" &
  local tool=$!
  # Whatever fails below, the tool does not outlive the demo.
  trap "kill $tool 2>/dev/null || true" EXIT

  local question pid dialog
  question=$(driver answer yes)
  say "Answered Yes to: $(message_text "$question")"
  pid=$(field pid "$question")
  dialog=$(driver --pid "$pid" --control 1002 dialog)
  say "Dialog \"$(field title "$dialog")\": NTSC checked $(driver --pid "$pid" --control 1002 checked 1000)," \
      "PAL checked $(driver --pid "$pid" --control 1002 checked 1001)"

  mkdir -p "$SCREENSHOT_DIR"
  local picture="$SCREENSHOT_DIR/vsflip-dialog.png"
  if demo_capture_window "$(field left "$dialog")" "$(field top "$dialog")" \
      "$(field width "$dialog")" "$(field height "$dialog")" "$picture"; then
    say "Screenshot of the dialog: $picture"
  else
    say "No screenshot: the dialog did not show up on the display in time"
  fi
  say "The demo suite now"
  demo_print_state

  say "Closing the dialog with Cancel"
  driver --pid "$pid" --control 1002 click 2 >/dev/null
  local status=0
  wait "$tool" || status=$?
  trap - EXIT
  say "The tool ended with exit code $status"
}

if [ "$HEADLESS" = 1 ]; then
  run_headless
else
  say "The demo suite before"
  demo_print_state
  say "Opening the tool; close it to see what it changed"
  status=0
  vsflip_wine "$BUILD_DIR/vsflip.exe" || status=$?
  say "The tool ended with exit code $status"
fi

say "What the run changed in the demo suite"
demo_capture_state "$STATE_DIR/after"
demo_print_changes "$STATE_DIR/before" "$STATE_DIR/after"
# Headless, the call was shown while the dialog was open.
[ "$HEADLESS" = 1 ] || demo_print_server_calls
