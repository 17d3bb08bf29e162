# A short game in a real terminal, played with the keys a player uses:
# arrows, Enter, the space bar, a typed abbreviation mended with Backspace,
# undo and redo, both display modes, the help pages, and F10 with Y, which
# ends with exit code 0 and the history in the save file.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"
cp -r "$SOURCE_DIR/examples/." "$GAME/" || fail "no examples directory"
rm -f "$GAME"/*.sav "$GAME/save.txt"
# One free advance, Alphabet, from an earlier run.
printf '1\r\nAlp\r\n' >"$GAME/save.txt"

screen_has() { capture | grep -qF -- "$1"; }
screen_lacks() { ! screen_has "$1"; }

start_program "$GAME" "$BINARY" save.txt
wait_for_text "F1 = help"

# The saved free advance is replayed as step 0; step 1 is the current one,
# its first offer under the cursor.
wait_until "the status line does not show 1 free advance" \
  row_is 1 "                         Number of free advances:  1"
wait_until "the strip does not show steps 0 and 1" row_is 2 "=0  =1"
wait_until "Alp is not listed" listed Alp
colour_row 1 | grep -qF $'\e[30m Number of free advances:  1' ||
  fail "the status line is not black on light grey"
wait_until "the committed choice is not in the cursor colour" red_on 5 Alp
wait_until "the cursor is not on Bro" red_on 5 "Alp"$'\e[47m '$'\e[41m'"Bro"

# Down and Enter: Cer is recorded at step 1.
send_keys Down
wait_until "Down did not move the cursor to Cer" red_on 6 Cer
send_keys Enter
wait_until "Enter did not commit step 1" row_is 2 "=0  =1  =2"
wait_until "Cer is not listed" listed Cer

# The space bar shows the full name in red until the next key.
send_keys Space
wait_until "no full name after the space bar" red_on 5 '"Bronze Working"'
send_keys Space
wait_until "the full name did not go away" screen_lacks '"Bronze Working"'

# A letter opens the prompt; a slip is mended with Backspace.
send_keys m x
wait_for_text "New advance: mx"
send_keys BSpace o n
wait_for_text "New advance: mon"
send_keys Enter
wait_until "the typed Mon was not recorded" row_is 2 "=0  =1  =2  =3"
wait_until "Mon is not listed" listed Mon
wait_until "the prompt did not close" screen_lacks "New advance:"

# Backspace takes the step back; Ctrl+Right redoes it.
send_keys BSpace
wait_until "Backspace did not take the step back" row_is 2 "=0  =1  =2"
wait_until "Mon is still listed after the undo" not_listed Mon
send_keys C-Right
wait_until "Ctrl+Right did not redo the step" row_is 2 "=0  =1  =2  =3"
wait_until "Mon is not listed after the redo" listed Mon

# F5: full mode, every block rebuilt with its rule column and the mark of
# the first advance; F5 again: back to brief mode.
send_keys F5
wait_until "F5 did not switch to full mode" row_is 2 " =0           =1           =2           =3"
row 3 | grep -q '^│' || fail "no rule column in full mode"
screen_has '*' || fail "no first-advance mark in full mode"
colour_row 5 | grep -qF $'\e[31m' || fail "no advance hidden in red in full mode"
send_keys F5
wait_until "F5 did not switch back to brief mode" row_is 2 "=0  =1  =2  =3"

# F1: two pages, then the step as it was.
send_keys F1
wait_for_text "help: page 1/2"
send_keys Enter
wait_for_text "help: page 2/2"
send_keys Enter
wait_for_text "F1 = help"
wait_until "the step is not back after the help" row_is 2 "=0  =1  =2  =3"

# F10 asks; Y ends the run.
send_keys F10
wait_for_text "Exit?  Y/N"
colour_row 12 | grep -qF $'\e[41m' || fail "the question is not on red"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc, not 0"

# Newest first, lines ended with CR LF.
expected=$(printf '1\r\nMon\r\nCer\r\nAlp\r\n' | od -c)
actual=$(od -c <"$GAME/save.txt")
[ "$actual" = "$expected" ] || fail "the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
[ -e "$GAME/save.txt.bak" ] && fail "a backup of a file that was read without fault"
echo "PASS: game"
