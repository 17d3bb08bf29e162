# The most common default terminal, 80x24: the whole screen fits, the list
# of discovered advances gives up its last row, "F1 = help" sits on row 24,
# and a game plays to F10 Y and its save file. A larger terminal shows the
# screen centred.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

PANE_ROWS=24 start_at_step_one "80x24: "
row_is 24 "$(printf '%70sF1 = help' '')" || fail "no \"F1 = help\" on row 24"
listed Alp || fail "Alp is not listed"
send_keys Enter
wait_until "Enter did not record step 1" row_is 2 "=0  =1  =2"
colour_row 17 | grep -qF "─" || fail "no rule on row 17"
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc, not 0"
[ "$(tr -d '\r' <"$GAME/save.txt" | wc -l)" -eq 3 ] ||
  fail "the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
# Newest first: the step recorded at 80x24, then the one saved before.
[ "$(tr -d '\r' <"$GAME/save.txt" | sed -n '1p;3p' | tr '\n' ' ')" = "1 Alp " ] ||
  fail "the save file lost the saved step: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
end_session

# 132x43: the 80x25 screen from line 10, column 27; around it the background.
printf '%s' "$SAVED_AT_STEP_ONE" >"$GAME/save.txt"
PANE_COLUMNS=132 PANE_ROWS=43 start_program "$GAME" "$BINARY" save.txt
wait_for_text "F1 = help"
wait_until "132x43: the replay does not show steps 0 and 1 on line 11" \
  eval '[ "$(capture | sed -n 11p | sed "s/ *$//")" = "$(printf "%26s=0  =1" "")" ]'
line=$(capture | sed -n 10p)
[ "${line:50:28}" = " Number of free advances:  1" ] || fail "row 1 is not centred: \"$line\""
[ "$(capture | sed -n 34p | sed 's/ *$//')" = "$(printf '%96sF1 = help' '')" ] ||
  fail "\"F1 = help\" is not on line 34, columns 97 to 105"
[ -z "$(capture | sed -n '1,9p;35,43p' | tr -d ' \n')" ] || fail "something drawn outside the screen"
colour_row 1 | grep -qF $'\e[' || fail "the margin is not in the background colour"
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys n
echo "PASS"
