#!/usr/bin/env bash
# Prints how long Velorin takes from its start to its first painted window with
# a simulated PX-10 plugged in, next to a bare Qt dialog started the same way,
# and how long a plugged-in PX-10 takes to become six labels: decoded in the
# window (timed inside the process) and on screen (timed by grabbing it).
# Everything runs on a private Xvfb display and a private pxsim.
# Usage: measure.sh BIN_DIR [RUNS]   (BIN_DIR: Velorin, Dovrane.dll, pxsim, bare_dialog,
#        paint_probe and plug_to_labels; build the targets Velorin bare_dialog
#        paint_probe plug_to_labels)
set -euo pipefail

bin=${1:?usage: measure.sh BIN_DIR [RUNS]}
runs=${2:-10}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
# shellcheck source=SCRIPTDIR/../summary.sh
source "$(dirname "${BASH_SOURCE[0]}")/../summary.sh"
private_session
start_xvfb 800x600x24 /dev/null
export QT_QPA_PLATFORM=xcb
start_pxsim "$bin" /dev/null

# Times from start to the settled first picture, RUNS times.
time_launch() {
    for ((r = 0; r < runs; r++)); do
        "$bin/paint_probe" launch -- "$@" 2>/dev/null | awk '$2 ~ /^[0-9]+$/ { print $2 }'
        sleep 0.3
    done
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
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

"$bin/pxsim" plug px10 >/dev/null
echo "Bare Qt dialog, start to first painted window:              $(time_launch "$bin/bare_dialog" | summary)"
echo "Bare Qt dialog with a line of text, start to first painted:  $(time_launch "$bin/bare_dialog" --text | summary)"
echo "Velorin with a PX-10, start to first painted window:        $(time_launch "$bin/Velorin" | summary)"
echo "Bare Qt dialog with a line of text, memory once shown:      $(memory "Bare dialog" "$bin/bare_dialog" --text)"
echo "Velorin with a PX-10, memory once shown:                    $(memory "Velorin v1.0 Beta" "$bin/Velorin")"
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
