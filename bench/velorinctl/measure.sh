#!/usr/bin/env bash
# Prints how long `velorinctl show` takes against a private pxsim with one
# PX-10, next to `pxsim keys ID` (one process start and one round trip to
# pxsim: the floor for any command that reads the remote), and the ratio.
# The two commands take turns: each round runs hyperfine on both, in swapped
# order every other round, so that a machine whose load changes favours
# neither. Prints each round's medians, then the median of the rounds'.
# Usage: measure.sh BIN_DIR [ROUNDS] [RUNS]   (BIN_DIR: velorinctl and pxsim)
set -euo pipefail

bin=${1:?usage: measure.sh BIN_DIR [ROUNDS] [RUNS]}
rounds=${2:-6}
runs=${3:-200}
command -v hyperfine >/dev/null || { echo "measure.sh: needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
private_session
start_pxsim "$bin" /dev/null
id=$("$bin/pxsim" plug px10)
floor="$bin/pxsim keys $id"
show="$bin/velorinctl show"

# The median in ms of one command in hyperfine's CSV (command,mean,stddev,median,...).
median_of() { awk -F, -v c="$2" 'NR > 1 && $1 == c { printf "%.2f", $4 * 1000 }' "$1"; }

for ((r = 1; r <= rounds; r++)); do
    order=("$floor" "$show")
    ((r % 2 == 0)) && order=("$show" "$floor")
    hyperfine -N --style none --warmup 10 --runs "$runs" --export-csv "$tmp/round.csv" "${order[@]}" >/dev/null 2>&1
    echo "$(median_of "$tmp/round.csv" "$floor") $(median_of "$tmp/round.csv" "$show")"
done | awk '{ f[NR] = $1; s[NR] = $2; printf "round %d: pxsim keys %s ms, velorinctl show %s ms (%.2f times)\n", NR, $1, $2, $2 / $1 }
    function median(a, n,   i, j, t) {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { mf = median(f, NR); ms = median(s, NR)
          printf "median of %d rounds: pxsim keys %.2f ms, velorinctl show %.2f ms, %.2f times\n", NR, mf, ms, ms / mf }'
