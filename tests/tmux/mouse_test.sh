# The mouse in a real terminal: the program asks for mouse reports (SGR
# form) while it runs and gives them back at the end; a click moves the
# cursor, a second click records, in the SGR and in the X10 form; with
# --no-mouse the terminal keeps the mouse.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

pane_flag() { tm display-message -p -t "$PANE" "#{$1}"; }
# sgr_click ROW COLUMN: the press and the release, as the terminal sends them.
sgr_click() {
  tm send-keys -t "$PANE" -l $'\e'"[<0;$2;$1M"$'\e'"[<0;$2;$1m" || fail "send-keys"
  sleep 0.1
}
# x10_click ROW COLUMN: the old form, each number as a character 32 + it.
x10_click() {
  local press release
  printf -v press '\e[M%b%b%b' "\\x$(printf %x 32)" "\\x$(printf %x $((32 + $2)))" \
    "\\x$(printf %x $((32 + $1)))"
  printf -v release '\e[M%b%b%b' "\\x$(printf %x 35)" "\\x$(printf %x $((32 + $2)))" \
    "\\x$(printf %x $((32 + $1)))"
  tm send-keys -t "$PANE" -l "$press$release" || fail "send-keys"
  sleep 0.1
}

start_at_step_one
wait_until "the program did not ask for mouse reports" [ "$(pane_flag mouse_sgr_flag)" = 1 ]
[ "$(pane_flag mouse_standard_flag)" = 1 ] || fail "no press reports asked for"

# Step 1 (columns 5..8) offers Bro (row 5, under the cursor) and Cer (row 6).
wait_until "the cursor is not on Bro" red_on 5 "Alp"$'\e[47m '$'\e[41m'"Bro"
sgr_click 6 6
wait_until "a click did not move the cursor to Cer" red_on 6 Cer
row_is 2 "=0  =1" || fail "the first click recorded a step"
sgr_click 6 7
wait_until "the second click did not record Cer" row_is 2 "=0  =1  =2"
wait_until "Cer is not listed" listed Cer

# Step 2 (columns 9..12): a click in the X10 form on its second offer, twice.
second=$(row 6 | cut -c9-11)
[ -n "${second// /}" ] || fail "step 2 has no second offer"
x10_click 6 9
wait_until "an X10 click did not move the cursor" red_on 6 "$second"
x10_click 6 10
wait_until "the second X10 click did not record step 2" row_is 2 "=0  =1  =2  =3"
# A click beside the blocks does nothing.
sgr_click 10 60
sleep 0.3
row_is 2 "=0  =1  =2  =3" || fail "a click on the blank strip changed the steps"

send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc"
[ "$(sed -n 2p "$GAME/save.txt" | tr -d '\r')" = "$second" ] || fail "the save file lacks $second"
[ "$(sed -n 3p "$GAME/save.txt" | tr -d '\r')" = Cer ] || fail "the save file lacks Cer"
[ "$(pane_flag mouse_sgr_flag)$(pane_flag mouse_standard_flag)" = 00 ] ||
  fail "the mouse reports were not turned off at the end"

# --no-mouse: the terminal is never asked for reports.
end_session
printf '%s' "$SAVED_AT_STEP_ONE" >"$GAME/save.txt"
start_program "$GAME" "$BINARY" --no-mouse save.txt
wait_for_text "F1 = help"
wait_until "the replay does not show steps 0 and 1" row_is 2 "=0  =1"
[ "$(pane_flag mouse_any_flag)$(pane_flag mouse_sgr_flag)$(pane_flag mouse_standard_flag)" = 000 ] ||
  fail "--no-mouse still asked for mouse reports"
echo "PASS"
