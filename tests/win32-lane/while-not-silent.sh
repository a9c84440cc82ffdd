#!/usr/bin/env bash
# Runs COMMAND for as long as it keeps writing: it is stopped when none of
# the FILEs has grown for SECONDS (the emulated machine's console and its
# job's log), so that a slow machine finishes however long it takes while a
# hung one is stopped within its bound. Exits with the command's exit code,
# or 124 when it was stopped.
#   while-not-silent.sh SECONDS FILE... -- COMMAND...
set -uo pipefail
bound=$1
shift
files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do files+=("$1"); shift; done
[ "${1:-}" = -- ] && [ $# -ge 2 ] || { echo "usage: while-not-silent.sh SECONDS FILE... -- COMMAND..." >&2; exit 2; }
shift

written() { cat "${files[@]}" 2>/dev/null | wc -c; }

"$@" &
pid=$!
size=$(written) quiet_since=$SECONDS
while kill -0 "$pid" 2>/dev/null; do
  sleep 1
  now=$(written)
  if [ "$now" != "$size" ]; then
    size=$now quiet_since=$SECONDS
  elif [ $((SECONDS - quiet_since)) -ge "$bound" ]; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 124
  fi
done
wait "$pid"
