# The program's own screen in a real terminal: box glyphs and colours as the
# player sees them, cursor moves, a terminal made too small and back, the
# exit with F10 and Y, and SIGTERM while waiting for a key.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# A line of the save file, which ends its lines with CR LF.
save_line() { sed -n "$1p" "$GAME/save.txt" | tr -d '\r'; }
# The rule with the name line on its left part: the advance under the cursor.
rule_end=$(printf '─%.0s' $(seq 30))
rule_drawn() { row 17 | grep -qE "^── [A-Z][^─]* ─+${rule_end}\$"; }
# signal_after_a_step STEP SIGNAL [saved]: a new run records one more step,
# which makes STEP the current one, then gets SIGNAL while it waits for a
# key; its exit code goes to rc.
signal_after_a_step() {
  local pid
  end_session
  start_program "$GAME" "$BINARY" save.txt
  wait_for_text "F1 = help"
  send_keys Enter
  wait_for_text "=$1"
  # With "saved", the signal waits for the save that follows the frame (a
  # count line and STEP - 1 advances), which may still be on its way.
  if [ "${3:-}" = saved ]; then
    wait_until "the save did not follow step $1's frame" \
      test "$(wc -l <"$GAME/save.txt")" -eq "$1"
  fi
  pid=$(program_pid) || fail "no program process"
  [ -n "$pid" ] || fail "no program process"
  kill -"$2" "$pid"
  rc=$(wait_for_exit)
}

start_program "$GAME" "$BINARY" save.txt
wait_for_text "F1 = help"

# The rule above the list is box glyphs with the name line in its left
# part, the help hint ends row 25.
wait_until "row 17 is not a rule of box glyphs with a name line" rule_drawn
row 17 | grep -qF "── Alphabet · opens: " || fail 'the name line does not name Alphabet'
row 25 | grep -qE 'F1 = help$' || fail "row 25 does not end with 'F1 = help'"
# Nothing but text and SGR: no byte of the model reached tmux as a control.
if capture | LC_ALL=C grep -q "[[:cntrl:]]"; then fail "control characters on the screen"; fi

# Bright white on light grey behind everything; the cursor cell on red.
colour_row 1 | grep -q $'^\e\\[97m\e\\[47m' || fail "row 1 is not bright white on light grey"
red_on 5 Alp || fail "the cursor is not on the first advance"
send_keys Down
wait_until "Down did not move the cursor" red_on 6 Bro
colour_row 5 | grep -q $'\e\\[41m' && fail "the old cursor cell is still red"

# Too small: a notice instead of the screen, and no key is lost to it.
resize 70 20
wait_for_text "Please enlarge the terminal to 80x24 (now 70x20)"
capture | grep -qF "F1 = help" && fail "the screen is drawn in a terminal too small for it"
resize 80 25
wait_for_text "F1 = help"
wait_until "the rule is not back after the resize" rule_drawn
wait_until "the cursor is not back after the resize" red_on 6 Bro

# Enter chooses the advance under the cursor and opens the next step.
send_keys Enter
wait_for_text "=2"
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc after F10 and Y"
# The shell's screen is back: the banner printed before the take-over shows,
# the program's screen does not.
capture | grep -qF "F1 = help" && fail "the program's screen stayed after the exit"
capture | grep -qF "Civilization II" || fail "the banner is gone after the exit"
[ "$(save_line 2)" = Bro ] || fail "save file: $(cat "$GAME/save.txt")"

# SIGTERM while the program waits: it saves, gives the terminal back and
# ends with 128 + 15.
signal_after_a_step 3 TERM
[ "$rc" = 143 ] || fail "exit code $rc after SIGTERM"
capture | grep -qF "F1 = help" && fail "the program's screen stayed after SIGTERM"
[ "$(save_line 2)" != Bro ] || fail "SIGTERM did not save the new step"
[ "$(wc -l <"$GAME/save.txt")" -eq 3 ] || fail "save file after SIGTERM: $(cat "$GAME/save.txt")"

# SIGQUIT (what Ctrl+\ sends; sent to the program alone here, as the key
# would end the test's own shell too) ends the run as the signal does, but
# gives the terminal back first; the step shown before it is on disk already.
cp "$GAME/save.txt" "$WORK_DIR/save.before"
signal_after_a_step 4 QUIT saved
[ "$rc" = 131 ] || fail "exit code $rc after SIGQUIT"
capture | grep -qF "F1 = help" && fail "the program's screen stayed after SIGQUIT"
[ "$(wc -l <"$GAME/save.txt")" -eq 4 ] || fail "save file after SIGQUIT: $(cat "$GAME/save.txt")"
cmp -s <(tail -n +3 "$GAME/save.txt") <(tail -n +2 "$WORK_DIR/save.before") ||
  fail "the step before SIGQUIT was not added to the saved ones: $(cat "$GAME/save.txt")"
echo "PASS"
