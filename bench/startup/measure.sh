#!/usr/bin/env bash
# Prints how long Velorin takes from its start to its first painted window with
# a simulated PX-10 plugged in, next to a bare Qt dialog started the same way,
# and how long a plugged-in PX-10 takes to become six labels: decoded in the
# window (timed inside the process) and on screen (timed by grabbing it).
# Everything runs on a private Xvfb display and a private pxsim.
# The programs take turns, start by start, so that a change in the machine's
# load meets them alike and the ratios hold even where the times do not.
# Usage: measure.sh BIN_DIR [RUNS] [OTHER_BIN_DIR]
#        (BIN_DIR: Velorin, Dovrane.dll, pxsim, bare_dialog, paint_probe and
#        plug_to_labels; build the targets Velorin bare_dialog paint_probe
#        plug_to_labels. OTHER_BIN_DIR: the Velorin and Dovrane.dll of another
#        build, say the one before a change, timed in the same turns.)
set -euo pipefail

bin=${1:?usage: measure.sh BIN_DIR [RUNS] [OTHER_BIN_DIR]}
runs=${2:-10}
other=${3:-}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
# shellcheck source=SCRIPTDIR/../summary.sh
source "$(dirname "${BASH_SOURCE[0]}")/../summary.sh"
private_session
start_xvfb 800x600x24 /dev/null
export QT_QPA_PLATFORM=xcb
start_pxsim "$bin" /dev/null

# The programs timed from start to the settled first picture, by name.
names=("Bare Qt dialog" "Bare Qt dialog with a line of text" "Velorin with a PX-10")
commands=("$bin/bare_dialog" "$bin/bare_dialog --text" "$bin/Velorin")
if [[ -n $other ]]; then
    names+=("Velorin with a PX-10, the other build")
    commands+=("$other/Velorin")
fi

# Each program in turn, RUNS turns; "INDEX MS" lines into $tmp/launches.
time_launches() {
    local r i command
    for ((r = 0; r < runs; r++)); do
        for i in "${!commands[@]}"; do
            read -ra command <<<"${commands[i]}"
            "$bin/paint_probe" launch -- "${command[@]}" 2>/dev/null | awk -v i="$i" '$2 ~ /^[0-9]+$/ { print i, $2 }'
            sleep 0.3
        done
    done >"$tmp/launches"
}


# The resident set of the program's own process two seconds after its window
# appeared, its peak, and its proportional share (PSS) of the pages it maps.
memory() {
    local title=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    retry 200 xdotool search --onlyvisible --name "^$title\$"
    sleep 2
    local rss hwm pss
    rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    hwm=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    pss=$(awk '/^Pss:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/smaps_rollup")
    echo "RSS $rss MiB (peak $hwm MiB), PSS $pss MiB"
    echo "$rss" >"$tmp/rss"
    cp "/proc/$pid/smaps" "$tmp/smaps"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

"$bin/pxsim" plug px10 >/dev/null
[[ -n $other ]] && echo "The other build: $other"
print_launches 60 1 2 "to the dialog with text"
printf '%-60s %s\n' "Bare Qt dialog with a line of text, memory once shown:" \
    "$(memory "Bare dialog" "$bin/bare_dialog" --text)"
bare_rss=$(cat "$tmp/rss")
cp "$tmp/smaps" "$tmp/smaps.bare"
velorins=("$bin")
[[ -n $other ]] && velorins+=("$other")
for dir in "${velorins[@]}"; do
    shown=$(memory "Velorin v1.0 Beta" "$dir/Velorin")
    label="Velorin with a PX-10"
    [[ $dir == "$other" ]] && label+=", the other build"
    printf '%-60s %s\n' "$label, memory once shown:" \
        "$shown, $(awk -v a="$(cat "$tmp/rss")" -v b="$bare_rss" 'BEGIN { printf "%.2f", a / b }') x the dialog's RSS"
    echo "Where its resident memory differs from the dialog's:"
    python3 "$(dirname "${BASH_SOURCE[0]}")/../memory_by_mapping.py" "$tmp/smaps.bare" "$tmp/smaps"
done
"$bin/pxsim" unplug all >/dev/null

# Velorin runs with no remote; each plug is timed until the labels are on screen.
"$bin/Velorin" >/dev/null 2>&1 &
velorin=$!
pids+=("$velorin")
retry 200 xdotool search --onlyvisible --name '^Velorin v1\.0 Beta$'
sleep 1
latencies=$(for ((r = 0; r < runs; r++)); do
    "$bin/paint_probe" trigger -- "$bin/pxsim" plug px10 2>/dev/null | awk '$2 ~ /^[0-9]+$/ { print $2 }'
    "$bin/pxsim" unplug all >/dev/null
    sleep 0.7
done)
echo "Velorin, pxsim plug to the six labels on screen:            $(summary <<<"$latencies")"
kill "$velorin" 2>/dev/null || true
wait "$velorin" 2>/dev/null || true

# The same plug, timed inside a process that runs the real window: no screen
# sampling, so this is the program's own latency (plus the pxsim client's start).
"$bin/pxsim" unplug all >/dev/null
"$bin/plug_to_labels" "$bin/pxsim" "$runs" 2>/dev/null | sed 's/^/Velorin, /'
