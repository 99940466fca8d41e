# Shared by the Windows program's tests: a private X server for wine's windows,
# finding a window, and reading what it shows. Sourced by the test scripts.

# Starts Xvfb on a display number it picks itself; sets DISPLAY and XVFB_PID.
start_private_x() {
  local fifo
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/velorin-x.XXXXXX")
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t 20 number <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=:$number
}

stop_private_x() {
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# Prints the id of the one visible window whose title is exactly $1, waiting up to $2 seconds.
wait_for_window() {
  local title=$1 seconds=$2 ids
  for ((i = 0; i < seconds * 4; ++i)); do
    ids=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)
    if [[ -n $ids ]]; then
      echo "$ids" | head -1
      return 0
    fi
    sleep 0.25
  done
  echo "no window titled '$title' after ${seconds}s" >&2
  return 1
}

# How many visible windows are titled exactly $1.
count_windows() {
  xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | wc -l
}

# Saves window $1 as a picture in $2.
capture_window() {
  import -window "$1" "$2"
}

# The darkest grey level (0 black .. 1 white) of picture $1 inside W H X Y.
darkest_in() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -colorspace Gray -format '%[fx:minima]' info:
}

# The lightest grey level of picture $1 inside W H X Y.
lightest_in() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -colorspace Gray -format '%[fx:maxima]' info:
}

# Makes the test's work folder ($WORK) and its private X server; both go when
# the script ends, and so does a program it left running ($VELORIN_PID).
begin_session() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/velorin-w32-test.XXXXXX")
  export WORK
  VELORIN_PID=
  trap end_session EXIT
  start_private_x
}

end_session() {
  [[ -n ${VELORIN_PID:-} ]] && kill "$VELORIN_PID" 2>/dev/null
  stop_private_x
  rm -rf "$WORK"
}

# Starts PROGRAM.exe [ARGUMENTS...] under wine in the background, its standard
# output into file $1; its process is $VELORIN_PID.
start_program() {
  local output=$1
  shift
  "$VELORIN_WINE" "$@" >"$output" &
  VELORIN_PID=$!
}

# Waits up to 30 s for the program to end and fails unless it ends with 0; $1 says after what.
expect_program_ends() {
  timeout 30 tail --pid="$VELORIN_PID" -f /dev/null || fail "the program still runs 30 s $1"
  local status=0
  wait "$VELORIN_PID" || status=$?
  VELORIN_PID=
  [[ $status == 0 ]] || fail "the program ended with status $status $1"
}

# Posts WM_CLOSE to the main window with the tool in folder $1, as the close
# box does, and expects the program to end with 0.
close_main_window() {
  "$VELORIN_WINE" "$1/velorin_window_tool.exe" close || fail "no main window to close"
  expect_program_ends "after WM_CLOSE"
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

# True when window $1 shows, in the W H X Y of $3..$6, exactly the pixels of
# picture $2 there. $WORK is a folder for the pictures made on the way.
window_shows_art() {
  local window=$1 art=$2 geometry="${3}x${4}+${5}+${6}"
  convert "$art" -crop "$geometry" +repage "$WORK/art_part.png"
  capture_window "$window" "$WORK/shot.png"
  convert "$WORK/shot.png" -crop "$geometry" +repage "$WORK/shot_part.png"
  [[ $(compare -metric AE "$WORK/art_part.png" "$WORK/shot_part.png" null: 2>&1) == 0 ]]
}

# Waits up to 10 s for window_shows_art with the same arguments.
wait_for_art() {
  for ((i = 0; i < 40; ++i)); do
    window_shows_art "$@" && return 0
    sleep 0.25
  done
  return 1
}
