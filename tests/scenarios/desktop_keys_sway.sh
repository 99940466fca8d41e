#!/usr/bin/env bash
# Recording the compositor's own shortcuts on Wayland: headless sway with
# bindings for Alt+Tab, Ctrl+Alt+Left, Super+D and Super+Return, keys typed
# by wtype (a virtual keyboard with a keymap of its own), clicks from a
# virtual pointer, a screenshot with grim. While a key's box is selected sway
# must act on none of its bindings and Velorin records what was typed (the
# simulated PX-10 holds it after Save); once capture has ended the same keys
# run sway's bindings again.
# Usage: desktop_keys_sway.sh BIN_DIR CLICK_TOOL
#   BIN_DIR holds Velorin, Dovrane.dll and pxsim; CLICK_TOOL is wl_pointer_click.
# Exit 77 (skipped) when a tool is missing. As root, the compositor and the
# programs run as an unprivileged user (sway refuses root), made if needed.
set -euo pipefail

bin=${1:?usage: desktop_keys_sway.sh BIN_DIR CLICK_TOOL}
click_tool=${2:?usage: desktop_keys_sway.sh BIN_DIR CLICK_TOOL}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
require_tools sway swaymsg wtype grim identify
private_session
run=$tmp/run

fail() {
    echo "FAIL: $*" >&2
    for log in sway velorin pxsim; do
        [[ -s $tmp/$log.log ]] && { echo "--- $log log:" >&2; tail -n 40 "$tmp/$log.log" >&2; }
    done
    exit 1
}

if [[ $(id -u) -eq 0 ]]; then
    user="velorin-test"
    if ! id "$user" >/dev/null 2>&1; then
        command -v useradd >/dev/null || { echo "SKIP: no useradd to make a user for sway"; exit 77; }
        # Another run may make it at the same moment.
        useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null || id "$user" >/dev/null
    fi
    chown "$user:" "$tmp"
    # The build folder may lie where that user cannot go (under /root): the
    # programs run from copies of their own.
    mkdir "$tmp/bin"
    cp "$bin/Velorin" "$bin/Dovrane.dll" "$bin/pxsim" "$click_tool" "$tmp/bin/"
    chown -R "$user:" "$tmp/bin"
    bin=$tmp/bin
    click_tool=$tmp/bin/$(basename "$click_tool")
    # An array, not a function: a program started in the background with it
    # is the very process whose id the session stops at the end.
    as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
else
    as_user=()
fi
as_user() { "${as_user[@]}" "$@"; }
as_user mkdir -m 700 "$run" "$tmp/home"

export XDG_RUNTIME_DIR=$run HOME=$tmp/home DOVRANE_SIM=$run/pxsim.sock
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK

cat >"$tmp/sway.config" <<CONFIG
xwayland disable
output HEADLESS-1 resolution 1024x768 position 0 0
default_border none
default_floating_border none
for_window [app_id="Velorin"] floating enable, move position 0 0
bindsym Mod1+Tab exec touch $run/binding-alt-tab
bindsym Ctrl+Mod1+Left exec touch $run/binding-ctrl-alt-left
bindsym Mod4+d exec touch $run/binding-super-d
bindsym Mod4+Return exec touch $run/binding-super-return
CONFIG
chmod 644 "$tmp/sway.config"

WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$tmp/sway.config" >"$tmp/sway.log" 2>&1 &
pids+=("$!")
retry 100 bash -c "compgen -G '$run/sway-ipc.*.sock'" || fail "sway did not start"
SWAYSOCK=$(compgen -G "$run/sway-ipc.*.sock" | head -n1)
export SWAYSOCK
retry 100 bash -c "compgen -G '$run/wayland-*[0-9]' >/dev/null" || fail "sway made no Wayland socket"
sockets=("$run"/wayland-*[0-9])
WAYLAND_DISPLAY=$(basename "${sockets[0]}")
export WAYLAND_DISPLAY

"${as_user[@]}" "$bin/pxsim" serve --socket "$DOVRANE_SIM" --state "$run/pxsim.state" >"$tmp/pxsim.log" 2>&1 &
pids+=("$!")
retry 100 as_user "$bin/pxsim" list || fail "pxsim did not answer"
id=$(as_user "$bin/pxsim" plug px10 | tr -d '[:space:]')
[[ -n $id ]] || fail "pxsim plug printed no id"

