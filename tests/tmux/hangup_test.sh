# Closing the terminal (SIGHUP) while the program waits for a key saves the
# history as F10 and Y would, and the program ends with 128 + 1.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

# No save file yet: it is created empty at start.
start_program "$GAME" "$BINARY" hangup.sav
wait_for_text "F1 = help"
[ -f "$GAME/hangup.sav" ] || fail "the save file was not created at start"
send_keys Enter Down Enter
wait_until "two steps were not recorded" row_is 2 "=1  =2  =3"

pid=$(program_pid) || fail "no program process"
[ -n "$pid" ] || fail "no program process"
kill -HUP "$pid"
rc=$(wait_for_exit)
[ "$rc" = 129 ] || fail "exit code $rc, not 129"

lines=$(tr -d '\r' <"$GAME/hangup.sav" | tr '\n' ' ')
[ "$lines" = "0 Cer Alp " ] || fail "the save file holds: $lines"
files=$(ls -A "$GAME" | sort | tr '\n' ' ')
[ "$files" = "hangup.sav rules.txt " ] || fail "files left behind: $files"
echo "PASS: hangup"
