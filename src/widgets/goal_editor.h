#pragma once
// The "Goal: " line editor (F2): the player names the advances to head for
// by abbreviation, full name or the start of a name, separated by commas or
// blanks. It opens with the goal's text; the first character typed replaces
// it. What the text would set is named under the field as it is typed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/target_names.h"
#include "textui/event_loop.h"
#include "textui/field_window.h"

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

// Told the targets Enter sets (empty: no goal).
using GoalChosen = std::function<void(EventLoop& loop, const TargetList& goal)>;

// Closes with `chosen` told when Enter accepts a text that names advances or
// nothing at all; Esc closes it with nothing told, a key that asks to quit
// closes it and asks. A text that names no advance, or more than one where
// one is meant, is refused on the line under the field and the editor stays
// open. `current` is the text the field starts with. Ends the program when
// its box cannot be made.
class GoalEditor : public FieldWindow {
public:
  GoalEditor(const Catalogue& catalogue, std::string_view current, GoalChosen chosen);
  void Draw(Screen& screen) override;
  void OnClose(EventLoop& loop, Reply how) override;

private:
  bool Accept(const std::string& text) override;
  void Changed() override { Preview(); }
  void Full() override;

  const Catalogue& Rules;
  GoalChosen Chosen;
  int Length;
  Window Box;
  std::string Answer;
  std::uint8_t AnswerAttr = 0;
  bool Accepted = false;
  TargetList Goal;

  void Preview();
};

}  // namespace bw
