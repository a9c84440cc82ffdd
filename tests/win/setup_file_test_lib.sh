# Shared by the setup-file fault scripts: laying out setup files on the host
# side of a Wine prefix and judging what a switch left behind.

SETUP_REL=INF/ORVANEDVCR.INF
FAILURES=0

fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

# Writes an INF-like file of about `bytes` bytes, lone-LF lines, full of tokens.
make_inf() {  # path bytes token
  mkdir -p "$(dirname "$1")"
  (yes "VideoStandard=$3 ; Modes=$3,$3 ; \"pal\" PAL" || true) | head -c "$2" >"$1"
}

expect_same() {  # path original what
  cmp -s "$1" "$2" || fail "$3: $(basename "$1") is not the original"
}

expect_missing() {  # path what
  [ ! -e "$1" ] || fail "$2: $(basename "$1") was left behind"
}

expect_switched() {  # path what
  [ -f "$1" ] || { fail "$2: $(basename "$1") is missing"; return; }
  if grep -q '"PAL"' "$1"; then fail "$2: $(basename "$1") still holds \"PAL\""; fi
  grep -q '"NTSC"' "$1" || fail "$2: $(basename "$1") lost its tokens"
}

finish() {
  if [ "$FAILURES" -eq 0 ]; then echo "all checks passed"; else echo "$FAILURES check(s) failed" >&2; fi
  [ "$FAILURES" -eq 0 ]
}
