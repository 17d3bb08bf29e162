# The undo and redo keys in a game, under the terminal descriptions players
# run in. TERM=screen-256color describes no Ctrl+arrows, yet tmux (and screen)
# send them in xterm's form: the game must still take a step back on
# Ctrl+Left and redo it on Ctrl+Right, or a player there has no redo at all.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

for term in screen-256color xterm-256color tmux-256color; do
  end_session
  PROGRAM_TERM=$term start_at_step_one "$term: "

  # Enter records the first offer of step 1 (Bronze Working).
  send_keys Enter
  wait_until "$term: Enter did not record step 1" row_is 2 "=0  =1  =2"
  wait_until "$term: Bro is not listed" listed Bro

  send_keys C-Left
  wait_until "$term: Ctrl+Left did not take step 1 back" row_is 2 "=0  =1"
  wait_until "$term: Bro is still listed after Ctrl+Left" not_listed Bro
  send_keys C-Right
  wait_until "$term: Ctrl+Right did not redo step 1" row_is 2 "=0  =1  =2"
  wait_until "$term: Bro is not listed after Ctrl+Right" listed Bro

  # Two steps back in a burst, then both redone in a burst.
  send_keys C-Left C-Left
  wait_until "$term: two Ctrl+Left did not go back to the start" row_is 2 "=0"
  wait_until "$term: Alp is still listed at the start" not_listed Alp
  send_keys C-Right C-Right
  wait_until "$term: two Ctrl+Right did not redo both steps" row_is 2 "=0  =1  =2"

  # No stray characters from the sequences: no prompt, nothing typed.
  capture | grep -qF "New advance:" && fail "$term: a Ctrl+arrow opened the prompt"

  send_keys F10
  wait_for_text "Exit?  Y/N"
  send_keys y
  rc=$(wait_for_exit)
  [ "$rc" = 0 ] || fail "$term: exit code $rc, not 0"
  expected=$(printf '1\r\nBro\r\nAlp\r\n' | od -c)
  [ "$(od -c <"$GAME/save.txt")" = "$expected" ] ||
    fail "$term: the save file holds: $(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')"
done
echo "PASS"
