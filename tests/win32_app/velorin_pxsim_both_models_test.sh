# Both models plugged into pxsim when Velorin.exe starts: the model dialog
# asks which to edit, and the window shows the picture of the one a person
# clicks in its list (then OK). Each choice in a start of its own.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

"$PXSIM" plug px10 >/dev/null
"$PXSIM" plug px20 >/dev/null
# The dialog's row of each model, and the picture the window then shows.
for choice in "0 background_px10" "1 background_px20"; do
  read -r row picture <<<"$choice"
  start_program /dev/null "$VELORIN_BIN/Velorin.exe"
  wait_for_window "Model Selection" 90 >/dev/null || fail "with both models plugged in no model dialog appeared"
  choose_model "$row"
  MAIN_WINDOW=$(wait_for_window "Velorin v1.0 Beta" 30) || fail "no main window after the model dialog"
  wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/$picture.png" || fail "choosing row $row does not show $picture"
  close_main_window
done
echo "PASS"
