#!/usr/bin/env bash
# Prints how long Velorin.exe takes under wine from its start to its first
# painted window with a simulated PX-10 plugged in, and how much memory its
# process holds once the window is up, next to bare_dialog_win.exe (a bare
# 600 x 400 Win32 window with a line of text) started the same way.
# Everything runs in a private wine prefix (scripts/lib/wine-run), on a
# private Xvfb display, with a private pxsim reached over loopback TCP (started
# as the Windows tests start theirs). The prefix is made and its wineserver
# kept running before the first run, so the figures are warm starts, as on a
# Windows machine that is already up.
# The programs take turns, start by start; with OTHER_WIN_BIN_DIR, the
# Velorin.exe of another build (say the one before a change) takes its turn too.
# Usage: measure.sh WIN_BIN_DIR NATIVE_BIN_DIR [RUNS] [OTHER_WIN_BIN_DIR]
#   WIN_BIN_DIR:    Velorin.exe, Dovrane.dll, bare_dialog_win.exe (build-win/bin)
#   NATIVE_BIN_DIR: pxsim and paint_probe of a native build
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
win=$(cd "${1:?usage: measure.sh WIN_BIN_DIR NATIVE_BIN_DIR [RUNS] [OTHER_WIN_BIN_DIR]}" && pwd)
native=$(cd "${2:?usage: measure.sh WIN_BIN_DIR NATIVE_BIN_DIR [RUNS] [OTHER_WIN_BIN_DIR]}" && pwd)
runs=${3:-10}
other=${4:+$(cd "$4" && pwd)}
if [[ -z ${VELORIN_WINE:-} ]]; then
    exec "$here/../../tests/windows_sim/run_against_pxsim.sh" "$native/pxsim" "$here/../../scripts/lib/wine-run" \
        --script "$here/measure.sh" "$win" "$native" "$runs" ${other:+"$other"}
fi
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
# shellcheck source=SCRIPTDIR/../summary.sh
source "$here/../summary.sh"
private_session
start_xvfb 800x600x24 /dev/null

"$native/pxsim" --socket "$DOVRANE_SIM" plug px10 >/dev/null

# The prefix is made now, and its server stays up between the runs.
/usr/lib/wine/wineserver -p
"$VELORIN_WINE" cmd /c exit >/dev/null 2>&1

# Waits until no window titled $1 is on the display.
wait_gone() {
    for ((i = 0; i < 100; i++)); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
}

# The programs timed from start to the settled first picture, by name, with
# the title each one's window has.
names=("Bare Win32 window with a line of text" "Velorin.exe with a PX-10")
titles=("Bare Dialog" "Velorin v1.0 Beta")
programs=("$win/bare_dialog_win.exe" "$win/Velorin.exe")
if [[ -n $other ]]; then
    names+=("Velorin.exe with a PX-10, the other build")
    titles+=("Velorin v1.0 Beta")
    programs+=("$other/Velorin.exe")
fi

# Each program in turn, RUNS turns (so that a change in the machine's load
# meets them alike); "INDEX MS" lines into $tmp/launches.
time_launches() {
    local r i
    for ((r = 0; r < runs; r++)); do
        for i in "${!programs[@]}"; do
            "$native/paint_probe" launch -- "$VELORIN_WINE" "${programs[i]}" 2>/dev/null |
                awk -v i="$i" '$2 ~ /^[0-9]+$/ { print i, $2 }'
            wait_gone "${titles[i]}"
            sleep 0.5
        done
    done >"$tmp/launches"
}

# The program's own process once its window is up: resident set, its peak,
# and the proportional share (PSS), which divides the pages wine's libraries
# share with other processes among them; its smaps kept for the comparison.
memory() {
    local title=$1
    shift
    "$VELORIN_WINE" "$@" >/dev/null 2>&1 &
    local pid=$!
    retry 300 xdotool search --onlyvisible --name "^$title\$"
    sleep 2
    local rss hwm pss
    rss=$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status")
    hwm=$(awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
    pss=$(awk '/^Pss:/ { print int($2 / 1024) }' "/proc/$pid/smaps_rollup")
    cp "/proc/$pid/smaps" "$tmp/smaps.${title// /_}"
    echo "RSS $rss MiB (peak $hwm MiB), PSS $pss MiB"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wait_gone "$title"
}

[[ -n $other ]] && echo "The other build: $other"
print_launches 70 0 1 "to the bare window"
echo "Bare Win32 window, memory once shown:  $(memory "Bare Dialog" "$win/bare_dialog_win.exe")"
cp "$tmp/smaps.Bare_Dialog" "$tmp/smaps.bare"
for i in "${!names[@]}"; do
    ((i >= 1)) || continue
    echo "${names[i]}, memory once shown:  $(memory "${titles[i]}" "${programs[i]}")"
    echo "Where its resident memory differs from the bare window's:"
    python3 "$here/../memory_by_mapping.py" "$tmp/smaps.bare" "$tmp/smaps.${titles[i]// /_}"
done
