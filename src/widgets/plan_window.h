#pragma once
// The whole plan toward the goal, over the whole screen: the lines --plan
// prints, scrolled with the arrow and page keys; any other key closes it,
// as the help pages close.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textui/screen.h"

namespace bw {

inline constexpr std::string_view kPlanWindowTitle = "The plan toward the goal";
inline constexpr std::string_view kPlanWindowFooter = "Press any key...";
inline constexpr std::string_view kPlanWindowScrollFooter =
    "<Up>, <Down>, <PgUp>, <PgDn>, <Home>, <End>, wheel: scroll; other keys: back";

// The lines cut to the screen's width: a longer line goes on under its name
// column (a detour's reason under the advance's name).
std::vector<std::string> WrapPlanLines(const std::vector<std::string>& lines, int width);

// New lines for a shown window when what it shows has changed (a proof that
// ended while it waits for a key), else nothing.
using PlanLinesUpdate = std::function<std::optional<std::vector<std::string>>()>;

// Shows `lines` until a key with a name other than a scroll key is pressed,
// then puts the screen back as it was. Gives the name of that key (empty when
// the window could not be made), so a key that asks to quit can be answered.
// While it waits, each wake-up of the terminal asks `update` for new lines and
// shows them in place.
std::string ShowPlanWindow(Screen& screen, const std::vector<std::string>& lines,
                           const PlanLinesUpdate& update = {});

}  // namespace bw
