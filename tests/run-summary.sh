# The summary of a test run, sourced by ./dev and by its self-check
# (check-test-bounds.sh): each group's counts, its build's time and its
# tests' time, in the order the groups ran, then the whole run's.
# A group is begun (begin_group), its build marked done (group_built), and
# recorded once (record, or run_ctest, which records what CTest counted);
# GROUP_LABEL names the group begun and not yet recorded.

SUMMARY=()
PASSED=0
FAILED=0
RUN_START=$SECONDS
GROUP_LABEL=
GROUP_START=$SECONDS
GROUP_BUILT=$SECONDS

minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

begin_group() {  # label
  GROUP_LABEL=$1 GROUP_START=$SECONDS GROUP_BUILT=$SECONDS
}

group_built() { GROUP_BUILT=$SECONDS; }

# Adds the current group to the summary (at the line RECORD_AT, and ended at
# RECORD_END, when a group run in the background kept its place there and
# ended before it was recorded). A group whose command failed
# without a failure counted (it ended early, could not set itself up, or
# found no tests) counts one.
record() {  # passed failed command-status [note]
  local failed=$2
  [ "$3" -eq 0 ] || [ "$failed" -gt 0 ] || failed=1
  PASSED=$((PASSED + $1))
  FAILED=$((FAILED + failed))
  SUMMARY[${RECORD_AT:-${#SUMMARY[@]}}]=$(printf '%-30s %4d passed, %d failed   build %s   tests %s%s' \
    "$GROUP_LABEL" "$1" "$failed" "$(minutes $((GROUP_BUILT - GROUP_START)))" "$(minutes $((${RECORD_END:-$SECONDS} - GROUP_BUILT)))" \
    "${4:+   ($4)}")
  GROUP_LABEL=
}

# Runs one CTest tree as the current group's tests; its status and CTest's
# own last line ("N% tests passed, F tests failed out of T") give the counts.
# A test that outlives its TIMEOUT is stopped by CTest and counted failed,
# named in the output with "***Timeout".
run_ctest() {  # build-dir [ctest arguments]
  local dir=$1 log rc=0 counts failed total
  shift
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure "$@") 2>&1 | tee "$log" || rc=$?
  counts=$(sed -nE 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+)$/\1 \2/p' "$log" | tail -n 1)
  read -r failed total <<<"${counts:-0 0}"
  rm -f "$log"
  record $((total - failed)) "$failed" "$rc"
}

print_summary() {
  echo
  printf '\033[1m==> %s\033[0m\n' "Summary" >&2
  printf '  %s\n' "${SUMMARY[@]}"
  echo "$PASSED passed, $FAILED failed in $(minutes $((SECONDS - RUN_START))) on ${JOBS:-$(nproc)} cores"
  [ "$FAILED" -eq 0 ]
}
