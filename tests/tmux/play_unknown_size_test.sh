# A terminal that does not tell its size (a pseudo-terminal left at 0x0, as
# `script` with no terminal of its own, or a container's before its first
# resize): curses takes the terminfo default of 24 lines, so the screen must
# be laid out for 24 rows, not ask to enlarge a terminal nobody measured.
# Runs the program under util-linux `script` rather than tmux, which always
# gives its panes a size.
set -u
source "$(dirname "$0")/lib.sh"
new_game "$@"
if ! command -v script >/dev/null 2>&1; then
  echo "SKIP: no script"
  exit $TEST_SKIPPED
fi

# Not in the form the program writes: the file is rewritten on the way out.
printf '0\nalp\n' >"$GAME/save.txt"
output="$WORK_DIR/terminal.out"
# F10 as xterm sends it, then Y; the pauses let each frame come first.
(sleep 1; printf '\033[21~'; sleep 0.5; printf 'y'; sleep 0.5) |
  (cd "$GAME" && TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 LINES= COLUMNS= \
    timeout 20 script -qec "$(printf '%q' "$BINARY") save.txt" /dev/null) >"$output"
rc=$?
grep -q "Please enlarge" "$output" && fail "the notice instead of the screen: $(tr -d '\033' <"$output" | tail -c 300)"
grep -q "F1 = help" "$output" || fail "no screen drawn"
grep -q "Exit?  Y/N" "$output" || fail "F10 did not ask"
[ "$rc" = 0 ] || fail "exit code $rc, not 0"
[ "$(od -c <"$GAME/save.txt")" = "$(printf '0\r\nAlp\r\n' | od -c)" ] ||
  fail "the save file is not the history: $(od -c <"$GAME/save.txt")"
echo "PASS"
