# Helpers for the end-to-end tests: the built program runs in a private tmux
# server (its own socket, 80x25, UTF-8, TERM=tmux-256color), keys go in with
# send-keys and the screen comes back with capture-pane.
#
# Use: source lib.sh; require_tmux; new_game "$@"; start_program DIR PROGRAM ARGS...; ...

TMUX_SOCKET="bw-$(basename "$0" .sh)-$$"
WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/bw-tmux.XXXXXX")
PANE="bw:0.0"

tm() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK_DIR"
}
trap cleanup EXIT

# The exit code ctest reads as "skipped" (the tests' SKIP_RETURN_CODE), so a
# machine without tmux never counts these tests as passed.
TEST_SKIPPED=77

require_tmux() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: no tmux"
    exit $TEST_SKIPPED
  fi
}

# new_wine_game PROGRAM.exe SOURCE_DIR WINE_PREFIX: the Windows program's
# tests, which run it under Wine in the given prefix; new_game otherwise.
new_wine_game() {
  require_tmux
  if ! command -v wine >/dev/null 2>&1; then
    echo "SKIP: no wine"
    exit $TEST_SKIPPED
  fi
  new_game "$1" "$2"
  export WINEPREFIX=$3 WINEDEBUG=-all
}

capture() { tm capture-pane -p -t "$PANE"; }
# With colours: SGR sequences as tmux sees the cells (changes only).
capture_colours() { tm capture-pane -p -e -t "$PANE"; }

# row ROW, colour_row ROW: one row of the screen, without or with colours.
row() { capture | sed -n "$1p"; }
colour_row() { capture_colours | sed -n "$1p"; }
# row_is ROW TEXT: the row, without trailing blanks, is TEXT.
row_is() { [ "$(row "$1" | sed 's/ *$//')" = "$2" ]; }
# red_on ROW TEXT: TEXT is drawn bright white on red (the cursor) on that row.
red_on() { colour_row "$1" | grep -qF $'\e[41m'"$2"; }
# listed ABBREV: the list below the rule holds ABBREV (on a screen in the
# top left corner of the pane).
listed() { capture | sed -n '18,25p' | grep -qw -- "$1"; }
not_listed() { ! listed "$1"; }

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  capture 2>/dev/null || true
  exit 1
}

# start_program DIR PROGRAM ARGS...: runs PROGRAM in DIR. Its exit code goes
# to a file, which is more reliable than tmux's pane status; the pane then
# stays open so the last screen can still be read. PROGRAM_TERM, when set,
# is the TERM the program sees instead of tmux-256color; PROGRAM_COLOURS the
# colour theme (the DOS colours unless set, as most tests check those);
# PANE_COLUMNS and PANE_ROWS, when set, the terminal's size instead of 80x25;
# PROGRAM_NO_TERM=unset or empty leaves the program no TERM, or an empty one.
start_program() {
  local dir=$1
  shift
  local command
  printf -v command '%q ' "$@"
  cat >"$WORK_DIR/run.sh" <<SCRIPT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=${PROGRAM_TERM:-tmux-256color}
$(case ${PROGRAM_NO_TERM:-} in unset) echo "unset TERM" ;; empty) echo "export TERM=" ;; esac)
export BRINDLEWORTHERAM_COLOURS=${PROGRAM_COLOURS:-dos}
# A Ctrl+C that reaches the pane's processes as a signal (Wine's console lets
# it through so) must not end this wrapper before the program it waits for.
trap : INT
cd $(printf '%q' "$dir") || exit 99
$command
echo \$? >"$WORK_DIR/rc.tmp" && mv "$WORK_DIR/rc.tmp" "$WORK_DIR/rc"
exec sleep 600
SCRIPT
  rm -f "$WORK_DIR/rc"
  # A server of this socket that is still going away (a session just ended)
  # can take the new session down with it ("server exited unexpectedly"):
  # the start is tried again then, a few times.
  local tries=0
  until tm new-session -d -s bw -x "${PANE_COLUMNS:-80}" -y "${PANE_ROWS:-25}" -e LANG=C.UTF-8 \
    -e LC_ALL=C.UTF-8 -e TERM=tmux-256color "sh $WORK_DIR/run.sh"; do
    tries=$((tries + 1))
    [ "$tries" -ge 3 ] && fail "tmux new-session"
    tm kill-server 2>/dev/null
    sleep 0.5
    rm -f "$WORK_DIR/rc"
  done
  # Only after the first session: set earlier it takes the server down.
  tm set -g window-size manual >/dev/null
}

