# What the scripts that watch the programs through Wine's debug channels
# share: the count of failed checks, the events of a +eventlog trace, and one
# end-to-end case run under a channel in the shared test prefix. Source it
# after wine-env.sh; end with report_checks.

FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }

report_checks() {
  if [ "$FAILURES" -eq 0 ]; then echo "all checks passed"; else echo "$FAILURES check(s) failed" >&2; fi
  [ "$FAILURES" -eq 0 ]
}

# The events of a trace with +eventlog, one line each: LEVEL TEXT, the level
# as Wine's channel gives it (trace: information, warn: warning, err: error).
# Wine cuts a long text short.
traced_events() {  # trace
  { grep -aE ':(trace|warn|err):eventlog:ReportEventW ' "$1" || true; } |
    sed -E 's/^([0-9a-f]+:)?(trace|warn|err):eventlog:ReportEventW L"(.*)$/\2 \3/'
}

# Runs the end-to-end cases of FILTER in the test prefix with WINEDEBUG set
# to CHANNELS and keeps in TRACE (a file removed when the script ends) the
# lines that match PATTERN and gtest's verdict; a case that did not pass is
# a failed check. The whole trace can be large: only those lines are kept.
trace_case() {  # e2e-tests-exe channels filter pattern
  vsflip_use_prefix test
  TRACE=$(mktemp)
  trap 'vsflip_stop_wineserver; rm -f "$TRACE"' EXIT
  WINEDEBUG=$2 "$VSFLIP_WINE" "$1" --gtest_filter="$3" 2>&1 |
    grep -aE "$4|^\[  (PASSED|FAILED)  \]" >"$TRACE" || true
  grep -q '^\[  PASSED  \]' "$TRACE" || fail "$3 did not pass under the trace"
}
