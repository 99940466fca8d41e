# Velorin.exe with no remote: the window of 600 x 400 shows "Device Not
# Found!" over the three buttons; a button shows its pressed picture while the
# left button is held on it and its normal one after; a second start while the
# first is minimised restores the first window and ends at once; WM_CLOSE
# ends the program normally.
# Run under scripts/lib/wine-run --script; $1 is the folder of Velorin.exe.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"

start_velorin
window=$MAIN_WINDOW
wait_until 10 shows_no_device_view "$window" || fail "the window does not show the no-device view"
size=$(identify -format '%wx%h' "$WORK/view.png")
[[ $size == 600x400 ]] || fail "the client area is $size, not 600x400"

# Save to Remote: the real mouse's press and release reach the window's
# logic, which repaints the button pressed, then normal. With nothing open
# the save itself is silent.
capture_area "$window" "${save_button[@]}" "$WORK/button_up.png"
point_at_area "$window" "${save_button[@]}"
xdotool mousedown 1
wait_until 10 area_changed_from "$window" "${save_button[@]}" "$WORK/button_up.png" ||
  fail "the button does not look pressed while the mouse button is down on it"
xdotool mouseup 1
wait_until 10 area_still_shows "$window" "${save_button[@]}" "$WORK/button_up.png" || fail "the button still looks pressed after the release"

# A second start finds the first one running, restores its minimised window
# and ends without a window of its own.
window_tool minimize || fail "no main window to minimise"
wait_until 10 main_window_is minimised || fail "the main window did not minimise"
timeout 60 "$VELORIN_WINE" "$VELORIN_BIN/Velorin.exe" || fail "the second start ended with status $?"
wait_until 10 main_window_is normal || fail "the second start left the first window minimised"
kill -0 "$VELORIN_PID" 2>/dev/null || fail "the first copy ended when a second one started"
[[ $(count_windows "Velorin v1.0 Beta") == 1 ]] || fail "not one main window after the second start"

# The close box's message ends the program with status 0.
close_main_window
echo "PASS"
