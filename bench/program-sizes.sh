#!/usr/bin/env bash
# Prints the size of each shipped program as the release zip holds it
# (stripped) against its target. Not a test: it fails nothing.
#   program-sizes.sh WIN32_BUILD_DIR STRIP
set -euo pipefail
build=$1 strip=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%-14s %12s %22s\n' program stripped target
for entry in vsflip.exe:200 vsflipcmd.exe:250; do
  program=${entry%%:*} target_kb=${entry#*:}
  "$strip" -o "$scratch/$program" "$build/$program"
  bytes=$(stat -c %s "$scratch/$program")
  target=$((target_kb * 1024))
  verdict=within
  [ "$bytes" -le "$target" ] || verdict="OVER by $((bytes - target))"
  printf '%-14s %12s %22s  %s\n' "$program" "$bytes B" \
    "$target_kb KB ($target B)" "$verdict"
done
