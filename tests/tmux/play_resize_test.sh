# A run resized between 25 and 24 rows: each time the screen is laid out
# afresh for the new height (the hint on the bottom row, the list in 8 or 7
# rows), in a step and under a box, and the step goes on where it was.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

bottom_is_hint() { row_is "$1" "$(printf '%70s' '')F1 = help"; }

# The same keys without a resize: what the save file must hold.
start_at_step_one
send_keys Enter Down Enter
wait_until "the reference run did not record two steps" row_is 2 "=0  =1  =2  =3"
quit_with_f10_y "the reference run: "
expected=$(od -c <"$GAME/save.txt")
end_session

start_at_step_one
send_keys Enter
wait_until "step 1 was not recorded" row_is 2 "=0  =1  =2"
send_keys Down
sleep 0.3
cursor_before=$(colour_row 6)

resize 80 24
wait_until "at 24 rows the hint is not on row 24" bottom_is_hint 24
capture | grep -qF "Please enlarge" && fail "the notice at 80x24"
row_is 2 "=0  =1  =2" || fail "the history changed with the resize"
[ "$(colour_row 6)" = "$cursor_before" ] || fail "the cursor moved with the resize"

resize 80 25
wait_until "back at 25 rows the hint is not on row 25" bottom_is_hint 25
row_is 24 "" || fail "row 24 is not blank again at 25 rows: $(row 24)"

# Under the exit question, both ways.
send_keys F10
wait_for_text "Exit?  Y/N"
resize 80 24
wait_until "under the box the hint is not on row 24" bottom_is_hint 24
capture | grep -qF "Exit?  Y/N" || fail "the question is gone after the resize"
resize 80 25
wait_until "under the box the hint is not back on row 25" bottom_is_hint 25
send_keys n
sleep 0.3

# The cursor's advance is the one recorded.
send_keys Enter
wait_until "the step after the resizes was not recorded" row_is 2 "=0  =1  =2  =3"
quit_with_f10_y
[ "$(od -c <"$GAME/save.txt")" = "$expected" ] ||
  fail "the resizes changed the steps: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
echo "PASS"
