# A paste is text: with the terminal's bracketed paste, pasted lines record
# no step in the research screen, and in the "New advance:" prompt they are
# typed without their line ends accepting anything.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

start_at_step_one
tm set-buffer -b bw $'Cer\rAlp\rWarriors\r' || fail "set-buffer"
# -p: bracketed, as tmux pastes for a program that asked for it.
tm paste-buffer -p -b bw -t "$PANE" || fail "paste-buffer"
sleep 0.5
row_is 2 "=0  =1" || fail "the pasted lines recorded a step: $(row 2)"
# In the prompt the paste types its letters; Enter typed after it records.
send_keys C
wait_for_text "New advance: C"
tm set-buffer -b bw $'er\r' || fail "set-buffer"
tm paste-buffer -p -b bw -t "$PANE" || fail "paste-buffer"
wait_for_text "New advance: Cer"
sleep 0.3
row_is 2 "=0  =1" || fail "the pasted line end recorded the prompt's text"
send_keys Enter
wait_until "Enter after the paste did not record Cer" listed Cer
echo "PASS"
