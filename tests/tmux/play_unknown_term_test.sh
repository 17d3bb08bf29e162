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

# TERM, the theme, the description drawn with, the SGR its colours show as.
for case in "no-such-terminal dos xterm 47m" "brand-new-256color default xterm-256color 38;5;"; do
  read -r term theme fallback sgr <<<"$case"
  end_session
  PROGRAM_TERM=$term PROGRAM_COLOURS=$theme start_at_step_one "TERM=$term: "
  capture_colours | grep -qF "$sgr" || fail "TERM=$term: the colours are not drawn as for $fallback"
  send_keys Enter
  wait_until "TERM=$term: a step was not recorded" row_is 2 "=0  =1  =2"
  quit_with_f10_y "TERM=$term: "
  wait_until "TERM=$term: no line after the run says what was assumed" eval \
    'joined | grep -qxF "TERM=$term is unknown here: the screen was drawn as for $fallback."'
  capture | grep -qF "cannot use the terminal" && fail "TERM=$term: the terminal was refused"
done
echo "PASS"
