# The goal as a new player types and reads it, on the example rules in 80x25
# and 80x24: with a goal set, F2 and typing sets a new one; "Republic" names
# The Republic; moving over the offers, the rule names each one's cost; row 1
# names a goal of six advances with a detour.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# goal_line_is TEXT: row 1 ends with TEXT.
goal_line_is() { [ "$(row 1 | sed 's/ *$//' | tail -c $((${#1} + 1)))" = "$1" ]; }
# name_line_has TEXT: the rule under the strip shows TEXT.
name_line_has() { row 17 | grep -qF -- "$1"; }

for rows in 25 24; do
  end_session
  rm -f "$GAME/game.sav" "$GAME/game.sav.goal"
  PANE_ROWS=$rows start_program "$GAME" "$BINARY" game.sav
  wait_for_text "F1 = help"

  send_keys F2
  wait_for_text "Goal: "
  send_keys M o n Enter
  wait_until "$rows rows: row 1 does not show Mon" goal_line_is "Goal Mon: 5 steps"
  # The goal shown is replaced by what is typed, not added to.
  send_keys F2
  wait_for_text "Goal: Mon"
  send_keys R e p u b l i c
  wait_for_text "goal: The Republic"
  send_keys Enter
  wait_until "$rows rows: the new goal did not replace the old one" goal_line_is "Goal Rep: 6 steps"
  [ "$(od -c <"$GAME/game.sav.goal")" = "$(printf 'Rep\r\n' | od -c)" ] ||
    fail "$rows rows: the goal file holds: $(od -c <"$GAME/game.sav.goal")"

  # Each offer's cost, as --offers counts it.
  offers=$(cd "$GAME" && "$BINARY" --offers game.sav)
  for abbrev in Alp Bro Cer Hor Mas; do
    plan=$(printf '%s\n' "$offers" | grep "^$abbrev " | sed -n 's/.*plan \([0-9]*\).*/\1/p')
    [ -n "$plan" ] || fail "$rows rows: --offers gives no plan for $abbrev"
    wait_until "$rows rows: the rule does not give $abbrev's cost ($plan)" \
      name_line_has "goal $plan steps, +$((plan - 6))"
    send_keys Down
  done

  # Ctrl+U empties the field; Esc leaves the goal as it was.
  send_keys F2
  wait_for_text "Goal: Rep"
  send_keys C-u
  wait_for_text "no goal"
  send_keys Escape
  wait_until "$rows rows: Esc did not keep the goal" goal_line_is "Goal Rep: 6 steps"
done

# Six advances and a detour: row 1 still names the goal.
end_session
cp "$SOURCE_DIR/tests/tmux/fixtures/six_targets_detour.sav" "$GAME/six.sav"
printf 'Rep, Mon, Phi, San, ToG, Eco\n' >"$GAME/six.sav.goal"
start_program "$GAME" "$BINARY" six.sav
wait_for_text "F1 = help"
wait_until "six targets: row 1 does not name the goal" goal_line_is "Goal Eco+5 more: 14 steps, detour"
row 1 | grep -qF "Number of free advances:  0" || fail "six targets: the free-advance status is gone"
send_keys F3
wait_for_text "Each marked advance begins a shortest plan: "
send_keys x
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc, not 0"
echo "PASS"
