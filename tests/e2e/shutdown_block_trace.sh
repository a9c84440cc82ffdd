#!/usr/bin/env bash
# While the dialog's switch runs, Windows is told why logging off or shutting
# down has to wait: ShutdownBlockReasonCreate with the dialog's window and a
# text, ShutdownBlockReasonDestroy for the same window once the switch has
# ended. Wine implements neither call (both are stubs there), so they are
# watched through its relay trace of the dialog-busy case, which holds a setup
# file through each of its two switches; the refusal of WM_QUERYENDSESSION
# itself is checked by the case.
# Usage: shutdown_block_trace.sh E2E_TESTS_EXE
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../../tools/wine/wine-env.sh"
source "$HERE/case_trace.sh"

trace_case "$1" +relay 'DialogBusy.AnswersWhileASetupFileIsHeldAndCannotBeClosed' \
  '^[0-9a-f]+:Call user32\.ShutdownBlockReason(Create|Destroy)\('
# Each switch, in order: the window's Create with a text, then its Destroy.
pairs=$(sed -E 's/^[0-9a-f]+:Call user32\.//; s/^ShutdownBlockReasonCreate\(([0-9a-f]+),[0-9a-f]+ L"(.+)"\).*/create \1 \2/;
                 s/^ShutdownBlockReasonDestroy\(([0-9a-f]+)\).*/destroy \1/' "$TRACE" | grep -E '^(create|destroy) ' || true)
echo "$pairs"
switches=0 open_window=
while read -r kind window _; do
  case $kind in
    create)
      [ -z "$open_window" ] || fail "a second reason before the first was withdrawn"
      open_window=$window ;;
    destroy)
      [ "$window" = "$open_window" ] || fail "withdrawn for window $window, given for '${open_window}'"
      open_window=
      switches=$((switches + 1)) ;;
  esac
done <<<"$pairs"
[ -z "$open_window" ] || fail "the reason given for window $open_window was never withdrawn"
[ "$switches" -eq 2 ] || fail "$switches reasons given and withdrawn; the case switches once in each of its two rows"
report_checks
