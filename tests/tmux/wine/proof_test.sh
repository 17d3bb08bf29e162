# The goal's proof in the background in the Windows console under Wine: the
# console's key wait wakes on the proof's answer, so row 1 and the marks
# become the proven answer while no key is pressed.
# Usage: proof_test.sh PROGRAM.exe SOURCE_DIR WINE_PREFIX
set -u
source "$(dirname "$0")/../lib.sh"
new_wine_game "$@"
source "$(dirname "$0")/../proof_lib.sh"
check_proof_without_a_key wine "$BINARY"
send_keys F10 y
[ "$(wait_for_exit 60)" = 0 ] || fail "the run did not end with 0"
