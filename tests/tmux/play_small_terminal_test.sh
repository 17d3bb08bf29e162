# Keys pressed while the terminal is too small: the player sees only the
# notice, so no key may record a step or end the run unseen. A hang-up while
# the notice is shown saves the history as the player last saw it.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

start_at_step_one

resize 70 20
wait_for_text "Please enlarge the terminal to 80x25 (now 70x20)"
# Enter would record step 1, F10 and y would end the run: all unseen.
send_keys Enter Down Enter F10
sleep 0.3
send_keys y
sleep 1
[ -f "$WORK_DIR/rc" ] && fail "F10 and y ended the run while only the notice was shown"
capture | grep -qF "Please enlarge the terminal" || fail "the notice is gone while the terminal is too small"

pid=$(program_pid) || fail "no program process"
[ -n "$pid" ] || fail "no program process"
kill -HUP "$pid"
rc=$(wait_for_exit)
[ "$rc" = 129 ] || fail "exit code $rc after SIGHUP, not 129"
expected=$(printf '%s' "$SAVED_AT_STEP_ONE" | od -c)
[ "$(od -c <"$GAME/save.txt")" = "$expected" ] ||
  fail "keys typed under the notice were carried out; the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
echo "PASS"
