# Keys pressed while the terminal is too small: the player sees only the
# notice, so no key may record a step unseen; the notice names the one way
# out, F10, which asks first. A hang-up while the notice is shown saves the
# history as the player last saw it.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

start_at_step_one

resize 70 20
wait_for_text "Please enlarge the terminal to 80x24 (now 70x20)"
row_is 2 "F10: quit" || fail "the notice does not name F10"
# Enter would record step 1: unseen, so dropped.
send_keys Enter Down Enter
sleep 0.3
# F10 asks; n takes the question back and the run goes on.
send_keys F10
wait_until "F10 under the notice does not ask" row_is 3 "Exit?  Y/N"
send_keys n
wait_until "n does not take the question back" row_is 3 ""
sleep 0.5
[ -f "$WORK_DIR/rc" ] && fail "the run ended without a Y"
capture | grep -qF "Please enlarge the terminal" || fail "the notice is gone while the terminal is too small"

# At 20 columns the notice goes on over the lines the terminal has, every
# word whole, the size needed too.
resize 20 10
wait_until "the notice is not wrapped at 20 columns" row_is 1 "Please enlarge the"
row_is 2 "terminal to 80x24" || fail "row 2 of the wrapped notice: $(capture | sed -n 2p)"
row_is 3 "(now 20x10)" || fail "row 3 of the wrapped notice: $(capture | sed -n 3p)"
row_is 4 "F10: quit" || fail "row 4 of the wrapped notice: $(capture | sed -n 4p)"
resize 70 20
wait_for_text "Please enlarge the terminal to 80x24 (now 70x20)"

pid=$(program_pid) || fail "no program process"
[ -n "$pid" ] || fail "no program process"
kill -HUP "$pid"
rc=$(wait_for_exit)
[ "$rc" = 129 ] || fail "exit code $rc after SIGHUP, not 129"
expected=$(printf '%s' "$SAVED_AT_STEP_ONE" | od -c)
[ "$(od -c <"$GAME/save.txt")" = "$expected" ] ||
  fail "keys typed under the notice were carried out; the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
echo "PASS"
