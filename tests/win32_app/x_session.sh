# Shared by the Windows program's tests: a private X server for wine's windows,
# finding a window, and reading what it shows. Sourced by the test scripts.

# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"

# Retries COMMAND [ARGUMENTS...] every quarter of a second until it succeeds,
# for up to $1 seconds; fails when it never did.
wait_until() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 4; ++i)); do
    "$@" && return 0
    sleep 0.25
  done
  "$@"
}

# Prints the id of the one visible window whose title is exactly $1, if any.
visible_window() {
  local ids
  ids=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null) || return 1
  head -1 <<<"$ids"
}

# Prints the id of the one visible window whose title is exactly $1, waiting up to $2 seconds.
wait_for_window() {
  wait_until "$2" visible_window "$1" >/dev/null || { echo "no window titled '$1' after ${2}s" >&2; return 1; }
  visible_window "$1"
}

# How many visible windows are titled exactly $1.
count_windows() {
  xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | wc -l
}

# True when no visible window is titled exactly $1.
no_window() {
  [[ $(count_windows "$1") == 0 ]]
}

# Saves window $1 as a picture in $2.
capture_window() {
  import -window "$1" "$2"
}

# The darkest grey level (0 black .. 1 white) of picture $1 inside W H X Y.
darkest_in() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -colorspace Gray -format '%[fx:minima]' info:
}

# Makes the test's work folder ($WORK) and its private X server; both go when
# the script ends, and so does a program it left running ($VELORIN_PID).
# $1 is the folder of the programs, the window tool's among them.
begin_session() {
  VELORIN_BIN=$1
  VELORIN_PID=
  private_session
  WORK=$tmp
  export WORK
  trap end_session EXIT
  # A window at 200 % (1200 x 800) needs a larger screen: VELORIN_SCREEN says which.
  start_xvfb "${VELORIN_SCREEN:-1024x768x24}" /dev/null || fail "Xvfb did not start"
}

end_session() {
  [[ -n ${VELORIN_PID:-} ]] && kill "$VELORIN_PID" 2>/dev/null
  stop_session
}

# Starts PROGRAM.exe [ARGUMENTS...] under wine in the background, its standard
# output into file $1; its process is $VELORIN_PID.
start_program() {
  local output=$1
  shift
  "$VELORIN_WINE" "$@" >"$output" &
  VELORIN_PID=$!
}

# The opening of a scenario against pxsim: $1 is the folder of Velorin.exe,
# $2 the artwork's ($IMAGES), $3 the native pxsim ($PXSIM), which DOVRANE_SIM
# reaches as it does.
begin_pxsim_session() {
  begin_session "$1"
  IMAGES=$2 PXSIM=$3
}

# Starts Velorin.exe from the programs' folder and waits for its main window,
# whose title is set once the first device check is done; $MAIN_WINDOW is its id.
start_velorin() {
  start_program /dev/null "$VELORIN_BIN/Velorin.exe"
  MAIN_WINDOW=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"
}

# True when the main window's state, as the window tool says it, is $1
# (minimised or normal).
main_window_is() {
  [[ $(window_tool state) == "$1" ]]
}

# Waits up to 30 s for the program to end and fails unless it ends with 0; $1 says after what.
expect_program_ends() {
  timeout 30 tail --pid="$VELORIN_PID" -f /dev/null || fail "the program still runs 30 s $1"
  local status=0
  wait "$VELORIN_PID" || status=$?
  VELORIN_PID=
  [[ $status == 0 ]] || fail "the program ended with status $status $1"
}

# Runs the window tool (velorin_window_tool.cpp) in the session's prefix;
# its output has wine's carriage returns taken out.
window_tool() {
  "$VELORIN_WINE" "$VELORIN_BIN/velorin_window_tool.exe" "$@" | tr -d '\r'
}

# Runs the accessibility tool (velorin_accessible_tool.cpp), a screen
# reader's view of the main window, in the session's prefix; its output has
# wine's carriage returns taken out.
accessible_tool() {
  "$VELORIN_WINE" "$VELORIN_BIN/velorin_accessible_tool.exe" "$@" | tr -d '\r'
}

