# msiexec under Wine as an engine's command line runs it, for the MSI's
# install checks (check-release-msi-install.sh here, and the 32-bit lane's
# msi-install.sh): through cmd, so that its whole exit code is read (the Unix
# exit code of `wine` keeps only the low byte: 1603 comes back as 67), quiet,
# without a restart, with a verbose log. Source it after
# tools/wine/wine-env.sh with the prefix chosen, then call msiexec_in once.

# Lays the runner and the log out in DIR, a scratch folder of the caller's.
msiexec_in() {  # dir
  MSIEXEC_DIR=$1
  printf '@start "" /wait msiexec %%*\r\n@echo msiexec exit code %%ERRORLEVEL%%\r\n' >"$MSIEXEC_DIR/msiexec.cmd"
  MSIEXEC_WINDIR=$(vsflip_winpath "$MSIEXEC_DIR")
  [ -n "$MSIEXEC_WINDIR" ] || { echo "msiexec: no Windows path for $MSIEXEC_DIR"; return 1; }
}

# Runs msiexec with the arguments given. Unless it ends with the code
# expected, prints the end of its log and of what Wine said, then
# "LABEL: msiexec ARGUMENTS ended with CODE, not EXPECTED", and fails.
msiexec_expect() {  # label expected-code arguments...
  local label=$1 want=$2 got=
  shift 2
  rm -f "$MSIEXEC_DIR/msiexec.log"
  got=$("$VSFLIP_WINE" cmd /c "$MSIEXEC_WINDIR\\msiexec.cmd" "$@" /qn /norestart /l*v "$MSIEXEC_WINDIR\\msiexec.log" \
    2>"$MSIEXEC_DIR/wine.log" | tr -d '\r' | sed -n 's/^msiexec exit code //p') || true
  [ "$got" != "$want" ] || return 0
  tail -n 30 "$MSIEXEC_DIR/msiexec.log" 2>/dev/null
  tail -n 10 "$MSIEXEC_DIR/wine.log"
  echo "$label: msiexec $* ended with '${got:-no code}', not $want"
  return 1
}
