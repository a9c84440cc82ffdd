#!/usr/bin/env bash
# Prints the file version of a Windows program or DLL as Windows Installer
# reads it: the fixed part of its version record (VS_FIXEDFILEINFO's
# dwFileVersionMS and LS, after its signature), as a.b.c.d.
#   file-version.sh FILE
set -euo pipefail
offset=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$1" | head -n 1 | cut -d: -f1)
[ -n "$offset" ] || { echo "file-version: $1 has no version record" >&2; exit 1; }
read -r ms ls < <(od -An --endian=little -tu4 -j $((offset + 8)) -N8 "$1")
echo "$((ms >> 16)).$((ms & 65535)).$((ls >> 16)).$((ls & 65535))"
