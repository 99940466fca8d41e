# The window's keyboard hook, seen from another program: a watcher with a
# low-level hook of its own, put in before the window's, sees only the keys the
# window's hook hands on. Keys are sent with SendInput as a keyboard would.
# Before any click every key reaches the watcher; after a click on a key's
# label box Alt+Tab, Alt+F4, the Windows key then D, a held Ctrl+B and
# Ctrl+Esc reach capture and nothing else (the window stays open after
# Alt+F4); while the box's menu or the key picker is open it lets every key
# go; when another window takes the foreground, or the window is
# minimised, it lets every key go, and back in front it takes them again;
# while the window's context menu is up it lets them go too; after a click
# on Save to Remote every key goes on again. The labels
# are read from the block the save sends.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs,
# $2 the folder of the artwork.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"
images=$2

# Virtual keys (hex) as SendInput is given them, Alt and Ctrl also by their
# side (as a keyboard's hook records name them on Windows); a lone Kana key,
# which capture hands on and which changes nothing, marks the end of a group.
readonly alt=12 left_alt=A4 shift=10 ctrl=11 right_ctrl=A3 tab=09 f4=73 win=5B d=44 b=42 esc=1B kana=15 down=28
readonly alt_tab=("+$alt" "+$tab" "-$tab" "-$alt")

WATCHER_PID=
stop_watcher() {
  [[ -n $WATCHER_PID ]] && kill "$WATCHER_PID" 2>/dev/null
  end_session
}

start_program "$WORK/out.txt" "$VELORIN_BIN/wnd_with_fake_remote.exe" px10
trap stop_watcher EXIT
window=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"
wait_until 10 shows_picture "$window" "$images/background_px10.png" || fail "the window does not show the PX-10's picture"

"$VELORIN_WINE" "$VELORIN_BIN/key_probe.exe" watch >"$WORK/watched.txt" &
WATCHER_PID=$!
watcher_ready() { grep -q '^ready' "$WORK/watched.txt"; }
wait_until 30 watcher_ready || fail "the watcher's hook did not go in"

watched_lines() {
  tr -d '\r' <"$WORK/watched.txt" | tail -n +2
}
watcher_saw_end_after() {
  watched_lines | tail -n +$(($1 + 1)) | grep -qx "up $kana"
}
# Sends keys $@ and then the end mark; prints the keys the watcher saw of
# them, one "down VK" or "up VK" a line, once it has seen the end mark.
keys_reaching_the_watcher() {
  local before
  before=$(watched_lines | wc -l)
  send_keys "$@" +$kana -$kana
  wait_until 10 watcher_saw_end_after "$before" || fail "the watcher never saw the end mark after $*"
  watched_lines | tail -n +$((before + 1)) | grep -vx -e "down $kana" -e "up $kana" || true
}
# The keys $@ must reach capture alone: the watcher sees none of them.
expect_captured() {
  local seen
  seen=$(keys_reaching_the_watcher "$@")
  [[ -z $seen ]] || fail "$1 went past the window's hook while capturing: $(tr '\n' ' ' <<<"$seen")"
}
# The keys $2... must all go on ($1 says when): the watcher sees each press
# and release.
expect_handed_on() {
  local when=$1 seen
  shift
  seen=$(keys_reaching_the_watcher "$@")
  [[ $(grep -c . <<<"$seen") == "$#" ]] || fail "not every key of $* went past the window's hook $when: $(tr '\n' ' ' <<<"$seen")"
}

# The label boxes of keys 0 to 5 as W H X Y (the window's slot layout).
readonly key_boxes=("182 31 375 160" "182 31 375 92" "182 31 25 160" "182 31 25 92" "182 31 375 228" "182 31 25 228")
# Clicks the label box of key $1 and waits until it looks selected.
select_key() {
  local area
  read -ra area <<<"${key_boxes[$1]}"
  capture_area "$window" "${area[@]}" "$WORK/box_before.png"
  click_area "$window" "${area[@]}"
  wait_until 10 area_changed_from "$window" "${area[@]}" "$WORK/box_before.png" ||
    fail "key $1's label box does not look selected after a click on it"
}

expect_handed_on "before any key was selected" "${alt_tab[@]}"

select_key 0
expect_captured "${alt_tab[@]}"
select_key 1
expect_captured +$left_alt +$f4 -$f4 -$left_alt
kill -0 "$VELORIN_PID" || fail "the window closed on Alt+F4 while capturing"
select_key 2
expect_captured +$win +$d -$d -$win
select_key 3
expect_captured +$right_ctrl +$b +$b +$b -$b -$right_ctrl  # B held: the repeats keep Ctrl+B
select_key 4
expect_captured +$ctrl +$esc -$esc -$ctrl

# The box's menu and the key picker have the keyboard: while either is open
# every key goes on, and once the picker is left capture takes them again.
read -ra area <<<"${key_boxes[4]}"
point_at_area "$window" "${area[@]}"
xdotool click 3
window_tool menu >/dev/null || fail "no menu after a right click on key 4's box"
expect_handed_on "while the box's menu is open" +$shift -$shift
xdotool key c
wait_for_window "Choose Key" 10 >/dev/null || fail "'Choose key…' opened no picker"
expect_handed_on "while the key picker is open" +$shift -$shift
xdotool key Escape
wait_until 10 no_window "Choose Key" || fail "Esc did not close the picker"
expect_captured +$ctrl +$esc -$esc -$ctrl

watcher_window=$(wait_for_window "Key watcher" 10) || fail "the watcher's window did not appear"
xdotool mousemove --window "$watcher_window" 75 50 click 1
expect_handed_on "while another window is in front" "${alt_tab[@]}"
click_area "$window" "${bare_picture[@]}"  # a click between the boxes keeps the selection
expect_captured +$ctrl +$esc -$esc -$ctrl

window_tool minimize
wait_until 10 main_window_is minimised || fail "the window did not minimise"
expect_handed_on "while the window is minimised" "${alt_tab[@]}"
window_tool restore || fail "the window could not be restored"
wait_until 10 main_window_is normal || fail "the window was not restored"
expect_captured +$ctrl +$esc -$esc -$ctrl

# The window's own menu, opened with a right click on the picture while key
# 4's box records: the hook is out while the menu is up (its arrow keys go
# on), and back in once Esc has closed it.
xdotool mousemove --window "$window" 300 80 click 3
sleep 1
expect_handed_on "while the window's menu is up" +$down -$down
send_keys +$esc -$esc
sleep 1
expect_captured +$ctrl +$esc -$esc -$ctrl

click_area "$window" "${save_button[@]}"
box=$(window_tool text) || fail "no message box after Save to Remote"
expect_handed_on "while the box '$box' is up" "${alt_tab[@]}"
ok=$(window_tool_until 5 button Velorin OK) || fail "the box '$box' has no OK button"
click_point "$ok"
wait_until 10 no_window Velorin || fail "the box '$box' is still open after a click on OK"
expect_handed_on "after Save to Remote" "${alt_tab[@]}"

close_main_window
written=$(tr -d '\r' <"$WORK/out.txt")
[[ $written == "written: Alt+Tab | Alt+F4 | D | Ctrl+B | Ctrl+Esc | Up Arrow" ]] || fail "the block sent is $written"
echo "PASS"
