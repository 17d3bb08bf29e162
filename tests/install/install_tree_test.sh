#!/usr/bin/env bash
# What README.md promises a new user: scripts/play builds what `cmake --install`
# needs, the install puts exactly the program, its manual page and its
# documents under the prefix, and the installed program runs beside a game
# found with --rules. Runs in a fresh build directory and a temporary prefix.
set -euo pipefail
top=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bw-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

BW_BUILD_DIR="$scratch/build" "$top/scripts/play" --build-only >/dev/null
cmake --install "$scratch/build" --prefix "$scratch/prefix" >/dev/null ||
  fail "cmake --install after scripts/play"

prefix=$scratch/prefix
expected="bin/brindlewortheram
share/doc/brindlewortheram/CHANGELOG.md
share/doc/brindlewortheram/README.md
share/doc/brindlewortheram/rules.txt
share/man/man6/brindlewortheram.6.gz"
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files:"$'\n'"$actual"
[ -x "$prefix/bin/brindlewortheram" ] || fail "the program is not executable"

version=$("$prefix/bin/brindlewortheram" --version)
[[ $version == "brindlewortheram "* ]] || fail "--version said: $version"
gzip -t "$prefix/share/man/man6/brindlewortheram.6.gz" || fail "the manual page is no gzip file"
gzip -dc "$prefix/share/man/man6/brindlewortheram.6.gz" | cmp -s - "$top/docs/brindlewortheram.6" ||
  fail "the installed manual page is not docs/brindlewortheram.6"
cmp -s "$prefix/share/doc/brindlewortheram/rules.txt" "$top/examples/rules.txt" ||
  fail "the installed example is not examples/rules.txt"

# Beside a game: the rules in the game's folder, the save file where the
# player is.
mkdir -p "$scratch/civ2" "$scratch/player"
cp "$top/examples/rules.txt" "$scratch/civ2/RULES.TXT"
printf '0\r\n' >"$scratch/player/game.sav"
offers=$(cd "$scratch/player" && "$prefix/bin/brindlewortheram" --rules ../civ2 --offers game.sav)
[ "$(head -n 1 <<<"$offers")" = "Step 1" ] || fail "--rules ../civ2 --offers said: $offers"
offers=$(cd "$scratch/player" &&
  BRINDLEWORTHERAM_RULES="$prefix/share/doc/brindlewortheram" "$prefix/bin/brindlewortheram" --offers)
[ "$(head -n 1 <<<"$offers")" = "Step 1" ] || fail "the installed example as rules: $offers"
echo "install tree as expected"