# One long-lived virtual keyboard, so the seat keeps a keyboard between the
# short-lived ones that type, and one long-lived virtual pointer.
"${as_user[@]}" wtype -s 600000 &
pids+=("$!")
coproc clicker { exec "${as_user[@]}" "$click_tool" 1024 768 2>&1; }
pids+=("$clicker_PID")

QT_QPA_PLATFORM=wayland "${as_user[@]}" "$bin/Velorin" >"$tmp/velorin.log" 2>&1 &
velorin=$!
pids+=("$velorin")

# The window, by the title set once the first device check has run.
window_shown() { swaymsg -t get_tree | grep -q '"name": "Velorin v1.0 Beta"'; }
retry 200 window_shown || fail "the main window did not appear"
sleep 0.5

# Velorin's client area lies at the output's top left corner (floating, no border).
# The compositor holds its shortcuts back once Velorin has handled the click and
# asked; a slow (sanitized, loaded) run needs a moment before the keys.
settle=${VELORIN_TEST_SETTLE:-1}
click() {
    echo "$1 $2" >&"${clicker[1]}"
    local answer
    read -r -t 10 answer <&"${clicker[0]}" || fail "the virtual pointer did not answer"
    [[ $answer == ok ]] || fail "the virtual pointer: $answer"
    sleep "$settle"
}
type_keys() {
    as_user wtype "$@"
    sleep 0.3
    kill -0 "$velorin" 2>/dev/null || fail "Velorin ended after: wtype $*"
}
alt_tab=(-M alt -P Alt_L -k Tab -p Alt_L -m alt)
ctrl_alt_left=(-M ctrl -P Control_L -M alt -P Alt_L -k Left -p Alt_L -m alt -p Control_L -m ctrl)
super_d=(-M logo -P Super_L -k d -p Super_L -m logo)
super_return=(-M logo -P Super_L -k Return -p Super_L -m logo)
ctrl_shift_f5=(-M ctrl -P Control_L -M shift -P Shift_L -k F5 -p Shift_L -m shift -p Control_L -m ctrl)

# The window shows: a screenshot of its area has the remote's picture, not a
# plain background.
as_user grim -g "0,0 600x400" "$tmp/shown.png" || fail "grim took no screenshot"
colours=$(identify -format '%k' "$tmp/shown.png")
((colours > 16)) || fail "the screenshot shows no picture ($colours colours)"

click 466 175
type_keys "${alt_tab[@]}"
click 466 107
type_keys "${ctrl_alt_left[@]}"
click 116 175
type_keys "${super_d[@]}"
click 116 107
type_keys "${super_return[@]}"
click 466 243
type_keys "${ctrl_shift_f5[@]}"
taken=$(compgen -G "$run/binding-*" || true)
[[ -z $taken ]] || fail "sway ran its bindings while a key's box was selected: $taken"

# Save ends capture (a button is selected) and answers with a message box.
click 482 382
retry 100 bash -c "swaymsg -t get_tree | grep -q '\"name\": \"Velorin\"'" || fail "no message box after Save"
sleep 0.3
type_keys -k Return
retry 100 bash -c "! swaymsg -t get_tree | grep -q '\"name\": \"Velorin\"'" || fail "the message box did not close"

stored=$(as_user "$bin/pxsim" keys "$id" | tr -d '[:space:]' | tr '[:upper:]' '[:lower:]')
# Alt+Tab 04 2B, Ctrl+Alt+Left 05 50, D 00 07, Enter 00 28, Ctrl+Shift+F5 03 3E; key 5 as it was.
expected=00042b055000070028033e0052000000
[[ $stored == "$expected" ]] || fail "the remote holds $stored, expected $expected"

# Capture has ended: the same keys run sway's bindings again.
for keys in alt_tab ctrl_alt_left super_d super_return; do
    declare -n combo=$keys
    type_keys "${combo[@]}"
done
for binding in alt-tab ctrl-alt-left super-d super-return; do
    retry 50 test -e "$run/binding-$binding" || fail "sway's $binding binding did not run after capture ended"
done
echo "PASS: the remote holds $stored; sway's bindings run again after capture"
