#!/usr/bin/env bash
# The 32-bit vsflipcmd.exe in a 64-bit prefix, watched from outside through
# 64-bit reg.exe: it sees and writes the suite's keys in the 32-bit view
# (HKLM\SOFTWARE\Wow6432Node) only. The common setting is PAL there and NTSC
# in the 64-bit view: `status` reports PAL, `set ntsc` writes NTSC under
# Wow6432Node, and `set pal` then leaves the 64-bit value as it was.
# Usage: wow64-registry-view.sh BIN_DIR   (in a 64-bit prefix: VSFLIP_WINEARCH=win64)
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
vsflip_use_prefix test
bin=$1
key='HKLM\SOFTWARE\Orvane Corporation\Telvio\2.0\Common'
key32='HKLM\SOFTWARE\Wow6432Node\Orvane Corporation\Telvio\2.0\Common'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
query() { "$VSFLIP_WINE" reg query "$1" /v VideoMode /reg:64 2>/dev/null | tr -d '\r' | sed -nE 's/.*REG_SZ +//p'; }

"$VSFLIP_WINE" reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32 >/dev/null 2>&1
"$VSFLIP_WINE" reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:64 >/dev/null 2>&1
"$VSFLIP_WINE" reg add "$key" /v VideoMode /d PAL /f /reg:32 >/dev/null
"$VSFLIP_WINE" reg add "$key" /v VideoMode /d NTSC /f /reg:64 >/dev/null
[ "$(query "$key32")" = PAL ] || fail "the 32-bit view's value is not under Wow6432Node: '$(query "$key32")'"

status=$("$VSFLIP_WINE" "$bin/vsflipcmd.exe" status | tr -d '\r')
echo "$status" | grep 'Common \[VideoMode\]'
grep -qE 'Common \[VideoMode\].*PAL' <<<"$status" || fail "status did not report the 32-bit view's PAL"
set_output=$("$VSFLIP_WINE" "$bin/vsflipcmd.exe" set ntsc | tr -d '\r')
grep -qE 'Common \[VideoMode\]: switched to NTSC' <<<"$set_output" || fail "set did not switch the common setting: $set_output"
[ "$(query "$key32")" = NTSC ] || fail "after set ntsc, Wow6432Node holds '$(query "$key32")'"
# Written back to NTSC by hand in between, so a write there would show.
"$VSFLIP_WINE" reg add "$key" /v VideoMode /d SIXTY-FOUR /f /reg:64 >/dev/null
"$VSFLIP_WINE" "$bin/vsflipcmd.exe" set pal >/dev/null
[ "$(query "$key32")" = PAL ] || fail "after set pal, Wow6432Node holds '$(query "$key32")'"
[ "$(query "$key")" = SIXTY-FOUR ] || fail "the 64-bit view's value was changed: '$(query "$key")'"
echo "after the switches: Wow6432Node $(query "$key32"), 64-bit view $(query "$key")"
"$VSFLIP_WINE" reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:32 >/dev/null 2>&1
"$VSFLIP_WINE" reg delete 'HKLM\SOFTWARE\Orvane Corporation' /f /reg:64 >/dev/null 2>&1
exit "$failures"
