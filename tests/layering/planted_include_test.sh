#!/usr/bin/env bash
# The layer check must catch what it is there for: a copy of the tree with one
# upward include and one curses include outside the terminal layer fails it,
# and each planted line is named.
set -euo pipefail
top=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$top/src" "$scratch/src"
"$top/scripts/check-layers" "$scratch/src" >/dev/null || { echo "the clean tree fails"; exit 1; }

check_planted() {
  local file=$1 line=$2 expected=$3
  rm -rf "$scratch/planted" && cp -r "$scratch/src" "$scratch/planted"
  printf '%s\n' "$line" >>"$scratch/planted/$file"
  if out=$("$top/scripts/check-layers" "$scratch/planted"); then
    echo "not caught: '$line' in $file"
    exit 1
  fi
  grep -q "$expected" <<<"$out" || { echo "unexpected report for '$line': $out"; exit 1; }
}
check_planted research/candidates.cpp '#include "widgets/pick_grid.h"' 'research/candidates.cpp:.*widgets/pick_grid.h'
check_planted catalogue/lookups.h '#include "research/planner.h"' 'catalogue/lookups.h'
check_planted terminal/cp437.cpp '#include "textui/screen.h"' 'terminal/cp437.cpp'
check_planted textui/window.cpp '#include <curses.h>' 'only the terminal layer may use curses'
check_planted widgets/pick_grid.cpp '#include <ncursesw/curses.h>' 'only the terminal layer may use curses'
check_planted textui/screen.cpp '#include "research/planner.h"' 'textui/screen.cpp'
check_planted main.cpp '#include <term.h>' 'only the terminal layer may use curses'
echo "every planted include caught"
