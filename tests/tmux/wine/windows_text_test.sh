# The Windows program's text outside the screen under Wine in a real
# terminal: a message naming "Игра.sav" shows as it is on the console, a
# program alone on its console (as after a double click) waits for a key
# before its window would close, a quoted folder ending in a backslash typed
# at the Command Prompt plans, a device name is refused at once, /? helps, the
# 80-column banner has no blank line after it, and the default theme draws
# the frame in its console colours.
# Usage: windows_text_test.sh PROGRAM.exe SOURCE_DIR WINE_PREFIX
set -u
source "$(dirname "$0")/../lib.sh"
new_wine_game "$@"

windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
# type_line TEXT: TEXT typed at the Command Prompt, then Enter.
type_line() {
  tm send-keys -t "$PANE" -l "$1" || fail "send-keys $1"
  tm send-keys -t "$PANE" Enter || fail "send-keys Enter"
}

# Alone on its console: the error names the file in its own letters, then
# the program waits for a key before it ends.
start_program "$GAME" wine "$BINARY" --plan Mon "Игра.sav"
wait_for_text "Error: cannot read Игра.sav" 120
wait_for_text "Press a key to close this window."
sleep 0.5
[ ! -f "$WORK_DIR/rc" ] || fail "the program ended without waiting for a key"
send_keys x
rc=$(wait_for_exit 30)
[ "$rc" = 1 ] || fail "the error ended with exit code $rc"
end_session

# At the Command Prompt (the program is not alone there: it never waits).
mkdir -p "$GAME/Civ Two" "$WORK_DIR/empty"
cp "$GAME/rules.txt" "$GAME/Civ Two/RULES.TXT"
exe=$(windows_path "$BINARY")
start_program "$GAME" wine cmd
wait_for_text ">" 60
tm send-keys -t "$PANE" cls Enter
type_line "$exe --rules \"$(windows_path "$GAME/Civ Two")\\\" --plan Mon"
wait_for_text "steps to Monarchy (Mon)"
capture | grep -qF "Monarchy" || fail "no plan"

tm send-keys -t "$PANE" cls Enter
sleep 0.5
type_line "$exe con.sav"
wait_for_text "Error: save file con.sav is the device CON under Windows, not a file" 10
type_line "echo rc=%ERRORLEVEL%"
wait_for_text "rc=1" 10
[ ! -e "$GAME/con.sav" ] || fail "con.sav was made"

tm send-keys -t "$PANE" cls Enter
sleep 0.5
type_line "$exe /?"
wait_for_text "Exit codes:"
tm capture-pane -p -S -200 -t "$PANE" | grep -q '^Usage: brindlewortheram' || fail "/? gave no usage"

# With no rules.txt: no blank line after the banner of exactly 80 columns.
tm send-keys -t "$PANE" cls Enter
sleep 0.5
type_line "cd $(windows_path "$WORK_DIR/empty")"
type_line "$exe"
wait_for_text "Error: file RULES.TXT is missing"
banner=$(capture | grep -n '^This program helps to plan the research' | cut -d: -f1)
[ -n "$banner" ] || fail "no banner: $(capture)"
row $((banner + 1)) | grep -qF "Error: file RULES.TXT is missing" ||
  fail "the line after the banner is \"$(row $((banner + 1)))\""
capture | grep -qF "Looked in $(windows_path "$WORK_DIR/empty")" || fail "the folder is not named: $(capture)"
end_session

# The default theme: the strip in blue on bright white (shown in the theme's
# navy on light grey where the console takes the colour table), the cursor
# light on red.
strip_in_theme_colours() { colour_row 1 | grep -qF $'\e[34m\e[107m'; }
PROGRAM_COLOURS=default start_program "$GAME" wine "$BINARY"
wait_for_text "F1 = help" 60
wait_until "row 1 is not blue on bright white" strip_in_theme_colours
wait_until "the cursor is not on red" red_on 5 Alp
send_keys F10
wait_for_text "Exit?"
send_keys y
rc=$(wait_for_exit 30)
[ "$rc" = 0 ] || fail "F10 Y ended with exit code $rc"
echo "PASS"
