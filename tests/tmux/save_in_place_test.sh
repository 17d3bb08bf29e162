# A directory that takes no new file: the start says once that the save file
# is written in place, every step is then written into it (never emptied
# first, nothing new left beside it), and F10 Y ends normally. Run as a user
# the permission bits bind (root is not stopped by them: then as nobody).
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

run=("$BINARY")
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: no setpriv to run as nobody"; exit $TEST_SKIPPED; }
  chmod 755 "$WORK_DIR"
  chown -R 65534:65534 "$GAME"
  # The build may sit in a folder nobody cannot enter: a copy beside the game.
  cp "$BINARY" "$WORK_DIR/brindlewortheram" && chmod 755 "$WORK_DIR/brindlewortheram"
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups -- "$WORK_DIR/brindlewortheram")
fi
printf '1\r\nAlp\r\nBro\r\nCer\r\n' >"$GAME/p.sav"
[ "$(id -u)" = 0 ] && chown 65534:65534 "$GAME/p.sav"
chmod 555 "$GAME"

start_program "$GAME" "${run[@]}" p.sav
wait_for_text "The save file cannot be replaced: Permission denied (error 13)"
wait_for_text "It is written in place: this directory gives no atomic save."
send_keys x
wait_until "the replay does not show steps 0 to 3" row_is 2 "=0  =1  =2  =3"

# Two steps back and another advance: the file gets shorter, and is cut to
# its new length (no end mark or old line left after the new text).
send_keys BSpace BSpace
wait_until "undo did not take two steps back" row_is 2 "=0  =1"
send_keys Down Enter
wait_until "no new step after the other advance" row_is 2 "=0  =1  =2"
lines() { tr -d '\r' <"$GAME/p.sav" | tr '\n' ' '; }
written_in_place() { lines | grep -qE '^1 [A-Za-z.]{3} Cer $'; }
wait_until "the step was not written in place: $(lines)" written_in_place
lines | grep -q '^1 Bro ' && fail "the advance chosen is the one taken back: $(lines)"
LC_ALL=C grep -q $'\x1a' "$GAME/p.sav" && fail "the end mark stayed in the file"
files=$(ls -A "$GAME" | sort | tr '\n' ' ')
[ "$files" = "p.sav rules.txt " ] || fail "files beside the save file: $files"

send_keys F10
wait_for_text "Exit?  Y/N"
send_keys y
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc after F10 and Y"
echo "PASS"
