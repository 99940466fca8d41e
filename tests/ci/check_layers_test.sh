#!/usr/bin/env bash
# scripts/lib/check-layers over small trees of its own: a tree whose uses all
# go down passes; each kind of use that goes up fails and is named.
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# make_tree DIR: low/ below high/, high/sub more specific than high, top/ unnamed.
make_tree() {
  local t=$1
  mkdir -p "$t/docs" "$t/low/inc" "$t/high/sub" "$t/top" "$t/build/low"
  cat >"$t/docs/architecture.md" <<'MD'
# Layers of a test tree
## Layers
| Folder | May use |
|---|---|
| `low` | - |
| `high` | `low` |
| `high/sub` | `high`, `low` |
## After the table
| `low` | `high` |
MD
  printf '#include "low_util.h"\n#include <vector>\n#include "generated_by_the_build.h"\n' >"$t/low/low.cpp"
  printf '#pragma once\n' >"$t/low/inc/low_util.h"
  printf '#include "low_util.h"\n' >"$t/high/high.cpp"
  printf '#pragma once\n' >"$t/high/high.h"
  printf '#include "high.h"\n#include "../high.h"\n' >"$t/high/sub/sub.cpp"
  printf '#include "high.h"\n' >"$t/top/test.cpp"  # an unnamed folder sits on top
  printf '#include "high.h"\n' >"$t/build/low/copy.cpp"  # build trees are not read
  printf 'add_library(low_lib STATIC low.cpp)\n' >"$t/low/CMakeLists.txt"
  printf 'add_library(high_lib STATIC high.cpp)\ntarget_link_libraries(high_lib PUBLIC low_lib m)\n' >"$t/high/CMakeLists.txt"
}

# expect NAME STATUS PATTERN DIR: check-layers DIR exits with STATUS and prints PATTERN.
expect() {
  local name=$1 want=$2 pattern=$3 dir=$4 out rc=0
  out=$("$check" "$dir" 2>&1) || rc=$?
  if [[ $rc != "$want" ]] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL $name: status $rc (wanted $want), output:"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

make_tree "$tmp/clean"
expect "a tree whose uses go down passes" 0 'every include and link goes down' "$tmp/clean"

make_tree "$tmp/include_up"
printf '#include "high.h"\n' >>"$tmp/include_up/low/low.cpp"
expect "an include of a higher folder fails" 1 '^low/low.cpp: includes "high.h" \(high/high.h\): low may not use high$' "$tmp/include_up"

make_tree "$tmp/relative_up"
printf '#include "../high/high.h"\n' >>"$tmp/relative_up/low/low.cpp"
expect "an include by a relative path fails" 1 'low/low.cpp: includes "../high/high.h" \(high/high.h\)' "$tmp/relative_up"

make_tree "$tmp/sibling_up"
printf '#pragma once\n' >"$tmp/sibling_up/high/sub/sub.h"
printf '#include "sub.h"\n' >>"$tmp/sibling_up/high/high.cpp"
expect "a folder using its more specific sub-folder fails" 1 'high/high.cpp: includes "sub.h" \(high/sub/sub.h\): high may not use high/sub' "$tmp/sibling_up"

make_tree "$tmp/link_up"
cat >>"$tmp/link_up/low/CMakeLists.txt" <<'CM'
# target_link_libraries(low_lib PRIVATE high_lib) in a comment is no link
target_link_libraries(low_lib
  PUBLIC m
  PRIVATE $<$<BOOL:ON>:m> high_lib)
CM
expect "a link to a higher folder's target fails" 1 '^low/CMakeLists.txt: low_lib links high_lib \(high/CMakeLists.txt\): low may not use high$' "$tmp/link_up"
out=$("$check" "$tmp/link_up" 2>&1 || true)
if [[ $(grep -c 'low_lib links high_lib' <<<"$out") != 1 ]]; then
  echo "FAIL the commented link was counted: $out"
  failures=$((failures + 1))
fi

make_tree "$tmp/include_dir_up"
printf 'target_include_directories(low_lib PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/inc ${PROJECT_SOURCE_DIR}/high/sub ${CMAKE_BINARY_DIR}/gen)\n' >>"$tmp/include_dir_up/low/CMakeLists.txt"
expect "an include folder of a higher folder fails" 1 '^low/CMakeLists.txt: low_lib includes from \$\{PROJECT_SOURCE_DIR\}/high/sub: low may not use high/sub$' "$tmp/include_dir_up"

make_tree "$tmp/no_table"
printf '# No layers here\n' >"$tmp/no_table/docs/architecture.md"
expect "a tree without the table fails" 1 'no table under "## Layers"' "$tmp/no_table"

make_tree "$tmp/unknown_folder"
sed -i 's/| `high` | `low` |/| `high` | `low`, `lower` |/' "$tmp/unknown_folder/docs/architecture.md"
expect "a row naming a folder the table lacks fails" 1 'high may use lower, which the table does not name' "$tmp/unknown_folder"

((failures == 0))
