# The colour themes in a real terminal: on 256 colours the default theme
# draws the program's attributes in palette colours chosen for contrast (text
# on the strip, the cursor, hidden advances, the current step's label), on 16
# and 8 colours in the terminal's own colours chosen the same way; the DOS
# colours come with BRINDLEWORTHERAM_COLOURS=dos or --colours dos, and the
# option wins over the variable.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

fg() { printf '\e[38;5;%sm' "$1"; }
bg() { printf '\e[48;5;%sm' "$1"; }
has_on() { colour_row "$1" | grep -qF -- "$2"; }

# run_with COLOURS ARGS...: a fresh run at step one with that variable (and
# TERM, when THEME_TERM is set).
run_with() {
  local colours=$1
  shift
  end_session
  printf '%s' "$SAVED_AT_STEP_ONE" >"$GAME/save.txt"
  PROGRAM_TERM=${THEME_TERM:-} PROGRAM_COLOURS=$colours start_program "$GAME" "$BINARY" "$@" save.txt
  wait_for_text "F1 = help"
  wait_until "the replay does not show steps 0 and 1" row_is 2 "=0  =1"
}

run_with default
# Navy text on light grey for what can be chosen, black labels, the current
# step's label in dark green, the cursor white on dark red (the tmux
# capture gives colours only where they change).
wait_until "the strip is not navy on light grey" has_on 5 "$(fg 18)$(bg 253) $(fg 231)$(bg 124)Bro"
has_on 1 "$(fg 16) Number of free advances:  1" || fail "the status line is not black"
has_on 2 "$(fg 22)=1" || fail "the current step's label is not dark green"
colour_row 2 | grep -qF "$(fg 16)=0" || fail "the stored step's label is not black"
# Full mode: the hidden advances in red on the strip's grey.
send_keys F5
wait_until "no hidden advance in red in full mode" has_on 5 "$(fg 124)"
colour_row 5 | grep -qF $'\e[31m' && fail "the DOS red shows in the default theme"

run_with dos
wait_until "BRINDLEWORTHERAM_COLOURS=dos does not give the DOS colours" \
  has_on 1 $'\e[30m Number of free advances:  1'
capture_colours | grep -qF '38;5;' && fail "palette colours in the DOS theme"
red_on 5 Bro || fail "the DOS cursor is not on red"
has_on 2 $'\e[34m=1' || fail "the current step's label is not blue in the DOS colours"

run_with default --colours dos
wait_until "--colours dos does not give the DOS colours" has_on 1 $'\e[30m Number of free advances:  1'

run_with dos --colours default
wait_until "--colours default does not win over the variable" \
  has_on 5 "$(fg 18)$(bg 253) $(fg 231)$(bg 124)Bro"

# Eight colours (TERM=xterm): blue on light grey for what can be chosen, the
# cursor bold white on red, the current step's label bold white on blue, the
# hidden advances black on cyan; no bold on the strip's text.
sgr() { printf '\e[%sm' "$@"; }
THEME_TERM=xterm run_with default
wait_until "8 colours: the strip is not blue on light grey" \
  has_on 5 "$(sgr 34 47) $(sgr 1 37 41)Bro"
has_on 1 "$(sgr 30) Number of free advances:  1" || fail "8 colours: the status line is not black"
has_on 2 "$(sgr 1 37 44)=1" || fail "8 colours: the current step's label is not white on blue"
colour_row 6 | grep -qF "$(sgr 0 34 47)Bro Cer" || fail "8 colours: an offer is bold or not blue"
send_keys F5
wait_until "8 colours: no hidden advance black on cyan in full mode" has_on 5 "$(sgr 30 46)"
THEME_TERM=xterm run_with dos
wait_until "8 colours, --colours dos: not the DOS colours" \
  has_on 5 "$(sgr 1 37 41)Alp$(sgr 47) $(sgr 41)Bro"

# Sixteen colours (TERM=xterm-16color): the strip on bright white, the
# current step's label magenta, hidden advances red.
infocmp xterm-16color >/dev/null 2>&1 || fail "no terminfo entry xterm-16color (Debian's ncurses-term)"
THEME_TERM=xterm-16color run_with default
wait_until "16 colours: the strip is not blue on bright white" \
  has_on 5 "$(sgr 34 107) $(sgr 97 41)Bro"
has_on 2 "$(sgr 35)=1" || fail "16 colours: the current step's label is not magenta"
send_keys F5
wait_until "16 colours: no hidden advance red on bright white in full mode" has_on 5 "$(sgr 31)"
THEME_TERM=xterm-16color run_with dos
wait_until "16 colours, --colours dos: not the DOS colours" \
  has_on 5 "$(sgr 97 41)Alp$(sgr 47) $(sgr 41)Bro"
echo "PASS"
