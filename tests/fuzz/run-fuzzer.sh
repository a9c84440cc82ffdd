#!/usr/bin/env bash
# Runs one fuzz target for a bounded time (VSFLIP_FUZZ_SECONDS, default 20).
# The seed corpus in the repository is only read: what the fuzzer finds goes
# to a corpus in the build folder, kept from run to run, and an input that
# breaks a check is kept beside it under crashes/ for replaying:
#   FUZZER crashes/crash-...
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3
seconds=${VSFLIP_FUZZ_SECONDS:-20}
mkdir -p "$work/corpus" "$work/crashes"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds"
