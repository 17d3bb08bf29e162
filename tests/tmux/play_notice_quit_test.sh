# Started in a terminal too small for even 80x24: the notice says what is
# needed and how to leave; F10 asks, every other key is dropped, and Y ends
# the run as F10 Y does, the save file written. Without a save file the
# question says, as the exit box does, that the history will not be kept.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# Not in the form the program writes: the file is rewritten on the way out.
printf '1\nalp\n' >"$GAME/save.txt"
PANE_COLUMNS=60 PANE_ROWS=20 start_program "$GAME" "$BINARY" save.txt
wait_for_text "Please enlarge the terminal to 80x24 (now 60x20)"
row_is 2 "F10: quit" || fail "the notice does not name F10"
send_keys Enter Down Enter y
sleep 0.3
[ -f "$WORK_DIR/rc" ] && fail "a key other than F10 ended the run"
send_keys F10
wait_until "F10 does not ask the exit question" row_is 3 "Exit?  Y/N"
row_is 4 "" || fail "a run with a save file says its history is not kept"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc, not 0"
[ "$(od -c <"$GAME/save.txt")" = "$(printf '1\r\nAlp\r\n' | od -c)" ] ||
  fail "the save file was not written as F10 Y writes it: $(od -c <"$GAME/save.txt")"
end_session

PANE_COLUMNS=60 PANE_ROWS=20 start_program "$GAME" "$BINARY"
wait_for_text "Please enlarge the terminal to 80x24 (now 60x20)"
send_keys C-q
wait_until "Ctrl+Q does not ask the exit question" row_is 3 "Exit?  Y/N"
row_is 4 "No save file: the history will not be kept." ||
  fail "the question without a save file does not say the history is lost"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc without a save file, not 0"
echo "PASS"
