#!/usr/bin/env bash
# A switch refused because another program holds the name of the switch
# lock leaves the same error event in the Application log whoever asked for
# it: `vsflipcmd set`, text and JSON, and the dialog's OK. Wine stores no
# event, so they are watched through its +eventlog channel while the
# end-to-end case of that refusal runs (it drives both programs).
# Usage: refusal_event_trace.sh E2E_TESTS_EXE
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
TESTS=$1

vsflip_use_prefix test
TRACE=$(mktemp)
trap 'vsflip_stop_wineserver; rm -f "$TRACE"' EXIT

WINEDEBUG=+eventlog "$VSFLIP_WINE" "$TESTS" --gtest_filter='ConcurrentSwitch.NameHeldByAnotherProgramNothingChanges' 2>&1 |
  grep -aE ':(trace|warn|err):eventlog:ReportEventW |^\[  (PASSED|FAILED)  \]' >"$TRACE" || true

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
grep -q '^\[  PASSED  \]' "$TRACE" || fail "the refusal case did not pass under the trace"
events=$(grep -aE 'eventlog:ReportEventW' "$TRACE" | sed -E 's/^([0-9a-f]+:)?(trace|warn|err):eventlog:ReportEventW L"(.*)$/\2 \3/' || true)
echo "$events"
expected='err Telvio was not switched to NTSC: The switch lock could not be opened (Windows error 5): another program holds the name of the switch lock'
# set, set --json and the dialog's OK: three refusals, three events alike.
[ "$(grep -c . <<<"$events")" = 3 ] || fail "expected 3 events (set, set --json, the dialog), got: ${events:-none}"
while read -r event; do
  [[ "$event" == "$expected"* ]] || fail "expected an error event starting '$expected', got: $event"
done <<<"$events"
[ "$failures" -eq 0 ] || exit 1
echo "passed"
