# The names of a rules file in the Windows code page, as a European edition
# writes them, in a real terminal: shown as their letters on the name line,
# and typed, with the accent or without it, into the goal editor.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# Théologie, Schießpulver and Maréchal in code page 1252; none needs another,
# so step 1 hides Schießpulver and the cursor starts on Théologie.
printf '@CIVILIZE\r\n%s\r\n%s\r\n%s\r\n\r\n' \
  $'Th\xe9ologie,           3, 0, nil, nil, 2, 3 ; The' \
  $'Schie\xdfpulver,        6, 0, nil, nil, 1, 0 ; Gun' \
  $'Mar\xe9chal,            1, 0, nil, nil, 0, 0 ; Mar' >"$GAME/rules.txt"

start_program "$GAME" "$BINARY"
wait_for_text "F1 = help"
wait_until "the name line does not show Théologie" eval 'row 17 | grep -qF "── Théologie ─"'
send_keys Down
wait_until "the name line does not show Maréchal" eval 'row 17 | grep -qF "── Maréchal ─"'

for typed in "Schießpulver" "Schiesspulver"; do
  send_keys F2
  wait_for_text "Goal:"
  tm send-keys -t "$PANE" -l "$typed" || fail "send-keys $typed"
  wait_for_text "goal: Schießpulver"
  send_keys Enter
  wait_until "the goal typed as $typed is not set" eval 'row 1 | grep -qF "Goal Gun"'
  send_keys F2
  wait_for_text "Goal:"
  send_keys C-u Enter
  wait_until "the goal is not cleared" eval '! row 1 | grep -qF "Goal"'
done
quit_with_f10_y
