# shellcheck shell=bash
# Sourced by the scripts that run velorinctl.exe under wine against pxsim.
# Before sourcing: pxsim and ctl (the native pxsim and velorinctl.exe), and
# work_name (the temporary folder's name). Provides work (that folder, the
# current one, removed at the end), failures, and:
#   fail MESSAGE          counts a failure and says it
#   ctl ARGS...           runs the tool: $status, $out and $err
#   expect_status WHAT WANTED
#   expect_in WHAT TEXT PART
#   expect_keys WHAT WANTED   the keys pxsim holds for remote $id
#   json_field EXPR [ARG...]  a field of the JSON on standard input, by a
#                         Python expression on `j` (and sys.argv, the ARGs)

work=$(mktemp -d "${TMPDIR:-/tmp}/$work_name.XXXXXX") || exit 125
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 125
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

ctl() {
  "$VELORIN_WINE" "$ctl" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  out=$(<"$work/out") err=$(<"$work/err")
}
expect_status() {  # WHAT WANTED
  [[ $status == "$2" ]] || fail "$1: status $status, not $2; said: $err"
}
expect_in() {  # WHAT TEXT PART
  [[ $2 == *"$3"* ]] || fail "$1: \"$3\" missing from: $2"
}
expect_keys() {  # WHAT WANTED
  local held
  held=$("$pxsim" keys "$id")
  [[ $held == "$2" ]] || fail "$1: the remote holds $held, not $2"
}
json_field() {
  python3 -c "import json, sys; j = json.load(sys.stdin); print($1)" "${@:2}"
}
