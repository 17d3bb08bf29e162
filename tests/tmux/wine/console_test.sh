# The Windows program under Wine in a real terminal: Wine's console drives the
# tmux pane, so the frame, its colours and glyphs, the keys (Ctrl+Left
# included, Ctrl+C), the save after every step, the lock and the exit are the ones a
# player on Windows gets from the console terminal.
# Usage: console_test.sh PROGRAM.exe SOURCE_DIR WINE_PREFIX
set -u
source "$(dirname "$0")/../lib.sh"
new_wine_game "$@"

save_lines() { tr -d '\r' <"$GAME/save.txt" | paste -sd ' '; }
# saved_as LINES WHAT: the save file comes to hold LINES (joined by blanks).
saved_as() {
  local waited=0
  until [ "$(save_lines)" = "$1" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 200 ] && fail "$2: the save file holds \"$(save_lines)\" ($(ls -a "$GAME" | paste -sd ' '))"
  done
  return 0
}

printf '1\r\nAlp\r\n' >"$GAME/save.txt"
# The first run of a new Wine prefix makes it, which takes about 40 s.
start_program "$GAME" wine "$BINARY" save.txt
wait_for_text "F1 = help" 120
wait_until "the replay does not show steps 0 and 1" row_is 2 "=0  =1"

# The frame: bright white on light grey, the rule and the name line in box
# glyphs and CP437's middle dot, the cursor on red.
colour_row 1 | grep -q $'^\e\\[97m\e\\[47m' || fail "row 1 is not bright white on light grey"
row 17 | grep -qF "── " || fail "row 17 is no rule of box glyphs"
row 25 | grep -qE 'F1 = help$' || fail "row 25 does not end with 'F1 = help'"
wait_until "the cursor is not on the first offered advance" red_on 5 Bro

# Keys: Down moves the cursor, Enter records the step and the file holds it
# at once, Ctrl+Left takes it back.
send_keys Down
wait_until "Down did not move the cursor" red_on 6 Cer
send_keys Enter
wait_until "Enter recorded no step 2" row_is 2 "=0  =1  =2"
saved_as "1 Cer Alp" "the step was not saved at once"
send_keys C-Left
wait_until "Ctrl+Left did not undo the step" row_is 2 "=0  =1"
saved_as "1 Cer Alp" "the undo was not saved"

# A second program on the same save file says so and leaves it alone.
second=$(cd "$GAME" && wine "$BINARY" save.txt </dev/null 2>&1)
second_rc=$?
[ "$second_rc" -eq 3 ] || fail "a second program on the save file ended with $second_rc: $second"
grep -qF "in use" <<<"$second" || fail "the second program did not say the file is in use: $second"

# Ctrl+C asks "Exit?" as F10 does (Wine's console sends it as a signal, which
# the program reads as the key), and N takes the question back.
send_keys C-c
wait_for_text "Exit?"
send_keys n
wait_until "N did not take the exit question back" sh -c "! tmux -L '$TMUX_SOCKET' capture-pane -p -t '$PANE' | grep -qF 'Exit?'"

# F10 and Y end the run with exit code 0 and the history saved.
send_keys F10
wait_for_text "Exit?"
send_keys y
rc=$(wait_for_exit 30)
[ "$rc" = 0 ] || fail "F10 Y ended with exit code $rc"
[ "$(save_lines)" = "1 Cer Alp" ] || fail "the save file holds $(save_lines)"
[ ! -e "$GAME/save.txt.lock" ] || fail "the lock file stayed behind"
echo "PASS"
