# The research goal in the real terminal: F2 sets Monarchy by its name, row 1
# shows the steps left, the offers that begin a shortest plan carry the mark
# (bright white on green in colour, reversed under TERM=vt100), F3 shows the
# plan and any key closes it, and the goal is kept beside the save file.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

MARK=$'\u25c4'
# The five offers of step 1 each begin a plan of five steps to Monarchy.
OFFERS="Alp Bro Cer Hor Mas"

# marked ROW ABBREV: the row shows ABBREV followed by the mark.
marked() { row "$1" | grep -qF "$2$MARK"; }
# goal_line_is TEXT: row 1 ends with TEXT.
goal_line_is() { row 1 | sed 's/ *$//' | grep -qF -- "$1" && [ "$(row 1 | sed 's/ *$//' | tail -c $((${#1} + 1)))" = "$1" ]; }

for term in tmux-256color vt100; do
  end_session
  rm -f "$GAME/game.sav" "$GAME/game.sav.goal"
  PROGRAM_TERM=$term start_program "$GAME" "$BINARY" game.sav
  wait_for_text "F1 = help"

  send_keys F2
  wait_for_text "Goal: "
  send_keys m o n a r c h y
  wait_for_text "goal: Monarchy"
  send_keys Enter
  wait_until "$term: row 1 does not show the goal" goal_line_is "Goal Mon: 5 steps"
  row=5
  for abbrev in $OFFERS; do
    wait_until "$term: $abbrev is not marked" marked $row "$abbrev"
    row=$((row + 1))
  done
  # The cursor keeps its colour on the marked Alp.
  if [ "$term" = vt100 ]; then
    # Without colours: the mark reversed (SGR 7), the cursor too, and bold.
    colour_row 6 | grep -qF $'\e[7m'"$MARK" || fail "$term: the mark is not reversed"
  else
    red_on 5 "Alp" || fail "$term: the cursor on Alp lost its colour"
    colour_row 6 | grep -qF $'42m'"$MARK" || fail "$term: the mark is not on green"
  fi

  # Alphabet recorded: four steps left, the marks of step 2.
  send_keys Enter
  wait_until "$term: the goal did not count down" goal_line_is "Goal Mon: 4 steps"

  send_keys F3
  wait_for_text "The plan toward the goal"
  wait_for_text "4 steps to Monarchy (Mon)"
  wait_for_text "           detour: "
  send_keys x
  wait_until "$term: a key did not close the plan" row_is 2 "=1  =2"

  send_keys F10
  wait_for_text "Exit?  Y/N"
  send_keys y
  rc=$(wait_for_exit)
  [ "$rc" = 0 ] || fail "$term: exit code $rc, not 0"
  [ "$(od -c <"$GAME/game.sav.goal")" = "$(printf 'Mon\r\n' | od -c)" ] ||
    fail "$term: the goal file holds: $(od -c <"$GAME/game.sav.goal")"
  expected=$(printf '0\r\nAlp\r\n' | od -c)
  [ "$(od -c <"$GAME/game.sav")" = "$expected" ] || fail "$term: the save file changed its format"
done

# Started again, the goal is back.
end_session
start_program "$GAME" "$BINARY" game.sav
wait_for_text "Goal Mon: 4 steps"
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc after the restart, not 0"
echo "PASS"
