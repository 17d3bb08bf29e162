# The screen capture in README.md ("What it looks like") is the real program's
# screen: the example rules.txt and the game in fixtures/readme_step49.sav,
# at 80x25, compared row by row (trailing blanks aside) with the README block.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"
cp "$(dirname "$0")/fixtures/readme_step49.sav" "$GAME/game.sav" || fail "no fixture"

# The block: the lines between the fences after the section's heading.
expected=$(awk '/^## What it looks like/ { section = 1 }
                section && /^```/ { if (inside) exit; inside = 1; next }
                inside { sub(/ +$/, ""); print }' "$SOURCE_DIR/README.md")
[ "$(wc -l <<<"$expected")" -eq 25 ] || fail "README.md's capture is not 25 rows"

start_program "$GAME" "$BINARY" game.sav
wait_for_text "F1 = help"
at_step_49() { row 2 | grep -q '=48 =49 *$'; }
wait_until "the replay does not reach step 49" at_step_49
# Compared again until the frame has fully reached tmux.
shows_capture() { [ "$(capture | sed 's/ *$//')" = "$expected" ]; }
if ! (wait_until "differs" shows_capture) >/dev/null; then
  diff <(echo "$expected") <(capture | sed 's/ *$//') | head -n 20
  fail "README.md's capture differs from the screen"
fi
send_keys F10 y
[ "$(wait_for_exit)" = 0 ] || fail "F10 y did not end the run with 0"
echo "README capture matches the program"
