#!/usr/bin/env bash
# Fails for a PE file whose COFF header carries a time other than EXPECTED:
# the link leaves it 0 (--no-insert-timestamp) and strip writes
# SOURCE_DATE_EPOCH, the commit's time, so the time of a build never shows.
#   check-no-link-time.sh EXPECTED FILE...
set -euo pipefail
expected=$1
shift
status=0
for file in "$@"; do
  # The PE header's offset is at 0x3c; the time follows "PE\0\0" and two
  # 16-bit fields.
  pe=$(od --endian=little -A n -t u4 -j 60 -N 4 "$file" | tr -d ' ')
  signature=$(od -A n -t x1 -j "$pe" -N 4 "$file" | tr -d ' ')
  stamp=$(od --endian=little -A n -t u4 -j $((pe + 8)) -N 4 "$file" | tr -d ' ')
  if [ "$signature" != 50450000 ]; then
    echo "$file: not a PE file"; status=1
  elif [ "$stamp" != "$expected" ]; then
    echo "$file: $(date -u -d "@$stamp") in its header, not $(date -u -d "@$expected")"; status=1
  fi
done
exit $status
