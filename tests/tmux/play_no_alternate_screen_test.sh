# Terminals without an alternate screen (the Linux console, vt100): the run
# ends on a cleared screen, so neither the last frame nor its Exit box stays
# behind the shell's prompt. One with an alternate screen gives back what
# was there before, as it always did.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

for term in linux vt100; do
  end_session
  PROGRAM_TERM=$term start_at_step_one "TERM=$term: "
  quit_with_f10_y "TERM=$term: "
  # The run's wrapper prints nothing after it: the pane is blank.
  wait_until "TERM=$term: the last screen stayed after the run: $(capture | grep -v '^ *$' | head -n 3)" \
    eval '[ -z "$(capture | tr -d " \n")" ]'
done
echo "PASS"
