# Velorin.exe from the keyboard alone, against pxsim's PX-10: Tab focuses the
# first box in reading order (Key 4, top left), which then shows a focus mark
# and takes a typed Ctrl+Shift+F5; further Tabs walk the boxes in reading
# order and the three buttons, leaving their keys alone; Space on Save to
# Remote saves (the box is answered with Enter) and the remote holds the
# edit. Shift+Tab goes back to Load from Remote, where Enter loads rather than
# ending the program; Esc on a button ends it. No mouse is used.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

# The focused region as the screen reader's view names it: its child id.
focus_is() {
  [[ $(accessible_tool focus) == "$1" ]]
}
expect_focus() {
  wait_until 10 focus_is "$1" || fail "$2 the focus is on child $(accessible_tool focus), not $1"
}
tap() {
  xdotool key --clearmodifiers "$1"
}
# The name the screen reader reads for child $1.
name_of() {
  accessible_tool regions | sed -n "$(($1 + 1))p" | cut -d'|' -f1
}
name_is() {
  [[ $(name_of "$1") == "$2" ]]
}

# The label box of Key 4 (slot 3) as W H X Y, and the ring round it where the
# focus mark goes.
readonly key4_box=(182 31 25 92)
readonly key4_ring=(188 37 22 89)

id=$("$PXSIM" plug px10)
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"
expect_focus 0 "before any key,"

capture_area "$MAIN_WINDOW" "${key4_ring[@]}" "$WORK/ring_before.png"
tap Tab
expect_focus 4 "after the first Tab"
wait_until 10 area_changed_from "$MAIN_WINDOW" "${key4_ring[@]}" "$WORK/ring_before.png" ||
  fail "no focus mark round Key 4's box after Tab"

capture_area "$MAIN_WINDOW" "${key4_box[@]}" "$WORK/box_before.png"
tap ctrl+shift+F5
wait_until 10 name_is 4 "Key 4, Up: Ctrl+Shift+F5" || fail "Key 4 reads '$(name_of 4)' after Ctrl+Shift+F5"
area_changed_from "$MAIN_WINDOW" "${key4_box[@]}" "$WORK/box_before.png" || fail "Key 4's box shows the same after Ctrl+Shift+F5"

# Reading order: the top row, the middle row, the bottom row, left before
# right, then Restore Defaults, Load from Remote, Save to Remote.
for next in 2 3 1 6 5 7 8 9; do
  tap Tab
  expect_focus "$next" "after a Tab,"
done

tap space
box=$(window_tool text) || fail "no message box after Space on Save to Remote"
[[ $box == "Key Value Save Success" ]] || fail "Space on Save to Remote says '$box'"
tap Return
wait_until 10 no_window Velorin || fail "the box '$box' is still open after Enter"
expect_remote_holds "$id" 00004E003E0005033E00510052000000 "after the keyboard's save"

# With a button focused capture is over: Shift+Tab moves back, and Enter runs
# the focused button instead of ending the program.
expect_focus 9 "after the save's box,"
"$PXSIM" keys "$id" "$px10_factory_block" >/dev/null
tap shift+Tab
expect_focus 8 "after Shift+Tab from Save to Remote"
tap Return
wait_until 10 name_is 4 "Key 4, Up: Page Up" || fail "Enter on Load from Remote did not load: Key 4 reads '$(name_of 4)'"
kill -0 "$VELORIN_PID" || fail "Enter on Load from Remote ended the program"

# A quick typist's Tab from Save to Remote into Key 4's box, its release
# right after its press, then a combination: the next Tab still moves on,
# each time. (Released while the box's capture was setting up, such a Tab
# once stayed down for capture, and the next Tab passed for its auto-repeat.)
tap Tab
expect_focus 9 "after Tab from Load from Remote"
for round in 1 2 3; do
  xdotool key --clearmodifiers --delay 1 Tab
  expect_focus 4 "after a quick Tab from Save to Remote (round $round)"
  tap ctrl+shift+F5
  tap Tab
  expect_focus 2 "after a combination in Key 4 and a Tab (round $round)"
  for next in 3 1 6 5 7 8 9; do
    tap Tab
    expect_focus "$next" "after a Tab (round $round),"
  done
done

tap Escape
expect_program_ends "after Esc on a button"
echo "PASS"
