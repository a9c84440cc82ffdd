#!/usr/bin/env bash
# Runs a command under Wine's ANSI code page 932: Wine takes the code page
# from the Unix locale, so a Japanese locale is compiled into LOCALES (once)
# and chosen for this process alone. Needs the ja_JP locale sources
# (Debian's "locales" package).
#   run-in-code-page-932.sh LOCALES COMMAND...
set -euo pipefail
locales=$1; shift
if [ ! -f "$locales/ja_JP.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$locales"
  localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" || [ -f "$locales/ja_JP.UTF-8/LC_CTYPE" ]
fi
LOCPATH=$locales LC_ALL=ja_JP.UTF-8 exec "$@"
