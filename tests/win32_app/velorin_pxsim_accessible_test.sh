# Velorin.exe as a screen reader sees it, against pxsim: another program reads
# the main window's client object through Active Accessibility (oleacc) and
# watches its focus, selection and name change events. With a PX-10 plugged
# in the nine regions are push buttons named by their key, the key's symbol on
# the PX-10 and its combination, or by the button's caption; a capture renames
# the box it writes, a load renames every box that changed, and no remote
# leaves the boxes invisible and without the model's symbols. Each region's
# place and the hit test agree with where the window draws it; a screen
# reader's default action on Save to Remote saves.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

# The regions as the tool prints them: the client's name, then NAME|ROLE|STATES.
expect_regions() {
  local when=$1 expected=$2 seen
  shows_regions() { [[ $(accessible_tool regions) == "$expected" ]]; }
  if ! wait_until 10 shows_regions; then
    seen=$(accessible_tool regions) || true
    fail "$when the screen reader reads:"$'\n'"$seen"$'\n'"not:"$'\n'"$expected"
  fi
}

EVENTS=$WORK/events.txt
WATCHER_PID=
stop_watcher() {
  [[ -n $WATCHER_PID ]] && kill "$WATCHER_PID" 2>/dev/null
  end_session
}
event_lines() {
  tr -d '\r' <"$EVENTS" | tail -n +2
}
# The events since line $1 of the watcher's output.
events_after() {
  event_lines | tail -n +$(($1 + 1))
}
event_count() {
  event_lines | wc -l
}
# Waits until the events since line $1 hold the line $2.
expect_event_after() {
  saw_it() { events_after "$1" | grep -qxF -- "$2"; }
  wait_until 10 saw_it "$1" "$2" || fail "no event '$2' after line $1; seen: $(events_after "$1" | tr '\n' ';')"
}

id=$("$PXSIM" plug px10)
start_velorin
trap stop_watcher EXIT
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"

expect_regions "with the PX-10's factory keys" "Velorin v1.0 Beta
Key 1, Down: Page Down|push button|-
Key 2, Forward: F5|push button|-
Key 3, Back: B|push button|-
Key 4, Up: Page Up|push button|-
Key 5, Play: Down Arrow|push button|-
Key 6, Pause: Up Arrow|push button|-
Restore Defaults|push button|-
Load from Remote|push button|-
Save to Remote|push button|-"

"$VELORIN_WINE" "$VELORIN_BIN/velorin_accessible_tool.exe" events >"$EVENTS" 2>/dev/null &
WATCHER_PID=$!
watcher_ready() { grep -q '^ready' "$EVENTS"; }
wait_until 30 watcher_ready || fail "the event watcher did not start"

# A capture: the first box is focused and selected, and only its name changes.
before=$(event_count)
type_into_first_key "$MAIN_WINDOW" ctrl+shift+F5
expect_regions "after Ctrl+Shift+F5 into the first box" "Velorin v1.0 Beta
Key 1, Down: Ctrl+Shift+F5|push button|focused+selected
Key 2, Forward: F5|push button|-
Key 3, Back: B|push button|-
Key 4, Up: Page Up|push button|-
Key 5, Play: Down Arrow|push button|-
Key 6, Pause: Up Arrow|push button|-
Restore Defaults|push button|-
Load from Remote|push button|-
Save to Remote|push button|-"
expect_event_after "$before" "focus 1"
expect_event_after "$before" "selection 1"
expect_event_after "$before" "name 1 Key 1, Down: Ctrl+Shift+F5"
renamed=$(events_after "$before" | grep '^name ' | cut -d' ' -f2 | sort -u | tr '\n' ' ')
[[ $renamed == "1 " ]] || fail "a capture into the first box renamed the regions $renamed"
[[ $(accessible_tool focus) == 1 ]] || fail "the focus is not on the first box after a click on it"

# A screen reader's default action on Save to Remote saves, as a click does:
# the focus moves to it and the box is no longer selected.
before=$(event_count)
accessible_tool press 9 || fail "the default action of Save to Remote was refused"
answered=$(confirm_box)
[[ $answered == "Key Value Save Success" ]] || fail "the save through the screen reader says '$answered'"
expect_remote_holds "$id" "$px10_block_ctrl_shift_f5_first" "after the screen reader's save"
expect_event_after "$before" "focus 9"
expect_event_after "$before" "unselected 1"

# A load: every box whose combination changed is renamed, the Windows key, an
# empty key and modifier bits beyond the four among them.
"$PXSIM" keys "$id" 0001060745000008000000F028000000 >/dev/null
before=$(event_count)
accessible_tool press 8 || fail "the default action of Load from Remote was refused"
expect_regions "after a load" "Velorin v1.0 Beta
Key 1, Down: Ctrl+C|push button|-
Key 2, Forward: Ctrl+Shift+Alt+F12|push button|-
Key 3, Back: empty|push button|-
Key 4, Up: Windows key|push button|-
Key 5, Play: empty|push button|-
Key 6, Pause: Enter|push button|-
Restore Defaults|push button|-
Load from Remote|push button|focused
Save to Remote|push button|-"
expect_event_after "$before" "focus 8"
renamed_children() {
  events_after "$before" | grep '^name ' | cut -d' ' -f2 | sort -u | tr '\n' ' '
}
all_renamed() { [[ $(renamed_children) == "1 2 3 4 5 6 " ]]; }
wait_until 10 all_renamed || fail "the load renamed the children $(renamed_children), not all six boxes"

# Each region's place: the middle of its accLocation is the middle of the area
# the window draws it in, and the hit test there finds the region again.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
readonly areas=("182 31 375 160" "182 31 375 92" "182 31 25 160" "182 31 25 92" "182 31 375 228" "182 31 25 228"
  "151 28 33 368" "151 28 222 368" "151 28 407 368")
for child in 1 2 3 4 5 6 7 8 9; do
  read -r w h x y <<<"${areas[child - 1]}"
  where=$(accessible_tool where "$child") || fail "no place for child $child"
  expected="$((X + x + w / 2)) $((Y + y + h / 2))"$'\n'"$child"
  [[ $where == "$expected" ]] || fail "child $child lies at and hits $(tr '\n' ' ' <<<"$where"), not $(tr '\n' ' ' <<<"$expected")"
done

# No remote: the boxes are not drawn, and no model's symbols name them.
"$PXSIM" unplug "$id" >/dev/null
wait_until 20 shows_no_device_view "$MAIN_WINDOW" || fail "the window does not show the no-device view"
expect_regions "with no remote" "Velorin v1.0 Beta
Key 1: Ctrl+C|push button|invisible
Key 2: Ctrl+Shift+Alt+F12|push button|invisible
Key 3: empty|push button|invisible
Key 4: Windows key|push button|invisible
Key 5: empty|push button|invisible
Key 6: Enter|push button|invisible
Restore Defaults|push button|-
Load from Remote|push button|focused
Save to Remote|push button|-"

close_main_window
echo "PASS"
