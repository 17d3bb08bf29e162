#pragma once
// The "New advance: " prompt: the player types the abbreviation of an advance
// the pick grid does not offer, starting with the letter key that opened it.
#include <string_view>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "textui/edit_line.h"
#include "textui/screen.h"

namespace bw {

inline constexpr std::string_view kAbbreviationPromptText = "New advance: ";
// The answer to a choice of an advance that is known and cannot be recorded
// again.
inline constexpr std::string_view kAlreadyKnown = "Already known";

// Accepted with `advance` set when the text typed is the abbreviation of an
// advance from FirstIndex to LastIndex that is not in `known`. While the
// player types, the name the text would record shows under the field. Enter
// on a text that is no abbreviation, on the catalogue's "nil" and "no"
// entries or on a known advance shows why on that line and keeps the text to
// be corrected. Escaped on Esc or an empty text, Quit on a key that asks to
// quit; `advance` is then unchanged. The screen under the prompt and the
// current window are as they were afterwards. Ends the program when the
// window cannot be made.
EditEnd PromptAbbreviation(Screen& screen, const Catalogue& catalogue, const AdvanceSet& known,
                           std::string_view keyName, AdvanceIndex& advance);

// The prompt's answer to a choice made without it (Enter in the grid): its
// box in its place, the advance's name and `answer` on the answer line in
// the alert colour, until a key that has a name (not used). The screen is as
// it was afterwards.
void ShowPromptAnswer(Screen& screen, const Catalogue& catalogue, AdvanceIndex advance,
                      std::string_view answer);

}  // namespace bw
