# shellcheck shell=bash
# Sourced (not run) by scripts that start programs on an X display and a
# simulated remote of their own. Provides:
#   require_tools TOOL...
#                        exits 77 (skipped) naming the first TOOL not installed.
#   private_session      sets tmp to a new folder and pids=(), and an EXIT trap
#                        that stops every process in pids and removes tmp.
#   retry TRIES CMD...   runs CMD quietly up to TRIES times, 0.1 s apart, until
#                        it succeeds; fails when it never does.
#   start_xvfb SCREEN LOG
#                        starts Xvfb (screen like 1024x768x24, output to LOG),
#                        adds it to pids and exports DISPLAY; fails when it
#                        names no display within 10 s.
#   start_pxsim BIN_DIR LOG
#                        starts BIN_DIR/pxsim serving on a socket in tmp (output
#                        to LOG), adds it to pids, exports DOVRANE_SIM and
#                        XDG_RUNTIME_DIR; fails when it does not answer in 10 s.
#   start_px10_session BIN_DIR
#                        starts Xvfb and BIN_DIR/pxsim (logs in tmp), plugs a
#                        simulated PX-10 and sets id to its id.
#   start_velorin_window PROGRAM
#                        starts PROGRAM (Velorin) on X with output to
#                        tmp/velorin.log, adds it to pids, sets velorin to its
#                        pid and wid to its main window, and focuses that.
# The last two call the script's own fail MESSAGE when a step fails.

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

private_session() {
    tmp=$(mktemp -d)
    pids=()
    trap stop_session EXIT
}

stop_session() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}

retry() {
    local tries=$1 i
    shift
    for ((i = 0; i < tries; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

start_xvfb() {
    local attempt server
    for attempt in 1 2 3; do
        rm -f "$tmp/display"
        # -displayfd: Xvfb picks a free display number itself, so parallel runs never collide.
        # -noreset: otherwise the server resets whenever its last client leaves,
        # and a program that connects meanwhile is refused ("could not connect
        # to display"): a probe, xdotool or the accessibility bus leaving as
        # Velorin starts was enough, on a loaded machine.
        Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$tmp/display" >>"$2" 2>&1 &
        server=$!
        pids+=("$server")
        if retry 100 test -s "$tmp/display"; then
            DISPLAY=":$(cat "$tmp/display")"
            export DISPLAY
            # It must take a client in too, not only name its display.
            if ! command -v xdotool >/dev/null || retry 50 xdotool getdisplaygeometry; then return 0; fi
            echo "start_xvfb: the X server of $DISPLAY takes no client (try $attempt); starting another" >&2
        fi
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    done
    return 1
}

start_pxsim() {
    export DOVRANE_SIM="$tmp/pxsim.sock"
    export XDG_RUNTIME_DIR="$tmp"
    "$1/pxsim" serve --socket "$DOVRANE_SIM" --state "$tmp/pxsim.state" >"$2" 2>&1 &
    pids+=("$!")
    retry 100 "$1/pxsim" list
}

start_px10_session() {
    start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
    start_pxsim "$1" "$tmp/pxsim.log" || fail "pxsim did not answer"
    id=$("$1/pxsim" plug px10 | tr -d '[:space:]')
    [[ -n $id ]] || fail "pxsim plug printed no id"
}

# find_window SECONDS XDOTOOL-SEARCH-ARGS...: the first visible window that
# `xdotool search` finds with those arguments, looked for until it shows or
# SECONDS pass. One search can fail on its own when a window goes while it
# runs (X's BadWindow ends xdotool), so a failed search only means "not yet".
find_window() {
    local seconds=$1 id
    shift
    local deadline=$((SECONDS + seconds))
    while :; do
        id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1) || true
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

start_velorin_window() {
    QT_QPA_PLATFORM=xcb "$1" >"$tmp/velorin.log" 2>&1 &
    velorin=$!
    pids+=("$velorin")
    # The title is set once the first device check has run.
    wid=$(find_window 20 --name '^Velorin v1\.0 Beta$') ||
        fail "the main window did not appear"
    xdotool windowfocus --sync "$wid"
}
