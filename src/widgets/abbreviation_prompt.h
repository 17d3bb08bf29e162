#pragma once
// The "New advance: " prompt: the player types the abbreviation of an advance
// the pick grid does not offer, starting with the letter key that opened it.
#include <string_view>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "textui/screen.h"

namespace bw {

inline constexpr std::string_view kAbbreviationPromptText = "New advance: ";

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

}  // namespace bw
