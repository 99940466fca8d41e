#!/usr/bin/env bash
# velorinctl.exe under wine with names outside the ANSI code page of a
# Western Windows: a profile exported into a Cyrillic folder under a name
# with Chinese and a character beyond the Basic Plane, found under exactly
# that name, imported back by its full Windows path; a missing profile named
# in the failure as typed; a preset with a Cyrillic name applied.
# Wine turns the Unix arguments into UTF-16 by the Unix locale, which must be
# UTF-8 for these names (the test runs under with_locale.sh C.UTF-8); the
# Windows code page of that locale is 1252.
# Usage: velorinctl_wine_unicode_test.sh PXSIM VELORINCTL.EXE
set -uo pipefail
pxsim=$1 ctl=$2
: "${VELORIN_WINE:?run through scripts/lib/wine-run --script}" "${DOVRANE_SIM:?}"

# Exit statuses, as tools/velorinctl/exit_codes.h documents them.
readonly exit_file=6
readonly px10_factory=00004E003E0005004B00510052000000
# Key 1 Ctrl+Shift+F5, the others as the factory has them.
readonly px10_changed=00033E003E0005004B00510052000000

work_name=velorinctl-unicode
# shellcheck source=SCRIPTDIR/wine_test_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_test_lib.sh"

id=$("$pxsim" plug px10) || { echo "pxsim plug failed" >&2; exit 1; }
"$pxsim" keys "$id" "$px10_changed" >/dev/null

# A user's folder in Cyrillic; a name in Cyrillic, Chinese and a microphone
# (U+1F3A4, a surrogate pair in UTF-16).
folder="Дмитрий"
name="профиль 档案 🎤.json"
mkdir "$folder"
ctl export "$folder\\$name"
expect_status "export to a Unicode name" 0
listing=$(ls -A "$folder")
[[ $listing == "$name" ]] || fail "export to a Unicode name: the folder holds \"$listing\", not \"$name\""
ctl export -
cmp -s "$work/out" "$folder/$name" || fail "export to a Unicode name: the file differs from export -"
strays=$(find . -name '*\?*' 2>/dev/null)
[[ -z $strays ]] || fail "export to a Unicode name: a file of question marks: $strays"

# Imported back by the full Windows path of the file, as a user types it.
"$pxsim" keys "$id" "$px10_factory" >/dev/null
windows_path=$("$VELORIN_WINE" winepath -w "$work/$folder/$name" </dev/null 2>/dev/null | tr -d '\r')
expect_in "winepath" "$windows_path" "\\$folder\\$name"
ctl import "$windows_path"
expect_status "import of a Unicode name" 0
expect_keys "import of a Unicode name" "$px10_changed"
ctl show
expect_status "show after the import" 0
expect_in "show after the import" "$out" "1  Down       Ctrl+Shift+F5"

# A profile that is not there: the failure names it as typed, in UTF-8.
missing="$folder\\нет такого 档案.json"
ctl import "$missing"
expect_status "import of a missing Unicode name" $exit_file
expect_in "import of a missing Unicode name" "$err" "cannot read $missing: "
ctl import "$missing" --json
expect_status "import --json of a missing Unicode name" $exit_file
[[ $(json_field 'j["error"]["code"], j["error"]["reason"].startswith(sys.argv[1])' "cannot read $missing: " <<<"$out") == "file-unreadable True" ]] ||
  fail "import --json of a missing Unicode name said: $out"
expect_keys "import of a missing Unicode name" "$px10_changed"

# A preset of the user's own with a Cyrillic name, applied by that name.
appdata=$("$VELORIN_WINE" cmd /c echo %APPDATA% </dev/null | tr -d '\r')
user_presets=$("$VELORIN_WINE" winepath -u "$appdata\\Velorin\\presets" </dev/null | tr -d '\r')
mkdir -p "$user_presets"
"$pxsim" keys "$id" "$px10_factory" >/dev/null
ctl export -
sed 's/^  "version": 1,$/&\n  "name": "Доклад 档案",\n  "description": "Заводские клавиши",/' "$work/out" \
  >"$user_presets/доклад.json"
"$pxsim" keys "$id" "$px10_changed" >/dev/null
ctl preset apply "Доклад 档案"
expect_status "preset apply by a Cyrillic name" 0
expect_keys "preset apply by a Cyrillic name" "$px10_factory"
rm -rf "$user_presets"

exit $((failures > 0))