# send_keys KEY...: tmux key names, one at a time with a pause; after Esc a
# longer one, or Esc and the next key would read as one sequence.
send_keys() {
  local key
  for key in "$@"; do
    tm send-keys -t "$PANE" "$key" || fail "send-keys $key"
    if [ "$key" = Escape ]; then sleep 0.15; else sleep 0.05; fi
  done
}

# wait_for_text TEXT [SECONDS]: until the screen shows TEXT (a fixed string).
wait_for_text() {
  local text=$1 limit=${2:-30} waited=0
  until capture | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && fail "no \"$text\" on the screen after ${limit}s"
  done
  return 0
}

# wait_until DESCRIPTION COMMAND...: retries COMMAND for up to 20 s, for
# checks that may run while a frame is still reaching tmux.
wait_until() {
  local what=$1 waited=0
  shift
  until "$@"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 200 ] && fail "$what"
  done
  return 0
}

# wait_for_exit [SECONDS]: prints the program's exit code once it has ended.
wait_for_exit() {
  local limit=${1:-30} waited=0
  until [ -f "$WORK_DIR/rc" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && fail "the program did not end within ${limit}s"
  done
  cat "$WORK_DIR/rc"
}

# quit_with_f10_y [PREFIX]: F10, the question, Y; fails unless the run ends
# with exit code 0.
quit_with_f10_y() {
  send_keys F10
  wait_for_text "Exit?  Y/N"
  send_keys y
  local rc
  rc=$(wait_for_exit)
  [ "$rc" = 0 ] || fail "${1:-}exit code $rc after F10 Y, not 0"
}

# program_pid: the process id of the program started by start_program.
program_pid() {
  local shell_pid
  shell_pid=$(tm display-message -p -t "$PANE" '#{pane_pid}') || return 1
  pgrep -P "$shell_pid" | head -n 1
}

# end_session: ends the tmux server and waits until the program it ran has
# ended too. The program saves on the hang-up and holds the save file's lock
# until it exits (slower under a sanitizer), so the next run of a test must
# not start before.
end_session() {
  local pid waited=0
  pid=$(program_pid 2>/dev/null) || pid=
  tm kill-server >/dev/null 2>&1
  [ -n "$pid" ] || return 0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 300 ] && fail "the program did not end within 30s of the hang-up"
  done
  return 0
}

# absolute_path PATH: PATH from the root, for use after a cd.
absolute_path() {
  case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s/%s\n' "$(pwd)" "$1" ;;
  esac
}

# new_game BINARY SOURCE_DIR: sets BINARY (from the root), SOURCE_DIR, and
# GAME, a new directory that holds the example rules.txt.
new_game() {
  BINARY=$(absolute_path "$1")
  SOURCE_DIR=$2
  GAME="$WORK_DIR/game"
  mkdir -p "$GAME"
  cp "$SOURCE_DIR/examples/rules.txt" "$GAME/rules.txt" || fail "no example rules.txt"
}

# start_at_step_one [PREFIX]: the program on a save file of one free advance
# with Alphabet recorded, once the replay shows steps 0 and 1 (step 1 is the
# current one). PREFIX starts the failure message.
SAVED_AT_STEP_ONE=$'1\r\nAlp\r\n'
start_at_step_one() {
  printf '%s' "$SAVED_AT_STEP_ONE" >"$GAME/save.txt"
  start_program "$GAME" "$BINARY" save.txt
  wait_for_text "F1 = help"
  wait_until "${1:-}the replay does not show steps 0 and 1" row_is 2 "=0  =1"
}

# resize COLUMNS ROWS
resize() { tm resize-window -t bw -x "$1" -y "$2" || fail "resize-window"; }
