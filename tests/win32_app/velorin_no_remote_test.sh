# Velorin.exe with no remote: the window of 600 x 400 shows "Device Not
# Found!" over the three buttons; a button shows its pressed picture while the
# left button is held on it and its normal one after; a second start brings
# the first forward and ends at once; WM_CLOSE ends the program normally.
# Run under scripts/lib/wine-run --script; $1 is the folder of Velorin.exe.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

begin_session

start_program /dev/null "$bin/Velorin.exe"
window=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"

# The window is drawn once the device check has run; wait for the text.
shot=$WORK/no_remote.png
for ((i = 0; i < 40; ++i)); do
  capture_window "$window" "$shot"
  below "$(darkest_in "$shot" 300 40 150 180)" 0.3 && break
  sleep 0.25
done
size=$(identify -format '%wx%h' "$shot")
[[ $size == 600x400 ]] || fail "the client area is $size, not 600x400"
# "Device Not Found!" is black text in the middle band; the band above it is
# the plain dialog colour, with no remote's picture.
below "$(darkest_in "$shot" 300 40 150 180)" 0.3 || fail "no dark text in the middle of the no-device view"
below 0.8 "$(darkest_in "$shot" 560 120 20 20)" || fail "the no-device view shows something above its text"
# The three buttons' pictures sit along the bottom edge.
below "$(darkest_in "$shot" 560 30 20 360)" 0.3 || fail "no button pictures along the bottom"

# Save to Remote (151 x 28 at 407, 368): the real mouse's press and release
# reach the window's logic, which repaints the button pressed, then normal.
# With nothing open the save itself is silent.
button=(151 28 407 368)
convert "$shot" -crop "${button[0]}x${button[1]}+${button[2]}+${button[3]}" +repage "$WORK/button_up.png"
xdotool mousemove --window "$window" 480 382 mousedown 1
same_as_up() {
  capture_window "$window" "$WORK/now.png"
  convert "$WORK/now.png" -crop "${button[0]}x${button[1]}+${button[2]}+${button[3]}" +repage "$WORK/button_now.png"
  [[ $(compare -metric AE "$WORK/button_up.png" "$WORK/button_now.png" null: 2>&1) == 0 ]]
}
for ((i = 0; i < 40; ++i)); do same_as_up || break; sleep 0.25; done
same_as_up && fail "the button does not look pressed while the mouse button is down on it"
xdotool mouseup 1
for ((i = 0; i < 40; ++i)); do same_as_up && break; sleep 0.25; done
same_as_up || fail "the button still looks pressed after the release"

# A second start finds the first one running and ends without a window of its own.
timeout 60 "$VELORIN_WINE" "$bin/Velorin.exe" || fail "the second start ended with status $?"
kill -0 "$VELORIN_PID" 2>/dev/null || fail "the first copy ended when a second one started"
[[ $(count_windows "Velorin v1.0 Beta") == 1 ]] || fail "a second main window appeared"

# The close box's message ends the program with status 0.
close_main_window "$bin"
echo "PASS"
