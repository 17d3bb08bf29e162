# The Windows program under Wine in a real terminal: a save file named in
# another script than the DOS code page's shows in the console's box as its
# letters, inside the box's frame of DOS glyphs.
# Usage: save_name_letters_test.sh PROGRAM.exe SOURCE_DIR WINE_PREFIX
set -u
source "$(dirname "$0")/../lib.sh"
new_wine_game "$@"

# Line 3 holds two advances: the box says so and names the file.
printf '1\r\nCer\r\nBroAlp\r\n' >"$GAME/Игра.sav"
start_program "$GAME" wine "$BINARY" "Игра.sav"
wait_for_text "Error reading an advance from Игра.sav: line 3 holds more than one" 120
row 12 | grep -qF "║ Error reading an advance from Игра.sav: line 3 holds more than one  ║" ||
  fail "the box's sides do not stand around its text: $(row 12)"
row 10 | grep -qF "╔══" || fail "the box has no frame: $(row 10)"
send_keys Enter
wait_until "the box stays" eval '! capture | grep -qF "Error reading"'
quit_with_f10_y
