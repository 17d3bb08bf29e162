#pragma once
// The "Goal: " line editor (F2): the player names the advances to head for
// by abbreviation, full name or the start of a name, separated by commas or
// blanks. It opens with the goal's text; the first character typed replaces
// it. What the text would set is named under the field as it is typed.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "textui/edit_line.h"
#include "textui/screen.h"

namespace bw {

inline constexpr std::string_view kGoalPromptText = "Goal: ";
inline constexpr std::string_view kGoalEditorKeys =
    "Typing replaces this text, arrows keep it, Ctrl+U empties it";
inline constexpr std::string_view kGoalEditorHint =
    "Enter sets the goal, an empty field clears it, Esc keeps it";
// Room for every advance by its abbreviation, and for twenty names of the
// longest kind; the field scrolls.
inline constexpr int kGoalFieldLength = 640;

// What a character typed into a full field is answered with.
std::string GoalFieldFullText(int length);

// Accepted with `targets` set (empty: no goal) when Enter accepts a text that
// names advances or nothing at all; Escaped on Esc and Quit on a key that asks
// to quit, `targets` unchanged. A text
// that names no advance, or more than one where one is meant, is refused on
// the line under the field and the editor stays open. `current` is the text
// the field starts with. The screen and the current window are as they were
// afterwards. Ends the program when the window cannot be made.
EditEnd EditGoal(Screen& screen, const Catalogue& catalogue, std::string_view current,
                 std::vector<AdvanceIndex>& targets);

}  // namespace bw
