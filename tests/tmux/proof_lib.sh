# The state for the proof tests: 18 advances typed in out of order on the
# example rules, toward Environmentalism, Plastics and Magnetism; the first
# pass before the frame leaves the answer unproven, the proof in the
# background (some 72,000 states) proves it.
PROOF_GOAL="Env, Pla, Mag"
PROOF_SAVE=$'0\r\nInd\r\nInv\r\nPhi\r\nCur\r\nSea\r\nAst\r\nCmp\r\nRec\r\nDem\r\nPol\r\nCst\r\nMas\r\nCer\r\nPot\r\nBro\r\nWar\r\nMap\r\nAlp\r\n'
MARK=$'\u25c4'

# check_proof_without_a_key COMMAND...: starts COMMAND (the program, perhaps
# under wine) on the state and waits, sending no key, for the proven answer.
check_proof_without_a_key() {
  printf '%s' "$PROOF_SAVE" >"$GAME/game.sav"
  start_program "$GAME" "$@" --goal "$PROOF_GOAL" game.sav
  wait_for_text "F1 = help" 120
  # The first frame may already be gone on a fast machine: it is not waited for.
  wait_for_text "Goal Env+Mag+Pla: 40 steps" 60
  row 1 | grep -qE "40 steps *$" || fail "row 1 still says more than the steps left"
  row 5 | grep -qF "CoL$MARK" || fail "no proven mark on Code of Laws"
  capture | grep -qF "?" && fail "a best-found mark is left after the proof"
  return 0
}
