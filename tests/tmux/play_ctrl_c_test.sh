# Ctrl+C in a step: a Ctrl+letter key that the game does not use. Pressed by
# habit, it must not throw away the steps of the session: either the key
# does nothing and the game goes on, or the run ends with the history saved.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

start_at_step_one
# Two steps more: the first offers of steps 1 and 2.
send_keys Enter
wait_until "Enter did not record step 1" row_is 2 "=0  =1  =2"
send_keys Enter
wait_until "Enter did not record step 2" row_is 2 "=0  =1  =2  =3"

pid=$(program_pid) || fail "no program process"
[ -n "$pid" ] || fail "no program process"
send_keys C-c
sleep 1
if kill -0 "$pid" 2>/dev/null; then
  # The key was ignored: the step is still on the screen, F10 and y save it.
  row_is 2 "=0  =1  =2  =3" || fail "Ctrl+C changed the strip"
  send_keys F10
  wait_for_text "Exit?  Y/N"
  send_keys y
  rc=$(wait_for_exit)
  [ "$rc" = 0 ] || fail "exit code $rc, not 0"
fi
[ "$(tr -d '\r' <"$GAME/save.txt" | wc -l)" -eq 4 ] ||
  fail "Ctrl+C lost the session; the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
echo "PASS"
