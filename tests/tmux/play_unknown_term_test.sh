# A TERM this system has no description of (a newer terminal's name carried
# over ssh): the program draws as for xterm, or for xterm-256color when the
# name says 256 colours (the default theme then in 256 colours), plays as
# usual, and after the run one line says what it assumed.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# The pane's lines, a line the pane wrapped joined again.
joined() { tm capture-pane -p -J -t "$PANE"; }

PROGRAM_TERM=no-such-terminal start_at_step_one "TERM=no-such-terminal: "
send_keys Enter
wait_until "a step was not recorded under the fallback" row_is 2 "=0  =1  =2"
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc, not 0"
wait_until "no line after the run says what was assumed" eval \
  'joined | grep -qxF "TERM=no-such-terminal is unknown here: the screen was drawn as for xterm."'
capture | grep -qF "cannot use the terminal" && fail "the terminal was refused"
end_session

PROGRAM_TERM=brand-new-256color PROGRAM_COLOURS=default start_at_step_one "256 colours: "
capture_colours | grep -qF '38;5;' || fail "the 256-colour theme is not used under a 256-colour name"
send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc with a 256-colour name, not 0"
wait_until "no line after a 256-colour run" eval \
  'joined | grep -qxF "TERM=brand-new-256color is unknown here: the screen was drawn as for xterm-256color."'
echo "PASS"
