#!/usr/bin/env bash
# Prints how long `velorinctl set 2 F5 --all` takes against a private pxsim
# with one remote and with twenty (ten of each model, the most one listing
# holds), and the time per remote: the whole run divided by the remotes, and
# the cost of each remote past the first ((t20 - t1) / 19). Every run reads,
# stores and reads back each remote's keys.
# Usage: measure_all.sh BIN_DIR [RUNS]   (BIN_DIR: velorinctl and pxsim)
set -euo pipefail

bin=${1:?usage: measure_all.sh BIN_DIR [RUNS]}
runs=${2:-100}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
require_tools hyperfine
private_session
start_pxsim "$bin" /dev/null
set_all="$bin/velorinctl set 2 F5 --all"

# min, median and max in ms of the one command in hyperfine's JSON.
timing() {
    python3 -c 'import json, statistics, sys
t = json.load(open(sys.argv[1]))["results"][0]["times"]
print("%.2f %.2f %.2f" % (min(t) * 1000, statistics.median(t) * 1000, max(t) * 1000))' "$1"
}
measure() {  # REMOTES
    hyperfine -N --style none --warmup 5 --runs "$runs" --export-json "$tmp/run.json" "$set_all" >/dev/null 2>&1
    "$bin/velorinctl" set 2 F5 --all >"$tmp/lines"
    [[ $(wc -l <"$tmp/lines") == "$1" ]] || { echo "expected $1 lines:" >&2; cat "$tmp/lines" >&2; exit 1; }
    ! grep -qv 'stored, verified$' "$tmp/lines" || { echo "a remote was not stored:" >&2; cat "$tmp/lines" >&2; exit 1; }
    timing "$tmp/run.json"
}

"$bin/pxsim" plug px10 >/dev/null
read -r min1 med1 max1 < <(measure 1)
for ((i = 0; i < 9; i++)); do "$bin/pxsim" plug px20 >/dev/null; "$bin/pxsim" plug px10 >/dev/null; done
"$bin/pxsim" plug px20 >/dev/null
read -r min20 med20 max20 < <(measure 20)

awk -v a="$min1" -v b="$med1" -v c="$max1" -v d="$min20" -v e="$med20" -v f="$max20" -v runs="$runs" 'BEGIN {
    printf "%d runs each: min, median, max of the whole run\n", runs
    printf " 1 remote:  %8.2f %8.2f %8.2f ms; per remote %.2f ms\n", a, b, c, b
    printf "20 remotes: %8.2f %8.2f %8.2f ms; per remote %.2f ms\n", d, e, f, e / 20
    printf "each remote past the first (median): %.2f ms\n", (e - b) / 19
}'
