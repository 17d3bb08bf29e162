# kill -9 at any moment of play never costs a step once its frame was on the
# screen and saved (which follows the frame with no key), and never leaves the
# save file empty or mixed: each run picks up
# the file the killed one left, plays a few steps and is killed, sometimes
# once its frame is shown, sometimes straight after a key (during the save).
# The new files of killed saves never pile up.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

SAVE="$GAME/k.sav"
printf '0\r\n' >"$SAVE"
last_label() { row 2 | sed 's/ *$//' | awk '{print $NF}'; }
shows_step() { [ "$(last_label)" = "=$1" ]; }
advances() { tr -d '\r' <"$SAVE" | tail -n +2; }
count() { advances | wc -l; }
# The save follows the frame at once, with no key needed: the file holds N
# advances soon after step N + 1 is shown.
saved() { [ "$(count)" -eq "$1" ]; }

for round in $(seq 1 12); do
  end_session
  cp "$SAVE" "$WORK_DIR/before"
  before=$(count)
  start_program "$GAME" "$BINARY" k.sav
  wait_for_text "F1 = help"
  current=$((before + 1))
  wait_until "round $round: the replay does not reach step $current" shows_step $current
  # The start removed whatever the killed save left beside the file.
  files=$(ls -A "$GAME" | sort | tr '\n' ' ')
  [ "$files" = "k.sav rules.txt " ] || fail "round $round: files beside the save file: $files"
  steps=$((1 + round % 3))
  for _ in $(seq 1 "$steps"); do
    send_keys Enter
    current=$((current + 1))
    wait_until "round $round: step $current is not shown" shows_step $current
    wait_until "round $round: step $((current - 1)) is not saved" saved $((current - 1))
  done
  least=$((before + steps))
  most=$least
  if [ $((round % 2)) -eq 1 ]; then
    # Killed right after one more key: that step may or may not be saved.
    tm send-keys -t "$PANE" Enter
    most=$((least + 1))
  fi
  pid=$(program_pid) || fail "no program process"
  [ -n "$pid" ] || fail "no program process"
  kill -9 "$pid"
  wait_for_exit >/dev/null

  first=$(tr -d '\r' <"$SAVE" | head -n 1)
  [ "$first" = 0 ] || fail "round $round: first line \"$first\": $(cat -A "$SAVE")"
  n=$(count)
  [ "$n" -ge "$least" ] && [ "$n" -le "$most" ] ||
    fail "round $round: $n advances saved, $least to $most expected: $(cat -A "$SAVE")"
  # Newest first: what the earlier runs saved is the end of the file, unchanged.
  cmp -s <(advances | tail -n "$before") <(tr -d '\r' <"$WORK_DIR/before" | tail -n +2) ||
    fail "round $round: earlier steps changed: $(cat -A "$SAVE")"
  advances | grep -qvE '^([A-Za-z][A-Za-z0-9 ]{0,2}|\.\.\.)$' &&
    fail "round $round: a line that is no abbreviation: $(cat -A "$SAVE")"
  grep -c $'\r$' "$SAVE" | grep -qx "$((n + 1))" || fail "round $round: a line without CR LF"
done
echo "PASS: $(count) steps saved across 12 killed runs"
