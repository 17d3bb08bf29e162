# The Windows program under Wine in a folder that takes no new file (made
# immutable, so that not even root adds a file to it): the lock's own file
# cannot be made there, yet a second program on the same save file is turned
# away with code 3 while the first plays, the first writes the file in
# place, and a folder that cannot be found is told apart from the codes 1-3.
# Usage: locked_folder_test.sh PROGRAM.exe SOURCE_DIR WINE_PREFIX
set -u
source "$(dirname "$0")/../lib.sh"
new_wine_game "$@"

save_lines() { tr -d '\r' <"$GAME/save.txt" | paste -sd ' '; }
printf '1\r\nAlp\r\n' >"$GAME/save.txt"
if ! chattr +i "$GAME" 2>/dev/null; then
  echo "SKIP: no folder can be made to take no new file here (chattr +i needs root on ext4)"
  exit $TEST_SKIPPED
fi
trap 'chattr -i "$GAME" 2>/dev/null; cleanup' EXIT
touch "$GAME/probe" 2>/dev/null && fail "the folder still takes new files"

start_program "$GAME" wine "$BINARY" save.txt
wait_for_text "F1 = help" 120
# Said at start: the file is written in place.
wait_for_text "written in place"
send_keys x
wait_until "the replay does not show steps 0 and 1" row_is 2 "=0  =1"

second=$(cd "$GAME" && wine "$BINARY" save.txt </dev/null 2>&1)
second_rc=$?
[ "$second_rc" -eq 3 ] || fail "a second program on the save file ended with $second_rc: $second"
grep -qF "is in use by another brindlewortheram" <<<"$second" ||
  fail "the second program did not say the file is in use: $second"

send_keys Enter
wait_until "Enter recorded no step 2" row_is 2 "=0  =1  =2"
send_keys F10
wait_for_text "Exit?"
send_keys y
rc=$(wait_for_exit 30)
[ "$rc" = 0 ] || fail "F10 Y ended with exit code $rc"
[ "$(save_lines)" = "1 Bro Alp" ] || fail "the save file holds $(save_lines)"
[ "$(ls -A "$GAME" | sort | paste -sd ' ')" = "rules.txt save.txt" ] ||
  fail "the folder holds $(ls -A "$GAME" | paste -sd ' ')"

# A save file in a folder that does not exist: Windows' error (2 under Wine,
# 3 on Windows: the codes of --plan and of a file in use) is the exit code,
# and the message says that it is that error number.
missing=$(cd "$GAME" && wine "$BINARY" 'no such folder\g.sav' </dev/null 2>&1)
missing_rc=$?
missing=$(tr -d '\r' <<<"$missing")
[ "$missing_rc" -eq 2 ] || [ "$missing_rc" -eq 3 ] || fail "a save file in a missing folder ended with $missing_rc: $missing"
grep -qF "Error: cannot create save file no such folder\\g.sav: " <<<"$missing" ||
  fail "no message of the missing folder: $missing"
grep -qF "Exit code $missing_rc: the system's error number, not one of the program's own codes 1 to 3" \
  <<<"$missing" || fail "the message does not tell the error number from the codes: $missing"
echo "PASS"
