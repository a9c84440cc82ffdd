#!/usr/bin/env bash
# Holds the third-party notices against the link maps of the shipped
# programs: every library and start-up object the linker took from the
# compiler's runtime is named in the notices, and the notices name nothing
# the programs do not link. A new library linked into a program therefore
# stops the release until the notices name it with its licence. The check
# then proves itself: the notices with one name taken out must be refused.
#   check-notices.sh NOTICES MAP...
# Run in the build folder: what lies in it is the project's own.
set -euo pipefail
notices=$1
shift
build=$(pwd)

# The archives and objects of the compiler's runtime the linker took, by file
# name: each archive that gave a member, each object loaded whole.
linked() {
  local map
  for map in "$@"; do
    [ -s "$map" ] || { echo "no link map $map: the shipped programs are linked with -Wl,-Map (cmake/shipped-program.cmake)" >&2; return 1; }
    {
      sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" | grep -oE '^/[^ (]+\.a\(' | sed 's/($//'
      grep -oE '^LOAD /[^ ]+\.o$' "$map" | cut -d' ' -f2
    } | grep -v "^$build/" || true
  done | sed 's#.*/##' | sort -u
}

named() {  # notices
  grep -oE '\b(lib[A-Za-z0-9_+-]*\.a|crt[A-Za-z0-9_]*\.o)\b' "$1" | sort -u
}

# Prints what is linked and not named, and what is named and not linked.
differences() {  # linked-list named-list
  comm -23 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | sed 's/^/linked but not named in the notices: /'
  comm -13 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | sed 's/^/named in the notices but not linked: /'
}

runtime=$(linked "$@")
[ -n "$runtime" ] || { echo "the link maps name nothing of the compiler's runtime: not maps of the shipped programs?"; exit 1; }
listed=$(named "$notices")
report=$(differences "$runtime" "$listed")
if [ -n "$report" ]; then
  printf '%s\n' "$report"
  echo "name each part with its licence in $(basename "$notices"), as its Debian package's copyright file states it"
  exit 1
fi

# The check refuses notices that leave out one part the programs link.
left_out=$(head -n 1 <<<"$runtime")
[ -n "$(differences "$runtime" "$(grep -vxF "$left_out" <<<"$listed")")" ] ||
  { echo "the check passes notices that leave out $left_out"; exit 1; }
echo "$(basename "$notices") names all that the programs link of the runtime: $(echo $runtime)"
