# shellcheck shell=bash
# Sourced by the scenarios of the window's context menu: the profile files
# they give the program, and the key data blocks those files hold.

# A PX-10 preset: Right Arrow, Left Arrow, Ctrl+C, Space, F7, Ctrl+Shift+F5.
readonly scenario_preset_block=00004f00500106002c0040033e000000
write_scenario_preset() {
    cat >"$1" <<'JSON'
{
  "format": "velorin-keys",
  "version": 1,
  "name": "Scenario keys",
  "description": "Arrows, copy, space, F7 and Ctrl+Shift+F5",
  "model": "PX-10",
  "keys": [
    { "key": "Down", "combination": "Right Arrow", "code": "004F" },
    { "key": "Forward", "combination": "Left Arrow", "code": "0050" },
    { "key": "Back", "combination": "Ctrl+C", "code": "0106" },
    { "key": "Up", "combination": "Space", "code": "002C" },
    { "key": "Play", "combination": "F7", "code": "0040" },
    { "key": "Pause", "combination": "Ctrl+Shift+F5", "code": "033E" }
  ]
}
JSON
}

# A profile of a PX-20 (its factory keys): a PX-10's window refuses it.
write_px20_profile() {
    cat >"$1" <<'JSON'
{
  "format": "velorin-keys",
  "version": 1,
  "model": "PX-20",
  "keys": [
    { "key": "Minus", "combination": "Page Up", "code": "004B" },
    { "key": "Play/Pause", "combination": "Page Down", "code": "004E" },
    { "key": "Stop", "combination": "B", "code": "0005" },
    { "key": "Plus", "combination": "F5", "code": "003E" },
    { "key": "Forward", "combination": "Up Arrow", "code": "0052" },
    { "key": "Back", "combination": "Down Arrow", "code": "0051" }
  ]
}
JSON
}
