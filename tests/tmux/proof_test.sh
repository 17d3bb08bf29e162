# The goal's proof in the background, in the real terminal: a save file whose
# goal the first search leaves unproven shows the best plan found at once, and
# row 1 and the marks become the proven answer while no key is pressed; then
# F3 prints what --plan prints.
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"

source "$(dirname "$0")/proof_lib.sh"
check_proof_without_a_key "$BINARY"

# F3 shows the plan --plan prints, line for line (the lines that fit).
send_keys F3
wait_for_text "The plan toward the goal"
plan=$(cd "$GAME" && "$BINARY" --plan "$PROOF_GOAL" game.sav) || fail "--plan failed"
first=$(printf '%s\n' "$plan" | head -1)
row_is 3 "$first" || fail "F3's first line is not --plan's \"$first\""
second=$(printf '%s\n' "$plan" | sed -n 2p | sed 's/ *$//')
row_is 4 "$second" || fail "F3's second line is not --plan's \"$second\""
send_keys Escape F10 y
[ "$(wait_for_exit)" = 0 ] || fail "the run did not end with 0"
