#!/usr/bin/env bash
# velorinctl.exe end to end under wine, every run in the one prefix that
# scripts/lib/wine-run --script sets up, against the native pxsim that
# DOVRANE_SIM names (tests/windows_sim/run_against_pxsim.sh starts it).
# Usage: velorinctl_wine_test.sh PXSIM VELORINCTL.EXE
set -uo pipefail
pxsim=$1 ctl=$2
: "${VELORIN_WINE:?run through scripts/lib/wine-run --script}" "${DOVRANE_SIM:?}"

# Exit statuses, as tools/velorinctl/exit_codes.h documents them.
readonly exit_usage=2 exit_transfer=5
readonly px10_factory=00004E003E0005004B00510052000000

work_name=velorinctl-wine
# shellcheck source=SCRIPTDIR/wine_test_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_test_lib.sh"

ctl --version
expect_status "--version" 0
[[ $out == "velorinctl "[0-9]* ]] || fail "--version said: $out"

id=$("$pxsim" plug px10) || { echo "pxsim plug failed" >&2; exit 1; }

ctl list
expect_status "list" 0
expect_in "list" "$out" "PX-10"
expect_in "list" "$out" "ready"
ctl list --json
expect_status "list --json" 0
[[ $(json_field 'j["format"], [r["model"] for r in j["remotes"]], [r["openable"] for r in j["remotes"]]' <<<"$out") == "velorinctl-list ['PX-10'] [True]" ]] ||
  fail "list --json said: $out"

ctl show
expect_status "show" 0
# The factory keys of a PX-10, in the key data block's order.
expected="PX-10 at pxsim:$id/
  1  Down       Page Down               004E
  2  Forward    F5                      003E
  3  Back       B                       0005
  4  Up         Page Up                 004B
  5  Play       Down Arrow              0051
  6  Pause      Up Arrow                0052"
[[ $out == "$expected" ]] || fail "show said:
$out
not:
$expected"
[[ $out != *$'\r'* ]] || fail "show: carriage returns in the output"
ctl show --json
expect_status "show --json" 0
[[ $(json_field 'j["model"], len(j["keys"]), [k["slot"] for k in j["keys"]]' <<<"$out") == "PX-10 6 [1, 2, 3, 4, 5, 6]" ]] ||
  fail "show --json said: $out"
[[ $(json_field '"".join(k["code"] for k in j["keys"])' <<<"$out") == "004E003E0005004B00510052" ]] ||
  fail "show --json: codes other than the factory keys: $out"

# A verified write: the remote holds the new code afterwards.
ctl set 1 Ctrl+Shift+F5
expect_status "set" 0
expect_keys "set 1 Ctrl+Shift+F5" 00033E003E0005004B00510052000000

# A misspelt key name is a usage error naming the closest names; nothing is written.
ctl set 2 Ctrl+PageDwn
expect_status "set with an unknown key name" $exit_usage
expect_in "set with an unknown key name" "$err" "unknown key name \"PageDwn\" (closest: Page Down"
expect_keys "set with an unknown key name" 00033E003E0005004B00510052000000

# Export, change the remote, import: the exported block comes back byte for byte.
ctl export profile.json
expect_status "export" 0
"$pxsim" keys "$id" "$px10_factory" >/dev/null
ctl import profile.json
expect_status "import" 0
expect_keys "export then import" 00033E003E0005004B00510052000000
ctl export -
expect_status "export -" 0
cmp -s "$work/out" profile.json || fail "export - differs from export FILE"

# Export over an existing profile replaces it whole (MoveFileExW), leaving no
# temporary file beside it.
"$pxsim" keys "$id" "$px10_factory" >/dev/null
ctl export profile.json
expect_status "export over a profile" 0
expect_in "export over a profile" "$(<profile.json)" '"combination": "Page Down", "code": "004E"'
leftovers=$(ls profile.json.* 2>/dev/null || true)
[[ -z $leftovers ]] || fail "export over a profile left: $leftovers"
"$pxsim" keys "$id" 00033E003E0005004B00510052000000 >/dev/null

# The presets beside velorinctl.exe, and a user's own in %APPDATA%\Velorin\presets.
shipped=("$(dirname "$ctl")"/presets/*.json)
ctl preset list
expect_status "preset list" 0
[[ $(grep -c ' PX-[12]0 ' <<<"$out") == "${#shipped[@]}" ]] ||
  fail "preset list names other than the ${#shipped[@]} presets beside velorinctl.exe: $out; said: $err"
expect_in "preset list" "$out" "PowerPoint           PX-10  PowerPoint slide show on Windows"
appdata=$("$VELORIN_WINE" cmd /c echo %APPDATA% </dev/null | tr -d '\r')
user_presets=$("$VELORIN_WINE" winepath -u "$appdata\\Velorin\\presets" </dev/null | tr -d '\r')
mkdir -p "$user_presets"
sed 's/^  "version": 1,$/&\n  "name": "Our talk",\n  "description": "Die eigenen Tasten für Vorträge",/' profile.json \
  >"$user_presets/eigene.json"
ctl preset list
expect_in "preset list with a user's preset" "$out" "Our talk             PX-10  Die eigenen Tasten für Vorträge"
ctl preset apply powerpoint
expect_status "preset apply" 0
expect_keys "preset apply powerpoint" 00004E003E0005004B023E0029000000
ctl preset apply "OUR TALK"
expect_status "preset apply of the user's preset" 0
expect_keys "preset apply of the user's preset" "$px10_factory"
rm -rf "$user_presets"
"$pxsim" keys "$id" 00033E003E0005004B00510052000000 >/dev/null

# A remote that stops answering: the transfer fails and the remote keeps its keys.
"$pxsim" fault "$id" silent >/dev/null
ctl set 1 F5
expect_status "set against a silent remote" $exit_transfer
expect_in "set against a silent remote" "$err" "no answer within 3 s"
"$pxsim" fault "$id" none >/dev/null
expect_keys "set against a silent remote" 00033E003E0005004B00510052000000

# Every remote at once: one line per remote, each store read back.
id2=$("$pxsim" plug px20) || { echo "pxsim plug failed" >&2; exit 1; }
ctl defaults --all
expect_status "defaults --all" 0
expected="PX-10  pxsim:$id/  stored, verified
PX-20  pxsim:$id2/  stored, verified"
[[ $out == "$expected" ]] || fail "defaults --all said:
$out
not:
$expected"
expect_keys "defaults --all" "$px10_factory"
ctl set 2 Ctrl+F5 --all --json
expect_status "set --all --json" 0
[[ $(json_field 'j["format"], [r["result"] for r in j["remotes"]], [r["keys"][1]["code"] for r in j["remotes"]]' <<<"$out") == "velorinctl-set ['stored', 'stored'] ['013E', '013E']" ]] ||
  fail "set --all --json said: $out"
id=$id2 expect_keys "set --all on the PX-20" 00004B013E0005003E00520051000000

exit $((failures > 0))
