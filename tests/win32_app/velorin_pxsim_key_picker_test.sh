# The key picker in Velorin.exe, against pxsim's PX-10: for each case of the
# table the first box's menu is opened (a right click, Shift+F10 or the Menu
# key), "Choose key…" opens the picker, the checkboxes are set, the search is
# typed (the list then holds only names with it) and a row is clicked, and
# Enter takes it. The same combination is then typed into the second box with
# SendInput, as a keyboard would send it (a key no test keyboard has, and the
# Windows key, included). Both boxes must read the same, as the table says,
# and a save must leave both KeyCodes in the remote. A picker left with Esc
# changes nothing. Without a search the list holds "(no key)" and every key
# table name once.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

readonly picker="Choose Key"
readonly second_label_box=(182 31 375 92)

# One case a line: how the menu opens | checkboxes ticked | search | row
# clicked | label | KeyCode (mods, usage) | the keys typed into the second
# box (key_probe's +VK/-VK, hex), "-" where typing cannot leave the modifiers
# alone in a box (their release empties it).
readonly cases=(
  "right-click|Ctrl Alt|del|Delete|Ctrl+Alt+Delete|054C|+11 +12 +2E -2E -12 -11"
  "shift+F10|-|win|Windows key|Windows key|0800|+5B -5B"
  "Menu|Shift|ATTN|Attnention|Shift+Attnention|029A|+10 +F6 -F6 -10"
  "right-click|Ctrl|-|Windows key|Ctrl+Windows key|0900|+11 +5B -5B -11"
  "Menu|Alt| f4 |F4|Alt+F4|043D|+12 +73 -73 -12"
  "shift+F10|Ctrl Alt|-|(no key)|Ctrl+Alt|0500|-"
  "right-click|-|exsel|Exsel|Exsel|00A4|+F8 -F8"
)

name_of() {
  accessible_tool regions | sed -n "$(($1 + 1))p" | cut -d'|' -f1
}
name_is() {
  [[ $(name_of "$1") == "$2" ]]
}
expect_name() {
  wait_until 10 name_is "$1" "$2" || fail "$3: child $1 reads '$(name_of "$1")', not '$2'"
}

# Opens the first box's menu the way $1 says and chooses "Choose key…".
open_picker() {
  case $1 in
    right-click)
      point_at_area "$MAIN_WINDOW" "${first_label_box[@]}"
      xdotool click 3
      ;;
    *)
      # The keys go to the focused box: focus it with a click first.
      click_area "$MAIN_WINDOW" "${first_label_box[@]}"
      focus_on_first() { [[ $(accessible_tool focus) == 1 ]]; }
      wait_until 10 focus_on_first || fail "the first box is not focused after a click on it"
      xdotool key --clearmodifiers "$1"
      ;;
  esac
  local entries
  entries=$(window_tool menu) || fail "$1 opened no menu on the first box"
  # Under wine another process cannot read a menu's entries (the tool then
  # prints none); the C that follows must choose "Choose key…" all the same.
  if [[ -n $entries ]]; then
    [[ $(tr -d '&' <<<"$entries") == "Choose key…" ]] || fail "the box's menu holds: $entries"
  fi
  xdotool key c
  wait_for_window "$picker" 10 >/dev/null || fail "'Choose key…' opened no picker"
}

# Sets each of Ctrl, Shift and Alt as $1 names them, with a click on the
# checkbox (its caption marks its Alt key with "&").
set_checkboxes() {
  local modifier caption state want
  for modifier in Ctrl Shift Alt; do
    case $modifier in
      Shift) caption="S&hift" ;;
      *) caption="&$modifier" ;;
    esac
    want=clear
    [[ " $1 " == *" $modifier "* ]] && want=checked
    state=$(window_tool_until 5 checked "$picker" "$caption") || fail "the picker has no $modifier checkbox"
    [[ $state == "$want" ]] && continue
    click_point "$(window_tool_until 5 button "$picker" "$caption")"
    checked_is() { [[ $(window_tool checked "$picker" "$1") == "$2" ]]; }
    wait_until 10 checked_is "$caption" "$want" || fail "a click on $modifier left it $(window_tool checked "$picker" "$caption")"
  done
}

id=$("$PXSIM" plug px10)
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"

# The list while nothing is searched: "(no key)" first, then every key table
# name once (rows 95 and 96 share "Windows key").
open_picker right-click
rows=$(window_tool rows "$picker")
[[ $(head -1 <<<"$rows") == "(no key)" ]] || fail "the unsearched list starts with '$(head -1 <<<"$rows")'"
[[ $(grep -c . <<<"$rows") == 97 ]] || fail "the unsearched list holds $(grep -c . <<<"$rows") rows, not 97"
[[ $(sort <<<"$rows" | uniq -d) == "" ]] || fail "the list names some keys twice: $(sort <<<"$rows" | uniq -d | tr '\n' ' ')"
for name in 0 A Tab "Windows key" Attnention CrSel Ereof "Num 9" F12; do
  grep -qxF -- "$name" <<<"$rows" || fail "the list lacks '$name'"
done
# Esc leaves the box as it was.
before=$(name_of 1)
xdotool key Escape
wait_until 10 no_window "$picker" || fail "Esc did not close the picker"
expect_name 1 "$before" "after the picker was left with Esc"

for entry in "${cases[@]}"; do
  IFS='|' read -r how ticks search row label code typed <<<"$entry"
  open_picker "$how"
  set_checkboxes "$ticks"
  if [[ $search != - ]]; then
    xdotool key alt+s  # to the search box, from the checkbox clicked last
    xdotool type --delay 50 "$search"
    trimmed=$(xargs <<<"$search")
    only_matches() {
      local shown
      shown=$(window_tool rows "$picker")
      [[ -n $shown ]] && ! grep -viqF -- "$trimmed" <<<"$shown" && grep -qxF -- "$row" <<<"$shown"
    }
    wait_until 10 only_matches || fail "after the search '$search' the list holds: $(window_tool rows "$picker" | tr '\n' ';')"
  fi
  click_point "$(window_tool_until 5 find-row "$picker" "$row")" || fail "the list has no row '$row'"
  xdotool key Return
  wait_until 10 no_window "$picker" || fail "Enter did not close the picker for $label"
  expect_name 1 "Key 1, Down: $label" "picked $label"

  if [[ $typed != - ]]; then
    capture_area "$MAIN_WINDOW" "${second_label_box[@]}" "$WORK/second_before.png"
    click_area "$MAIN_WINDOW" "${second_label_box[@]}"
    wait_until 10 area_changed_from "$MAIN_WINDOW" "${second_label_box[@]}" "$WORK/second_before.png" ||
      fail "the second box does not look selected after a click on it"
    # shellcheck disable=SC2086  # the keys are words
    send_keys $typed
    expect_name 2 "Key 2, Forward: $label" "typed $typed"
  fi

  expect_save_says "$MAIN_WINDOW" "Key Value Save Success" "after picking $label"
  held=$("$PXSIM" keys "$id")
  [[ ${held:2:4} == "$code" ]] || fail "picked $label, the remote holds the first key as ${held:2:4}, not $code"
  if [[ $typed != - ]]; then
    [[ ${held:6:4} == "$code" ]] || fail "typed $label, the remote holds the second key as ${held:6:4}, not $code"
  fi
done

close_main_window
echo "PASS"
