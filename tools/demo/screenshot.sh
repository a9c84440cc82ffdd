# Saves a picture of one window of the X display. Sourced by demo.sh.

# Grabs the screen and crops it to the window until the picture shows more
# than a blank area (the window may be mapped before it is painted), within
# a bound.
demo_capture_window() {  # left top width height png
  local geometry="${3}x${4}+${1}+${2}" deadline=$((SECONDS + 15)) colours
  while :; do
    import -display "$DISPLAY" -window root -crop "$geometry" +repage "$5" 2>/dev/null || true
    colours=$(identify -format '%k' "$5" 2>/dev/null || echo 0)
    [ "$colours" -ge 8 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
