#!/usr/bin/env bash
# velorinctl stays English for the scripts that read it, under any locale: its
# own words, and (on Linux, where it does not take the locale) the system's
# reason too, so that a line never mixes two languages. Run under
# tests/support/with_locale.sh de_DE.UTF-8.
# Usage: english_under_german_locale.sh VELORINCTL
set -uo pipefail
velorinctl=${1:?usage: english_under_german_locale.sh VELORINCTL}
missing=/nonexistent-velorin-folder/profile.json
output=$(DOVRANE_SIM=/nonexistent-velorin-folder/pxsim.sock "$velorinctl" import "$missing" 2>&1)
status=$?
expected="velorinctl: cannot read $missing: No such file or directory"
if [[ $status != 6 || $output != "$expected" ]]; then
  echo "FAIL: under LANG=$LANG velorinctl said '$output' (status $status), not '$expected' (6)" >&2
  exit 1
fi
echo "PASS"
