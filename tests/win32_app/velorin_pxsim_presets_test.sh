# Every shipped preset in Velorin.exe against pxsim, as a person applies it:
# for a PX-10 and then a PX-20, each preset of the model from the context
# menu (a right click on the picture, Presets, the preset), then Save to
# Remote; the remote then holds exactly the preset's keys.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe (with its presets folder), $2
# the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

presets=$VELORIN_BIN/presets
[[ -d $presets ]] || fail "no presets folder beside Velorin.exe"

# The names of a model's presets ($1: px10 or px20) in the menu's order.
preset_names() {
  local file
  for file in "$presets"/*-"$1".json; do
    grep -o '"name": "[^"]*"' "$file" | cut -d'"' -f4
  done | LC_ALL=C sort -f
}
# The key data block the preset named $1 of model $2 holds.
preset_block() {
  local file codes
  file=$(grep -l "\"name\": \"$1\"" "$presets"/*-"$2".json | head -n1)
  codes=$(grep -o '"code": "[0-9A-Fa-f]*"' "$file" | cut -d'"' -f4 | tr -d '\n')
  echo "00${codes^^}000000"
}
# Applies the menu's preset number $1 (0 first) and saves it.
apply_and_save() {
  local i
  xdotool mousemove --window "$MAIN_WINDOW" 300 80 click 3
  sleep 1
  xdotool key p
  sleep 0.3
  for ((i = 0; i < $1; ++i)); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
  expect_save_says "$MAIN_WINDOW" "Key Value Save Success" "after preset $1"
}

applied=0
for model in px10 px20; do
  id=$("$PXSIM" plug "$model")
  if [[ $model == px10 ]]; then
    start_velorin
  fi
  wait_until 20 shows_picture "$MAIN_WINDOW" "$IMAGES/background_$model.png" ||
    fail "the window does not show the $model's picture"
  mapfile -t names < <(preset_names "$model")
  ((${#names[@]} > 0)) || fail "no presets for the $model"
  for index in "${!names[@]}"; do
    apply_and_save "$index"
    expect_remote_holds "$id" "$(preset_block "${names[$index]}" "$model")" "after the $model's '${names[$index]}'"
    applied=$((applied + 1))
  done
  "$PXSIM" unplug "$id" >/dev/null
  wait_until 20 shows_no_device_view "$MAIN_WINDOW" || fail "the window still shows the $model after it went"
done

close_main_window
echo "PASS: $applied presets applied and saved"
