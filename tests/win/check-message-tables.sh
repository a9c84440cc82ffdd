#!/usr/bin/env bash
# Fails when a built program lacks the event messages Event Viewer shows:
# the IDs 1000, 1001 and 1002 (information, warning, error), each with the
# text "%1%0", the event's one string whole. Read from the files themselves
# with windres, so the shipped 32-bit build is checked on this host too.
set -euo pipefail
windres=$1; shift
status=0
for file in "$@"; do
  # windres writes each message of a table as "MessageId = 0x..." with its text on the next line.
  messages=$("$windres" -i "$file" -O rc | awk '/^ *MessageId = / { id = $3; next } id != "" { sub(/^ */, ""); print id, $0; id = "" }')
  expected=$'0x3e8 %1%0\\n\\000\n0x3e9 %1%0\\n\\000\n0x3ea %1%0\\n\\000'
  if [ "$messages" != "$expected" ]; then
    echo "$file: expected the event messages"$'\n'"$expected"$'\n'"found"$'\n'"${messages:-none}"
    status=1
  else
    echo "$(basename "$file"): event messages 1000, 1001, 1002"
  fi
done
exit $status
