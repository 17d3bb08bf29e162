# "F10 Y" arriving in one burst (typed fast, pasted, one ssh packet): the Y
# came before the question showed, so it is dropped with the other keys typed
# ahead and the question waits; a Y typed once it shows ends the run.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

start_at_step_one
# F10 as tmux-256color sends it, and y, in one write to the terminal.
tm send-keys -t "$PANE" -l $'\e[21~y' || fail "send-keys"
wait_for_text "Exit?  Y/N"
sleep 0.5
[ -f "$WORK_DIR/rc" ] && fail "the Y typed with F10 in one burst answered the question"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc after Y, not 0"
echo "PASS"
