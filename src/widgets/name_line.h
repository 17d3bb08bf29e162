#pragma once
// The name line: on the rule below the strip, while a step's grid is up, the
// full name of the advance under the cursor and the advances it opens (those
// it is a prerequisite of). It takes the rule's left part only and leaves the
// rest of the rule as it is.
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "textui/screen.h"

namespace bw {

// Columns of the rule the name line may use, from column 1.
inline constexpr int kNameLineColumns = 50;

// "Bronze Working · opens: Cur, Mon" (the dot is CP437's middle dot); the
// name alone for an advance that opens nothing.
std::string NameLineText(const Catalogue& catalogue, AdvanceIndex advance);

// Draws `text` on the rule at screen row `row`, between rule characters, cut
// with kCutMark when it does not fit the name line's columns.
void ShowNameLine(Screen& screen, int row, std::string_view text);
// The plain rule again in the name line's columns.
void ClearNameLine(Screen& screen, int row);

}  // namespace bw