# The window tool run until it succeeds, for up to $1 seconds; prints what it
# printed. A dialog can be found while its controls are still being made.
window_tool_until() {
  local seconds=$1 i output
  shift
  for ((i = 0; i < seconds * 4; ++i)); do
    output=$(window_tool "$@") && { echo "$output"; return 0; }
    sleep 0.25
  done
  return 1
}

# Posts WM_CLOSE to the main window, as the close box does, and expects the
# program to end with 0.
close_main_window() {
  window_tool close || fail "no main window to close"
  expect_program_ends "after WM_CLOSE"
}

# Sends keys KEY... as a keyboard would (key_probe's "+VK" presses and "-VK"
# releases VK, hex); fails the test with what key_probe said when it could not.
send_keys() {
  local rc=0
  "$VELORIN_WINE" "$VELORIN_BIN/key_probe.exe" send "$@" 2>"$WORK/send_keys.err" || rc=$?
  ((rc == 0)) || fail "the keys $* were not sent (key_probe's exit status $rc): $(tr -d '\r' <"$WORK/send_keys.err")"
}

# Fails the test with a message.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# True when the number $1 is below $2.
below() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}

# A PX-10's factory block (pxsim starts a remote with it), and the same block
# with the first key Ctrl+Shift+F5 (modifiers 03, usage 3E).
readonly px10_factory_block=00004E003E0005004B00510052000000
readonly px10_block_ctrl_shift_f5_first=00033E003E0005004B00510052000000

# Areas of the 600 x 400 client area as W H X Y: the first key's label box
# and Save to Remote (the window's slot layout), and a stretch of a remote's
# picture that no slot covers.
readonly first_label_box=(182 31 375 160)
readonly save_button=(151 28 407 368)
readonly bare_picture=(240 20 120 50)

# Whether pictures $1 and $2 hold the same pixels. compare answers 0 for the
# same, 1 for different and 2 when it cannot read one: that is neither.
same_pictures() {
  compare -metric AE "$1" "$2" null: 2>/dev/null
}
different_pictures() {
  local status=0
  compare -metric AE "$1" "$2" null: 2>/dev/null || status=$?
  [[ $status == 1 ]]
}

# Saves the W H X Y area ($2..$5) of window $1 as picture $6.
capture_area() {
  capture_window "$1" "$WORK/whole.png"
  convert "$WORK/whole.png" -crop "${2}x${3}+${4}+${5}" +repage "$6"
}

# True when the W H X Y area ($2..$5) of window $1 shows, pixel for pixel, the
# same area of picture $6.
area_shows() {
  local geometry="${2}x${3}+${4}+${5}"
  convert "$6" -crop "$geometry" +repage "$WORK/expected_area.png"
  capture_area "$1" "$2" "$3" "$4" "$5" "$WORK/shown_area.png"
  same_pictures "$WORK/expected_area.png" "$WORK/shown_area.png"
}

# Whether the W H X Y area ($2..$5) of window $1 still shows, or no longer
# shows, picture $6 (an earlier capture of that area alone).
area_still_shows() {
  capture_area "$1" "$2" "$3" "$4" "$5" "$WORK/shown_area.png"
  same_pictures "$6" "$WORK/shown_area.png"
}
area_changed_from() {
  capture_area "$1" "$2" "$3" "$4" "$5" "$WORK/shown_area.png"
  different_pictures "$6" "$WORK/shown_area.png"
}

# True when window $1 shows the remote's picture $2 where no slot covers it.
shows_picture() {
  area_shows "$1" "${bare_picture[@]}" "$2"
}

# True when window $1 shows the no-device view: "Device Not Found!" as dark
# text in the middle band, the plain dialog colour above it (no remote's
# picture) and the three buttons' pictures along the bottom.
shows_no_device_view() {
  capture_window "$1" "$WORK/view.png"
  below "$(darkest_in "$WORK/view.png" 300 40 150 180)" 0.3 &&
    below 0.8 "$(darkest_in "$WORK/view.png" 560 120 20 20)" &&
    below "$(darkest_in "$WORK/view.png" 560 30 20 360)" 0.3
}

