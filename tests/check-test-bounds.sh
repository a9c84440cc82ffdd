#!/usr/bin/env bash
# The bound on every CTest test, proven on the host with a bound of seconds:
# in a small CTest project, a test that hangs (a script waiting on a child
# that never ends) is stopped at its TIMEOUT with its processes, named as
# timed out, and counted failed in the summary ./dev prints (the same code,
# tests/run-summary.sh), while the test beside it passes; the run fails.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=0
fail() { echo "FAILED: $*"; problems=$((problems + 1)); }

bound=2
mkdir "$work/source"
cat >"$work/source/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(bounds NONE)
enable_testing()
add_test(NAME quick COMMAND true)
add_test(NAME hung COMMAND sh -c "sleep 600 & echo \$! >'$work/child'; wait")
set_tests_properties(quick hung PROPERTIES TIMEOUT $bound)
EOF
cmake -S "$work/source" -B "$work/build" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }

source "$here/run-summary.sh"
begin_group "bounds"
group_built
start=$SECONDS
output=$(run_ctest "$work/build" -j 2; print_summary 2>&1; echo "summary status $?")
took=$((SECONDS - start))
echo "$output"

grep -qE 'Test +#[0-9]+: hung \.+\*\*\*Timeout' <<<"$output" || fail "the hung test is not named as timed out"
grep -qE 'Test +#[0-9]+: quick \.+ +Passed' <<<"$output" || fail "the test beside it did not pass"
# CTest's own start and stop take a second or two on a busy machine.
[ "$took" -le $((bound + 10)) ] || fail "the hung test was stopped after $took s, not within its $bound s"
# Killed with the test; dead once it is gone or left only for its new
# parent to reap.
alive() { local state; state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]; }
child=$(cat "$work/child" 2>/dev/null)
if [ -z "$child" ]; then
  fail "the hung test never started its child"
else
  for _ in $(seq 50); do alive "$child" || break; sleep 0.1; done
  if alive "$child"; then
    kill "$child"
    fail "the hung test's child was left running"
  fi
fi
grep -qE '^  bounds +1 passed, 1 failed +build 0 min 0[0-9] s +tests 0 min [0-9]{2} s$' <<<"$output" ||
  fail "the summary does not count the group as 1 passed, 1 failed"
grep -qE '^1 passed, 1 failed in ' <<<"$output" || fail "the summary's last line does not count the run"
grep -qx 'summary status 1' <<<"$output" || fail "the summary did not fail the run"

[ "$problems" -eq 0 ] && echo "test bounds: passed"
exit "$problems"
