# A save that cannot be written (the file size limit, ulimit -f) never ends
# the run: the failure is shown, F10 Y shows the reason and goes back to the
# step on N, and only a second Y quits, with the error number as exit code.
# The file keeps what it held, and no new file is left behind.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

printf '1\r\nAlp\r\n' >"$GAME/f.sav"
start_program "$GAME" sh -c 'ulimit -f 0; exec "$0" f.sav' "$BINARY"
wait_for_text "F1 = help"
wait_until "the replay does not show steps 0 and 1" row_is 2 "=0  =1"

too_large="Cannot write the save file: File too large (error 27)"
send_keys Enter
wait_for_text "$too_large"
send_keys x
wait_until "the second step is not shown after the box" row_is 2 "=0  =1  =2"
# The next step fails again, quietly.
send_keys Enter
wait_until "the third step is not shown" row_is 2 "=0  =1  =2  =3"
capture | grep -qF "$too_large" && fail "the same failure shown twice"

send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
wait_for_text "$too_large"
wait_for_text "Fix the cause and press F10 again, or quit without saving."
send_keys x
wait_for_text "Quit without saving?  Y/N"
send_keys n
wait_until "N does not go back to the step" row_is 2 "=0  =1  =2  =3"
[ -f "$WORK_DIR/rc" ] && fail "the program ended"

send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
wait_for_text "$too_large"
send_keys x
wait_for_text "Quit without saving?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 27 ] || fail "exit code $rc, not 27 (EFBIG)"
wait_for_text "Error: cannot write save file f.sav: File too large (error 27)"
[ "$(cat -A "$GAME/f.sav")" = "$(printf '1^M$\nAlp^M$')" ] || fail "save file: $(cat -A "$GAME/f.sav")"
files=$(ls -A "$GAME" | sort | tr '\n' ' ')
[ "$files" = "f.sav rules.txt " ] || fail "files left behind: $files"

# The terminal itself as the save file (or any device but the null one):
# refused at start, before a line typed at it could be taken for the history.
for device in /dev/tty /dev/zero; do
  end_session
  start_program "$GAME" "$BINARY" "$device"
  wait_for_text "Error: save file $device is a terminal or device, not a file" 10
  wait_until "the run does not end with 1" sh -c "[ \"\$(cat '$WORK_DIR/rc' 2>/dev/null)\" = 1 ]"
done
echo "PASS"
