# One step of the lane's job, sourced by it: runs a command under the step's
# bound and prints one "step NAME: passed|FAILED ... in N s" line. A step that
# does not end within VSFLIP_LANE_STEP_BOUND_SECONDS is stopped with what it
# started and fails, named, so that a hung step costs its bound and no more;
# the steps after it still run. A failed step leaves a picture of the screen
# as it ended as FAILED_PICTURES/failed-NAME.xwd (SCREEN names the frame
# buffer) and adds one to `failed`. After a stopped step, STEP_AFTER_HANG (a command) ends
# whatever the step left running. A step that ignores the polite stop is
# killed STEP_KILL_AFTER seconds after its bound.
SCREEN=${SCREEN:-/tmp/screen/Xvfb_screen0}
STEP_KILL_AFTER=${STEP_KILL_AFTER:-10}
FAILED_PICTURES=${FAILED_PICTURES:-/work}
failed=${failed:-0}
SUFFIX=${SUFFIX:-}

step() {  # name command...
  local name="$1$SUFFIX" bound=${VSFLIP_LANE_STEP_BOUND_SECONDS:-1200}
  local start=$SECONDS rc=0
  shift
  echo "---- $name"
  timeout --kill-after="$STEP_KILL_AFTER" "$bound" "$@" || rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "step $name: passed in $((SECONDS - start)) s"
    return 0
  fi
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "step $name: FAILED (no end within $bound s) in $((SECONDS - start)) s"
    [ -z "${STEP_AFTER_HANG:-}" ] || $STEP_AFTER_HANG
  else
    echo "step $name: FAILED (exit code $rc) in $((SECONDS - start)) s"
  fi
  cp "$SCREEN" "$FAILED_PICTURES/failed-$name.xwd" 2>/dev/null
  failed=$((failed + 1))
  return 0
}
