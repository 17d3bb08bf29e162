#!/usr/bin/env bash
# The layer check must catch what it is there for: in a copy of the tree, an
# include planted into each layer of the graph from a folder that layer may
# not use, and a curses include outside the curses backend, each fail it and
# are named.
# Usage: planted_include_test.sh TOP LAYERS
set -euo pipefail
top=$1
graph=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$top/src" "$scratch/src"
"$top/scripts/check-layers" "$graph" "$scratch/src" >/dev/null || { echo "the clean tree fails"; exit 1; }

check_planted() {
  local file=$1 line=$2 expected=$3
  rm -rf "$scratch/planted" && cp -r "$scratch/src" "$scratch/planted"
  printf '%s\n' "$line" >>"$scratch/planted/$file"
  if out=$("$top/scripts/check-layers" "$graph" "$scratch/planted"); then
    echo "not caught: '$line' in $file"
    exit 1
  fi
  grep -qF "$expected" <<<"$out" || { echo "unexpected report for '$line': $out"; exit 1; }
}

# Every layer gets an include of a header from a folder it may not use.
declare -A allowed=()
while IFS= read -r entry; do
  [ -n "$entry" ] && allowed[${entry%%:*}]=" ${entry#*: } "
done <"$graph"
planted=0
for layer in "${!allowed[@]}"; do
  [ "$layer" = entry ] && continue
  # A layer declared before any code is written for it has nothing to check yet.
  [ -d "$scratch/src/$layer" ] || continue
  host=$(cd "$scratch/src" && find "$layer" -maxdepth 1 -name '*.cpp' | sort | head -n 1)
  [ -n "$host" ] || { echo "layer $layer has no source file to plant into"; exit 1; }
  for other in "${!allowed[@]}"; do
    [ "$other" = "$layer" ] || [ "$other" = entry ] && continue
    [[ ${allowed[$layer]} == *" $other "* ]] && continue
    # A folder inside this one (terminal/curses in terminal) is not above it by name alone.
    [[ $other == "$layer"/* ]] && continue
    header=$(cd "$scratch/src" && find "$other" -maxdepth 1 -name '*.h' | sort | head -n 1)
    [ -n "$header" ] || continue
    check_planted "$host" "#include \"$header\"" "$host:"
    planted=$((planted + 1))
    break
  done
done
[ "$planted" -gt 0 ] || { echo "nothing was planted"; exit 1; }

check_planted textui/window.cpp '#include <curses.h>' 'only the curses backend may use curses'
check_planted widgets/pick_grid.cpp '#include <ncursesw/curses.h>' 'only the curses backend may use curses'
check_planted terminal/key_decode.cpp '#include <term.h>' 'only the curses backend may use curses'
check_planted main.cpp '#include <term.h>' 'only the curses backend may use curses'
echo "every planted include caught ($planted layers)"
