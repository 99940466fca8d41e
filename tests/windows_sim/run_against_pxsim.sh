#!/usr/bin/env bash
# Runs a Windows test program under wine against a native pxsim of its own:
# pxsim serves on a socket in a fresh folder and on a free loopback TCP port,
# which DOVRANE_SIM names for the program. pxsim is stopped afterwards.
# Usage: run_against_pxsim.sh PXSIM WINE_RUN PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
pxsim=$1 wine_run=$2
shift 2

dir=$(mktemp -d "${TMPDIR:-/tmp}/velorin-winsim.XXXXXX") || exit 125
server=
cleanup() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkfifo "$dir/out"
"$pxsim" --socket "$dir/pxsim.sock" serve --tcp 0 >"$dir/out" 2>&1 &
server=$!
# The first line names the port: "pxsim: serving on PATH and tcp:127.0.0.1:PORT".
exec 3<"$dir/out"
if ! read -r -t 10 first <&3; then
  echo "pxsim did not start" >&2
  exit 1
fi
# Keep taking pxsim's output in, so that it never blocks on a full pipe.
cat <&3 >&2 &
endpoint=${first##* and }
if [[ $endpoint != tcp:127.0.0.1:* ]]; then
  echo "pxsim said: $first" >&2
  exit 1
fi
DOVRANE_SIM=$endpoint "$wine_run" "$@"
