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
source "$HERE/case_trace.sh"

trace_case "$1" +eventlog 'ConcurrentSwitch.NameHeldByAnotherProgramNothingChanges' 'eventlog:ReportEventW '
events=$(traced_events "$TRACE")
echo "$events"
expected='err Telvio was not switched to NTSC: The switch lock could not be opened (Windows error 5): another program holds the name of the switch lock'
# set, set --json and the dialog's OK: three refusals, three events alike.
[ "$(grep -c . <<<"$events")" = 3 ] || fail "expected 3 events (set, set --json, the dialog), got: ${events:-none}"
while read -r event; do
  [[ "$event" == "$expected"* ]] || fail "expected an error event starting '$expected', got: $event"
done <<<"$events"
report_checks
