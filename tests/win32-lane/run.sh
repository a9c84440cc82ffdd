#!/usr/bin/env bash
# The 32-bit lane: the shipped program, as the release zip holds it, run end
# to end by the i686 test programs inside an emulated amd64 Debian machine
# (this host's kernel runs no 32-bit code), once with 32-bit Wine and once
# under WoW64 in a 64-bit prefix, as on 64-bit Windows.
#
# Makes the machine first when its recipe changed (build-image.sh), boots it
# once from an unchanged snapshot, and reports each step and how long each
# part took. On a failure the guest's console, the job's log and a picture
# of the screen at each failed step stay in RESULTS.
# The shipped files come from the release zip of WIN32_BUILD_DIR, the test
# programs from WIN32_TESTS_DIR (preset win32-tests).
#   run.sh WIN32_BUILD_DIR WIN32_TESTS_DIR CACHE RESULTS
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
mkdir -p "$3" "$4"
build=$(cd "$1" && pwd) tests=$(cd "$2" && pwd) cache=$(cd "$3" && pwd) results=$(cd "$4" && pwd)
# Each step in the machine has its bound (a few minutes on an idle host; a
# busy one makes it several times slower); the machine itself is stopped as
# hung only once it has written nothing for longer than a step may take.
STEP_BOUND=${VSFLIP_LANE_STEP_BOUND_SECONDS:-1200}
SILENCE_BOUND=$((STEP_BOUND + 300))

times=()
timed() {  # label command...
  local label=$1 start=$SECONDS rc=0
  shift
  "$@" || rc=$?
  times+=("$(printf '%-34s %5d s' "$label" $((SECONDS - start)))")
  return "$rc"
}
report_times() { printf '  %s\n' "${times[@]}"; }

rm -rf "${results:?}"/*
share=$results/share
mkdir -p "$share/bin" "$share/src/tools/demo" "$share/src/tests/e2e" "$share/src/tests/win32-lane"

timed "emulated machine" "$HERE/build-image.sh" "$cache" >"$results/machine" ||
  { report_times; echo "win32 lane: FAILED making the emulated machine" >&2; exit 1; }
image=$(tail -n 1 "$results/machine")

# The shipped files, taken from the release zip itself, and the MSI.
pack() {
  local package=$results/package
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)} \
    "$ROOT/packaging/make-release-zip.sh" "$build" "$package" >"$results/package.log" 2>&1 &&
    rm -rf "$package"/vsflip-*-win32 "$package/unpacked" && mkdir "$package/unpacked" &&
    (cd "$package/unpacked" && cmake -E tar xf "$package"/vsflip-*-win32.zip) &&
    cp "$package"/unpacked/{vsflip.exe,vsflipR.dll,vsflipcmd.exe} "$package"/vsflip-*-x86.msi "$share/bin/"
}
timed "release zip and MSI" pack || { report_times; echo "win32 lane: FAILED packing the release" >&2; exit 1; }
for file in vsflip_e2e_tests.exe uidriver.exe suiteserver.dll suiteserverpart.dll vsflip_icon_probe.dll; do
  cp "$tests/$file" "$share/bin/"
done
cp -r "$ROOT/tools/wine" "$share/src/tools/"
cp "$ROOT"/tests/e2e/{faults.sh,restart_request.sh,restart_trace.sh} "$share/src/tests/e2e/"
cp "$HERE/wow64-registry-view.sh" "$HERE/msi-install.sh" "$HERE/lane-step.sh" "$share/src/tests/win32-lane/"
# The demo's suite, on which the installed console program runs.
cp "$ROOT"/tools/demo/{sample-suite.sh,sample-suite.reg,suite-server.reg} "$share/src/tools/demo/"
{ echo "export VSFLIP_LANE_STEP_BOUND_SECONDS=$STEP_BOUND"; cat "$HERE/lane-job"; } >"$share/job"

rc=0
timed "boot, steps, power-off" "$HERE/boot-guest.sh" "$image" "$share" "$SILENCE_BOUND" || rc=$?
cp "$share/console.log" "$share/job.log" "$results/" 2>/dev/null || true
for picture in "$share"/failed-*.xwd "$share"/screens/*.bmp; do
  [ -e "$picture" ] || continue
  convert "$picture" "$results/$(basename "${picture%.*}").png" 2>/dev/null || cp "$picture" "$results/"
done

grep -E '^(step |booted )' "$results/job.log" 2>/dev/null | sed 's/^/  /' || true
echo "  times:"
report_times
case $rc in
  0) echo "win32 lane: passed"; exit 0 ;;
  124) echo "win32 lane: FAILED: the machine wrote nothing for $SILENCE_BOUND s and was stopped (console: $results/console.log)" ;;
  125) echo "win32 lane: FAILED: the job did not run (console: $results/console.log)" ;;
  *) echo "win32 lane: FAILED in step(s): $(sed -nE 's/^step ([^:]+): FAILED.*/\1/p' "$results/job.log" | xargs)"
     echo "  the job's whole log, the guest's console and pictures of the screen: $results" ;;
esac
# The job's own output tells what went wrong in a step.
[ ! -f "$results/job.log" ] || tail -n 80 "$results/job.log" | sed 's/^/  | /'
exit 1
