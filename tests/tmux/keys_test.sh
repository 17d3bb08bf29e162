# The key check (--keys) in a real terminal: each key and mouse report
# arrives with the name the program dispatches on, Esc comes through alone, and F10 twice ends
# the run with exit code 0.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
BINARY=$(absolute_path "$1")

# check_keys SECONDS PREFIX: types the keys of `cases` one by one; the line
# for each appears at its row, from row 5 down, within SECONDS, before the
# next key goes in. A key named raw:BYTES sends BYTES as they are. PREFIX
# starts every failure.
check_keys() {
  local limit=$1 prefix=$2 row=5 i key pattern waited
  for ((i = 0; i < ${#cases[@]}; i += 2)); do
    key=${cases[i]}
    pattern=${cases[i + 1]}
    case $key in
      raw:*) tm send-keys -t "$PANE" -l "${key#raw:}" || fail "send-keys -l" ;;
      *) send_keys "$key" ;;
    esac
    waited=0
    until capture | sed -n "${row}p" | grep -qE -- "$pattern"; do
      sleep 0.1
      waited=$((waited + 1))
      [ "$waited" -ge $((limit * 10)) ] && fail "${prefix}key $key: row $row does not match /$pattern/"
    done
    if [ "$key" = F10 ]; then
      capture | grep -qF "F10 once more" || fail "${prefix}no notice after one F10"
    fi
    row=$((row + 1))
  done
}

# check_keys_under TERM: a fresh key check under that terminal description,
# the table in `cases` typed, then F10 twice ends it with exit code 0.
check_keys_under() {
  local term=$1
  end_session
  PROGRAM_TERM=$term start_program "$WORK_DIR" "$BINARY" --keys
  wait_for_text "F10 twice"
  check_keys 20 "TERM=$term, "
  send_keys F10 F10
  rc=$(wait_for_exit)
  [ "$rc" = 0 ] || fail "exit code $rc after F10 F10 under TERM=$term"
}

start_program "$WORK_DIR" "$BINARY" --keys
wait_for_text "F10 twice"

# tmux key, then the line the key check shows for it (a grep pattern).
cases=(
  C-Left    '^"CTRL-LEFT" +scan 115 '
  C-Right   '^"CTRL-RIGHT" +scan 116 '
  C-PageUp  '^"CTRL-PGUP" +scan 132 '
  C-PageDown '^"CTRL-PGDN" +scan 118 '
  BSpace    '^"BS" +scan  14  char   8 '
  Escape    '^"ESC" +scan   1  char  27 '
  F10       '^"F10" +scan  68 '
  Home      '^"HOME" +scan  71 '
  KP8       '^"UP" +scan  72 '
  Tab       '^"SHIFT-TAB" +scan  15  char   9 '
  BTab      '^"SHIFT-TAB" +scan  15  char   0  shift 02'
  Enter     '^"ENTER" +scan  28  char  13 '
  F3        '^"F3" +scan  61 '
  # Shift+F1, which curses reports as F13: a key press that types nothing.
  S-F1      '^\(no name\) +scan   0  char   0 '
  C-a       '^\(no name\) +scan   0  char   1 '
  a         '^"a" +scan  30  char  97 '
  A         '^"A" +scan  30  char  65 '
  # Raw bytes: Ctrl+Enter as terminals that report modifiers send it, and a
  # sequence nobody knows, which is dropped whole rather than typed.
  $'raw:\e[13;5u'       '^"CTRL-ENTER" +scan  28 .*Ctrl'
  $'raw:\e[99;7zb'      '^"b" +scan  48  char  98 '
)

check_keys 20 ""

# One F10 then another key, then one F10: not two in a row, still running.
capture | grep -qF "F10 once more" && fail "the notice stayed after another key"
send_keys F10
wait_for_text "F10 once more"
send_keys F10
rc=$(wait_for_exit)
[ "$rc" = 0 ] || fail "exit code $rc after F10 F10"

# A terminal description without the Ctrl+arrow keys (TERM=screen-256color
# has no kLFT5): tmux still sends them in xterm's form, and they keep their
# names, as do the keys it does describe.
cases=(
  C-Left     '^"CTRL-LEFT" +scan 115 '
  C-Right    '^"CTRL-RIGHT" +scan 116 '
  C-PageUp   '^"CTRL-PGUP" +scan 132 '
  C-PageDown '^"CTRL-PGDN" +scan 118 '
  S-Left     '^"LEFT" +scan  75  char   0  shift 02'
  Left       '^"LEFT" +scan  75  char   0  shift 00'
  M-Left     '^\(no name\) +scan   0  char   0  shift 08 Alt'
  F10        '^"F10" +scan  68 '
  x          '^"x" +scan  45 '
)
check_keys_under screen-256color

# TERM=xterm-256color describes the keypad's application-mode keys, so curses
# decodes them itself: the keypad arrows keep their navigation names and the
# keypad operators type their characters, as they do under the other names.
cases=(
  KP8 '^"UP" +scan  72 '
  KP4 '^"LEFT" +scan  75 '
  KP6 '^"RIGHT" +scan  77 '
  KP2 '^"DN" +scan  80 '
  KP+ '^"\+" +scan  78  char  43 '
  KP- '^"-" +scan  74  char  45 '
  KP* '^"\*" +scan  55  char  42 '
  KP5 '^\(no name\) +scan  76 '
  # Its description names the SGR mouse report (kmous): the program reads the
  # reports itself all the same.
  $'raw:\e[<0;12;3M' '^"CLICK" +mouse at row 3, column 12$'
)
check_keys_under xterm-256color
# Mouse reports, SGR and X10 (its numbers as characters 32 + n): a press,
# the wheel; a release shows nothing, so the next row is the next report.
cases=(
  $'raw:\e[<0;10;5m\e[<0;10;5M' '^"CLICK" +mouse at row 5, column 10$'
  $'raw:\e[<65;3;7M'   '^"WHEEL-DN" +mouse at row 7, column 3$'
  $'raw:\e[<64;80;24M' '^"WHEEL-UP" +mouse at row 24, column 80$'
  $'raw:\e[M !%'       '^"CLICK" +mouse at row 5, column 1$'
  $'raw:\e[M#!%a'      '^"a" +scan  30 '
)
check_keys_under tmux-256color
echo "PASS"
