#!/usr/bin/env bash
# Runs a command under a Unix locale of its own. Wine takes the ANSI code
# page and the user's language from the locale of the process it runs in, so
# this is how a test puts the program on a Japanese or a German Windows. The
# locale is compiled into LOCALES once (the host needs none installed) and
# chosen for this process alone. Needs the locale sources (Debian's
# "locales" package).
#   run-in-locale.sh LOCALES NAME COMMAND...      (NAME: ja_JP, de_DE, ...)
set -euo pipefail
locales=$1 name=$2
shift 2
compiled="$locales/$name.UTF-8"
if [ ! -f "$compiled/LC_CTYPE" ]; then
  mkdir -p "$locales"
  # Another run may compile the same locale at the same time: its result serves too.
  localedef -i "$name" -f UTF-8 "$compiled" || [ -f "$compiled/LC_CTYPE" ]
fi
# LC_ALL, because a set LC_ALL beats LANG and every LC_ variable.
exec env LOCPATH="$locales" LC_ALL="$name.UTF-8" "$@"
