#!/usr/bin/env bash
# The guest sees the host folders a job uses under /tmp (whose guest copy is
# fresh) at their own paths: a build folder outside the checkout, named only
# by a RIG_* variable, and the run folder, writable there. One boot, no remotes.
# Usage: keeps-host-folders.sh [boot options...]   (e.g. --kernel DIR)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d /tmp/rig-build.XXXXXX)
run=$(mktemp -d /tmp/rig-run.XXXXXX)/run
trap 'rm -rf "$build" "${run%/run}"' EXIT

# The "build folder": a program there that the job runs by its path, which
# writes through the run folder's host path and reads it back at /run/rig.
mkdir -p "$build/bin"
cat >"$build/bin/probe" <<'PROBE'
#!/bin/bash
set -eu
echo "written at $1" >"$1/from-host-path"
[[ $(cat /run/rig/from-host-path) == "written at $1" ]]
echo "probe: ran from $0"
PROBE
chmod +x "$build/bin/probe"

export RIG_PROBE=$build/bin/probe
"$here/boot" --quiet --timeout 240 "$@" --run-dir "$run" -- /bin/bash -c '"$RIG_PROBE" "$1"' probe "$run"
status=$?
if ((status != 0)); then
  echo "FAIL: the job in the guest exited with $status (build folder $build, run folder $run)"
  exit 1
fi
[[ $(cat "$run/from-host-path" 2>/dev/null) == "written at $run" ]] ||
  { echo "FAIL: the file the job wrote at $run is not in the run folder"; exit 1; }
echo "ok: $build and $run were visible in the guest"
