#!/usr/bin/env bash
# scripts/lib/check-skipped over a real CTest run: a small project whose
# tests skip in each way CTest and GoogleTest have, then the check with
# allow-lists that miss some of them, name all of them, or lack a reason.
# Usage: check_skipped_test.sh CHECK_SKIPPED
set -uo pipefail -o noglob
check=${1:?usage: check_skipped_test.sh CHECK_SKIPPED}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(skips NONE)
enable_testing()
add_test(NAME runs COMMAND sh -c "echo fine")
add_test(NAME exits_77 COMMAND sh -c "echo 'SKIP: Xvfb is not installed'; exit 77")
set_tests_properties(exits_77 PROPERTIES SKIP_RETURN_CODE 77)
# A GoogleTest case that CTest runs alone (gtest_discover_tests sets this regex).
add_test(NAME Discovered.Case COMMAND sh -c "echo '[  SKIPPED ] Discovered.Case (0 ms)'")
set_tests_properties(Discovered.Case PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
# A GoogleTest program run as one entry: it passes with a case skipped
# inside, after more output than CTest keeps of a passing test by default.
add_test(NAME whole_program COMMAND sh -c "seq 1 3000; echo '[  SKIPPED ] Udev.Monitor (1 ms)'; echo '[  SKIPPED ] 1 test, listed below:'; echo '[  SKIPPED ] Udev.Monitor'")
# The same with --gtest_brief=1, which only counts skipped and disabled cases.
add_test(NAME brief_program COMMAND sh -c "echo '[  PASSED  ] 3 tests.'; echo '[  SKIPPED ] 2 tests.'; echo '  YOU HAVE 1 DISABLED TEST'")
# GoogleTest in colour (GTEST_COLOR=yes).
add_test(NAME coloured_program COMMAND sh -c "printf '\\033[0;32m[  SKIPPED ] \\033[mPaint.Case (0 ms)\\n'")
add_test(NAME switched_off COMMAND true)
set_tests_properties(switched_off PROPERTIES DISABLED ON)
CMAKE
cmake -S "$work/project" -B "$work/build" >/dev/null || exit 125
(cd "$work/build" && ctest --output-junit "$work/junit.xml" --test-output-size-passed 4000000 >/dev/null) || exit 125

all_skipped="exits_77 Discovered.Case whole_program/Udev.Monitor brief_program/* brief_program/DISABLED_* coloured_program/Paint.Case switched_off"
# name | allow-list lines | wanted status | names the report must list as not allowed
cases=(
  "empty list||1|$all_skipped"
  "one allowed|exits_77 no X server here|1|Discovered.Case whole_program/Udev.Monitor brief_program/* brief_program/DISABLED_* coloured_program/Paint.Case switched_off"
  "all allowed|exits_77 a reason;Discovered.Case a reason;whole_program/Udev.Monitor a reason;brief_program/* a reason;brief_program/DISABLED_* a reason;coloured_program/Paint.Case a reason;switched_off a reason|0|"
  "a passing test allowed is no excuse|runs a reason|1|$all_skipped"
  "an entry without a reason|exits_77|2|"
)
reported() { [[ $'\n'$report == *$'\n'"  $1: "* ]]; }
for entry in "${cases[@]}"; do
  IFS='|' read -r name lines wanted listed <<<"$entry"
  tr ';' '\n' <<<"$lines" | sed 's/^$/# nothing allowed/' >"$work/allowed"
  "$check" "$work/junit.xml" "$work/allowed" >"$work/out" 2>&1
  status=$?
  report=$(sed -n '/did not run and are not in/,$p' "$work/out")
  problems=()
  [[ $status == "$wanted" ]] || problems+=("status $status, not $wanted")
  for test in $listed; do
    reported "$test" || problems+=("$test not reported")
  done
  for test in $all_skipped runs; do
    [[ " $listed " == *" $test "* ]] && continue
    reported "$test" && problems+=("$test reported though allowed or run")
  done
  if ((${#problems[@]})); then
    echo "FAIL $name: ${problems[*]}; output:"
    sed 's/^/  /' "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
# The report says why a test skipped, in the test's own words.
"$check" "$work/junit.xml" /dev/null >"$work/out" 2>&1
grep -q "^  exits_77: .*SKIP: Xvfb is not installed" "$work/out" || {
  echo "FAIL the report does not give the test's own reason:"
  sed 's/^/  /' "$work/out"
  failures=$((failures + 1))
}
((failures == 0))
