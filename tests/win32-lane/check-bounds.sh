#!/usr/bin/env bash
# The lane's bounds on the host, with bounds of seconds: a hung step fails
# within its bound, named, and the steps after it still run; the machine's
# watchdog stops a command that has gone silent and leaves one alone that
# keeps writing, however long it takes.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=0
fail() { echo "FAILED: $*"; problems=$((problems + 1)); }

# Steps: each case is "name|expected line|command". Bounds of a second or
# two, so that the check itself takes seconds.
export VSFLIP_LANE_STEP_BOUND_SECONDS=1 STEP_KILL_AFTER=1 SCREEN=$work/screen FAILED_PICTURES=$work
echo picture >"$work/screen"
hangs=0
STEP_AFTER_HANG=count_hang
count_hang() { hangs=$((hangs + 1)); }
source "$here/lane-step.sh"
cases=(
  'quick|step quick: passed in [0-9]+ s|true'
  'broken|step broken: FAILED \(exit code 3\) in [0-9]+ s|bash -c "exit 3"'
  'hung|step hung: FAILED \(no end within 1 s\) in [0-9]+ s|sleep 600'
  'deaf|step deaf: FAILED \(no end within 1 s\) in [0-9]+ s|bash -c "trap \"\" TERM; sleep 600"'
)
for case in "${cases[@]}"; do
  IFS='|' read -r name expected command <<<"$case"
  start=$SECONDS
  output=$(eval "step $name $command"; echo "failed=$failed hangs=$hangs")
  eval "$(tail -n 1 <<<"$output")"
  grep -qE "^$expected\$" <<<"$output" || fail "$name: expected '$expected' in: $output"
  # A step that ignores the polite stop is killed a second after its bound.
  [ $((SECONDS - start)) -le 8 ] || fail "$name took $((SECONDS - start)) s"
done
[ "$failed" -eq 3 ] || fail "3 failed steps counted as $failed"
[ "$hangs" -eq 2 ] || fail "what a hung step left was ended $hangs times, not twice"
[ -f "$work/failed-hung.xwd" ] || fail "no picture of the screen after the hung step"
[ ! -f "$work/failed-quick.xwd" ] || fail "a picture of the screen after a step that passed"

# The watchdog.
silent=$work/silent.log
start=$SECONDS rc=0
"$here/while-not-silent.sh" 2 "$silent" "$work/missing.log" -- sleep 600 || rc=$?
[ "$rc" -eq 124 ] || fail "a silent command ended with $rc, not 124"
[ $((SECONDS - start)) -le 8 ] || fail "a silent command was stopped after $((SECONDS - start)) s"
talking=$work/talking.log
start=$SECONDS rc=0
"$here/while-not-silent.sh" 2 "$silent" "$talking" -- \
  bash -c "for i in 1 2 3 4 5 6 7 8; do echo \$i >>'$talking'; sleep 0.5; done; exit 7" || rc=$?
[ "$rc" -eq 7 ] || fail "a command that kept writing ended with $rc, not its own 7"
[ "$(wc -l <"$talking")" -eq 8 ] || fail "a command that kept writing was stopped early"

[ "$problems" -eq 0 ] && echo "lane bounds: passed"
exit "$problems"
