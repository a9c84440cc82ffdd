#!/usr/bin/env bash
# Pictures of the switch dialog, taken from the real program under Wine on
# the demo's sample suite (see ./dev screenshots).
#
#   dialog-screenshots.sh BUILD_WIN64_DIR LOCALES README_IMAGES REVIEW_DIR
#
# DISPLAY is set by the caller. README_IMAGES gets the picture the README
# shows (English, 100 %); REVIEW_DIR gets the ones to look at before a change
# to the dialog or its texts lands: 150 % and every other language. A scale
# has a prefix of its own, since Wine reads the screen's DPI from the user's
# settings.
set -euo pipefail

BUILD_DIR=$1
LOCALES=$2
README_IMAGES=$3
REVIEW_DIR=$4

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
source "$ROOT/tools/wine/wine-env.sh"
source "$ROOT/tools/demo/screenshot.sh"
DEMO_DIR=$ROOT/tools/demo

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

[ -f "$BUILD_DIR/vsflip.exe" ] || { echo "screenshots: no $BUILD_DIR/vsflip.exe; build first" >&2; exit 1; }
: "${DISPLAY:?the caller provides a display}"

# file  locale  dots-per-inch  folder
SHOTS=(
  "dialog.png        en_US  96   $README_IMAGES"
  "dialog-150.png    en_US  144  $REVIEW_DIR"
  "dialog-de.png     de_DE  96   $REVIEW_DIR"
  "dialog-fr.png     fr_FR  96   $REVIEW_DIR"
  "dialog-es.png     es_ES  96   $REVIEW_DIR"
  "dialog-ja.png     ja_JP  96   $REVIEW_DIR"
  "dialog-ja-150.png ja_JP  144  $REVIEW_DIR"
  # Japanese display language on an English system (code page 1252).
  "dialog-ja-on-en.png en_US/ja_JP 96 $REVIEW_DIR"
)

driver() { vsflip_wine "$BUILD_DIR/uidriver.exe" "$@" | tr -d '\r'; }
field() { sed -n "s/^$1=//p" <<<"$2"; }  # name text

# Points Wine at the prefix for `dpi`, with the sample suite laid out afresh.
use_prefix_for() {  # dpi
  vsflip_use_prefix "screenshots-$1"
  vsflip_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  # sample-suite.sh reads WINEPREFIX when it is sourced.
  source "$ROOT/tools/demo/sample-suite.sh"
  demo_lay_out_suite
  demo_install_server "$BUILD_DIR"
}

# Opens the tool under `locale`, answers Yes, photographs the dialog and closes it.
take() {  # png locale
  "$ROOT/tests/framework/run-in-locale.sh" "$LOCALES" "$2" "$VSFLIP_WINE" "$BUILD_DIR/vsflip.exe" &
  local tool=$!
  local question pid dialog status=0
  question=$(driver answer yes) || status=1
  pid=$(field pid "$question")
  if [ "$status" -eq 0 ] && dialog=$(driver --pid "$pid" --control 1002 dialog); then
    demo_capture_window "$(field left "$dialog")" "$(field top "$dialog")" \
      "$(field width "$dialog")" "$(field height "$dialog")" "$1" || status=1
    driver --pid "$pid" --control 1002 click 2 >/dev/null || status=1
  else
    status=1
  fi
  [ "$status" -eq 0 ] || kill "$tool" 2>/dev/null || true
  wait "$tool" || true
  return "$status"
}

failed=0
current_dpi=
for shot in "${SHOTS[@]}"; do
  read -r file locale dpi folder <<<"$shot"
  if [ "$dpi" != "$current_dpi" ]; then
    [ -z "$current_dpi" ] || vsflip_stop_wineserver
    use_prefix_for "$dpi"
    current_dpi=$dpi
  fi
  mkdir -p "$folder"
  # Japanese text on a system of another language (LANG/DISPLAY) is drawn
  # in the font the dialog font links to for it, MS UI Gothic, which a
  # Japanese language pack brings; IPAGothic stands for it here, for this
  # shot alone (the others keep the system's own fonts). Without it Wine
  # draws boxes.
  replacements='HKCU\Software\Wine\Fonts\Replacements'
  if [[ $locale == */* ]]; then
    vsflip_wine reg add "$replacements" /v 'MS UI Gothic' /d IPAGothic /f >/dev/null 2>&1
  else
    vsflip_wine reg delete "$replacements" /v 'MS UI Gothic' /f >/dev/null 2>&1 || true
  fi
  if take "$folder/$file" "$locale"; then
    say "$folder/$file ($locale, $dpi dpi)"
  else
    say "No picture for $file ($locale, $dpi dpi): the dialog did not show up in time"
    failed=1
  fi
done
vsflip_stop_wineserver
exit "$failed"