# Moves the mouse to the middle of the W H X Y area ($2..$5) of window $1.
point_at_area() {
  xdotool mousemove --window "$1" $(($4 + $2 / 2)) $(($5 + $3 / 2))
}

# Clicks the middle of the W H X Y area ($2..$5) of window $1.
click_area() {
  point_at_area "$@"
  xdotool click 1
}

# Clicks the screen point "X Y" that the window tool printed.
click_point() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove "$x" "$y" click 1
}

# Types a combination like ctrl+shift+F5 as a person does: each modifier goes
# down a moment before the next key, and all go up after the last. xdotool's
# own "key ctrl+shift+F5" presses all three within a millisecond.
type_combination() {
  local -a keys
  local i
  IFS=+ read -ra keys <<<"$1"
  for ((i = 0; i < ${#keys[@]} - 1; i++)); do
    xdotool keydown "${keys[i]}"
    sleep 0.15
  done
  xdotool key "${keys[-1]}"
  for ((i = ${#keys[@]} - 2; i >= 0; i--)); do xdotool keyup "${keys[i]}"; done
}

# A person's edit of the first key in window $1: a click on its label box,
# which then looks selected, and the combination $2 (in xdotool's names) on
# the keyboard, which changes the text in the box.
type_into_first_key() {
  local window=$1 combination=$2
  capture_area "$window" "${first_label_box[@]}" "$WORK/label_before.png"
  click_area "$window" "${first_label_box[@]}"
  wait_until 10 area_changed_from "$window" "${first_label_box[@]}" "$WORK/label_before.png" ||
    fail "the first label box does not look selected after a click on it"
  capture_area "$window" "${first_label_box[@]}" "$WORK/label_selected.png"
  type_combination "$combination"
  wait_until 10 area_changed_from "$window" "${first_label_box[@]}" "$WORK/label_selected.png" ||
    fail "the first label box shows the same after $combination"
}

# A person's answer to the message box captioned "Velorin": prints its text,
# clicks its OK button and waits for the box to go.
confirm_box() {
  local text ok
  text=$(window_tool text) || fail "no message box"
  ok=$(window_tool_until 5 button Velorin OK) || fail "the box '$text' has no OK button"
  click_point "$ok"
  wait_until 10 no_window Velorin || fail "the box '$text' is still open after a click on OK"
  echo "$text"
}

# A person's save in window $1: a click on Save to Remote, then the message
# box's answer; prints the box's text.
save_to_remote() {
  click_area "$1" "${save_button[@]}"
  confirm_box
}

# A person's save in window $1 must show the box text $2; $3 says when, for
# the failure.
expect_save_says() {
  local answered
  answered=$(save_to_remote "$1")
  [[ $answered == "$2" ]] || fail "$3 the save says '$answered', not '$2'"
}

# pxsim's remote $1 must hold block $2; $3 says when, for the failure.
expect_remote_holds() {
  local held
  held=$("$PXSIM" keys "$1")
  [[ $held == "$2" ]] || fail "$3 the remote holds $held, not $2"
}

# True when window $1 no longer shows picture $2 (a capture of the whole window).
window_changed_from() {
  capture_window "$1" "$WORK/window_now.png"
  different_pictures "$2" "$WORK/window_now.png"
}

# A person's choice in the open model dialog: a click on row $1 of its list
# (0 PX-10, 1 PX-20), which changes the preview, then a click on OK.
choose_model() {
  local dialog row ok
  dialog=$(visible_window "Model Selection") || fail "no model dialog"
  capture_window "$dialog" "$WORK/dialog_before.png"
  row=$(window_tool_until 5 row "Model Selection" "$1") || fail "the model dialog has no row $1"
  click_point "$row"
  if [[ $1 != 0 ]]; then  # row 0 is selected from the start
    wait_until 10 window_changed_from "$dialog" "$WORK/dialog_before.png" ||
      fail "the model dialog looks the same after a click on row $1"
  fi
  ok=$(window_tool_until 5 button "Model Selection" OK) || fail "the model dialog has no OK button"
  click_point "$ok"
  wait_until 10 no_window "Model Selection" || fail "the model dialog is still open after a click on OK"
}
