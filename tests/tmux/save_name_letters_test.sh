# A save file named in another script than the DOS code page's, in a real
# terminal: the box about it shows the name as its letters, in the box's
# colours, inside the box's own frame of DOS glyphs.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# Line 3 holds two advances: the box says so and names the file.
printf '1\r\nCer\r\nBroAlp\r\n' >"$GAME/Игра.sav"
start_program "$GAME" "$BINARY" "Игра.sav"
wait_for_text "Error reading an advance from Игра.sav: line 3 holds more than one"
row 12 | grep -qF "║ Error reading an advance from Игра.sav: line 3 holds more than one  ║" ||
  fail "the box's sides do not stand around its text: $(row 12)"
row 10 | grep -qF "╔══" || fail "the box has no frame: $(row 10)"
# One colour change at the box's side, none inside it: the name is drawn
# whole in the box's colours (red, the white carried over from the row above).
colour_row 12 | grep -qF $'\e[41m║ Error reading an advance from Игра.sav: line 3' ||
  fail "the box's row is not drawn in one colour: $(colour_row 12)"
send_keys Enter
wait_until "the box stays" eval '! capture | grep -qF "Error reading"'
quit_with_f10_y
