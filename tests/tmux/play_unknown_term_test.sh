# A TERM this system has no description of (a newer terminal's name carried
# over ssh), or none at all: the program draws as for xterm, or for
# xterm-256color when the name says 256 colours (the default theme then in
# 256 colours), plays as usual, and after the run one line says what it
# assumed. One that cannot move the cursor (dumb) is refused with what to set.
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

# No TERM, or an empty one: drawn as for xterm, as an unknown name.
for how in unset empty; do
  end_session
  PROGRAM_NO_TERM=$how start_at_step_one "TERM $how: "
  send_keys Enter
  wait_until "TERM $how: a step was not recorded" row_is 2 "=0  =1  =2"
  quit_with_f10_y "TERM $how: "
  wait_until "TERM $how: no line after the run says what was assumed" eval \
    'joined | grep -qxF "TERM is not set: the screen was drawn as for xterm."'
done

# A terminal that cannot move the cursor is refused before the screen, with
# what to set, and nothing is drawn or written.
end_session
printf '%s' "$SAVED_AT_STEP_ONE" >"$GAME/save.txt"
PROGRAM_TERM=dumb start_program "$GAME" "$BINARY" save.txt
rc=$(wait_for_exit)
[ "$rc" = 1 ] || fail "TERM=dumb: exit code $rc, not 1"
joined | grep -qxF "Error: TERM=dumb cannot move the cursor, which this screen needs: set TERM to your terminal's name (such as TERM=xterm-256color, TERM=xterm or TERM=linux) and start again" ||
  fail "TERM=dumb: no sentence says what to set: $(joined | tail -n 5)"
capture | grep -qF "F1 = help" && fail "TERM=dumb: a frame was drawn"
[ "$(od -c <"$GAME/save.txt")" = "$(printf '%s' "$SAVED_AT_STEP_ONE" | od -c)" ] ||
  fail "TERM=dumb: the save file changed"
echo "PASS"
