#!/usr/bin/env bash
# Runs a command under a Unix locale of its own. Wine takes the ANSI code
# page from the locale's character type (LC_CTYPE) and the user's display
# language, the one resources are chosen by, from its messages (LC_MESSAGES),
# so this is how a test puts the program on a Japanese or a German Windows,
# or shows Japanese on an English one. The locales are compiled into LOCALES
# once (the host needs none installed) and chosen for this process alone.
# Needs the locale sources (Debian's "locales" package).
#   run-in-locale.sh LOCALES NAME COMMAND...            (NAME: ja_JP, de_DE, ...)
#   run-in-locale.sh LOCALES SYSTEM/DISPLAY COMMAND...  (en_US/ja_JP: an English
#                                                        system, Japanese display)
set -euo pipefail
locales=$1 system=${2%%/*} display=${2#*/}
shift 2
for name in "$system" "$display"; do
  compiled="$locales/$name.UTF-8"
  if [ ! -f "$compiled/LC_CTYPE" ]; then
    mkdir -p "$locales"
    # Another run may compile the same locale at the same time: its result serves too.
    localedef -i "$name" -f UTF-8 "$compiled" || [ -f "$compiled/LC_CTYPE" ]
  fi
done
if [ "$system" = "$display" ]; then
  # LC_ALL, because a set LC_ALL beats LANG and every LC_ variable.
  exec env LOCPATH="$locales" LC_ALL="$system.UTF-8" "$@"
fi
# Every category but the messages from the system's locale: no LC_ variable
# of the caller may stay set and override it.
unset_categories=()
for variable in $(compgen -e | grep '^LC_' || true); do unset_categories+=(-u "$variable"); done
exec env "${unset_categories[@]}" LOCPATH="$locales" LANG="$system.UTF-8" LC_MESSAGES="$display.UTF-8" "$@"
