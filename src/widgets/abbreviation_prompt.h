#pragma once
// The "New advance: " prompt: the player types the abbreviation of an advance
// the pick grid does not offer, starting with the letter key that opened it.
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"
#include "textui/event_loop.h"
#include "textui/field_window.h"

namespace bw {

inline constexpr std::string_view kAbbreviationPromptText = "New advance: ";
// The answer to a choice of an advance that is known and cannot be recorded
// again.
inline constexpr std::string_view kAlreadyKnown = "Already known";

// Told the advance Enter records.
using AdvanceChosen = std::function<void(EventLoop& loop, AdvanceIndex advance)>;

// Closes with `chosen` told when the text typed is the abbreviation of an
// advance from FirstIndex to LastIndex that is not in `known`. While the
// player types, the name the text would record shows under the field. Enter
// on a text that is no abbreviation, on the catalogue's "nil" and "no"
// entries or on a known advance shows why on that line and keeps the text to
// be corrected. Esc or an empty text closes it with nothing chosen; a key
// that asks to quit closes it and asks. Ends the program when its box cannot
// be made.
class AbbreviationPrompt : public FieldWindow {
public:
  AbbreviationPrompt(const Catalogue& catalogue, const AdvanceSet& known, std::string_view letter,
                     AdvanceChosen chosen);
  void Draw(Screen& screen) override;
  void OnClose(EventLoop& loop, Reply how) override;

private:
  bool Accept(const std::string& text) override;
  void Changed() override { Preview(); }

  const Catalogue& Rules;
  AdvanceSet Known;
  AdvanceChosen Chosen;
  Window Box;
  std::string Answer;  // the line under the field
  std::uint8_t AnswerAttr = 0;
  std::string Refused;  // a refused text keeps its answer until it is changed
  bool Recorded = false;
  AdvanceIndex Advance = 0;

  void Preview();
};

// The prompt's answer to a choice made without it (Enter in the grid): its
// box in its place, the advance's name and `answer` on the answer line in
// the alert colour, until a key that has a name.
class PromptAnswer : public Handler {
public:
  PromptAnswer(const Catalogue& catalogue, AdvanceIndex advance, std::string_view answer);
  Reply OnKey(EventLoop& loop, const Key& key) override;
  void Draw(Screen& screen) override;

private:
  std::string Name;
  std::string Answer;
  Window Box;
};

}  // namespace bw
