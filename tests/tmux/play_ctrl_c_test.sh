# Ctrl+C, Ctrl+Q and F10 in a real terminal: in a step the exit question
# comes at once; in the prompt, the goal editor, the help pages and the plan
# the window closes and the question follows. N goes back to the step with
# nothing lost; Y ends the run with the history saved.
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

shows() { capture | grep -qF -- "$1"; }
not_shown() { ! shows "$1"; }

# ask_after WHERE MARK KEY: the question is on the screen right after KEY,
# MARK (the text of the window KEY was pressed in) is gone, and N brings the
# step back as it was.
ask_after() {
  local where=$1 mark=$2 key=$3
  send_keys "$key"
  wait_for_text "Exit?  Y/N" 5
  [ -z "$mark" ] || not_shown "$mark" || fail "$where: $key left \"$mark\" under the question"
  send_keys n
  wait_until "$where: n did not close the question" not_shown "Exit?  Y/N"
  [ -z "$mark" ] || not_shown "$mark" || fail "$where: \"$mark\" came back after n"
  row_is 2 "=0  =1  =2  =3" || fail "$where: $key and n changed the strip"
}

for key in C-c C-q F10; do
  ask_after "a step" "" "$key"

  send_keys b
  wait_for_text "New advance:"
  ask_after "the prompt" "New advance:" "$key"

  send_keys F2
  wait_for_text "Goal: "
  ask_after "the goal editor" "Goal: " "$key"

  send_keys F1
  wait_for_text "help: page 1/2"
  ask_after "help page 1" "help: page" "$key"

  send_keys F1 a
  wait_for_text "help: page 2/2"
  ask_after "help page 2" "help: page" "$key"

  send_keys F3
  wait_for_text "The plan toward the goal"
  ask_after "the plan" "The plan toward the goal" "$key"
done

# Y from the prompt ends the run as F10 Y does: the session is saved.
send_keys b C-c
wait_for_text "Exit?  Y/N" 5
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc, not 0"
[ "$(tr -d '\r' <"$GAME/save.txt" | wc -l)" -eq 4 ] ||
  fail "Ctrl+C lost the session; the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
echo "PASS"
