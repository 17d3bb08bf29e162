#pragma once
// The one-line editor: a prompt, then a field holding the caller's text with
// the cursor at its end, inserting. Enter accepts (blanks trimmed); Esc
// restores the text and sets `escaped`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textui/screen.h"

namespace bw {

// Told the text at the start and after every change, before the field is
// drawn, so the caller can answer as it is typed.
using EditObserver = std::function<void(std::string_view text)>;
// Told when a typed character finds the field full and is not taken.
using EditRefusal = std::function<void()>;

// How the one-line editor was left.
enum class EditEnd {
  Accepted,  // Enter: the text taken, blanks trimmed
  Escaped,   // Esc: the text as it was
  Quit,      // a key that asks to quit (IsQuitKey): the text as it was
};

struct EditLineOptions {
  std::string_view Prompt = {};
  int Row = 1, Column = 1;  // of the prompt; the field follows it directly
  bool Relative = false;    // the position is inside the current window
  int MaxLength = 0;        // the longest text the field takes
  // Columns of text the field shows, the cursor's cell after them: a longer
  // text scrolls to keep the cursor in view. 0: MaxLength, nothing scrolls.
  int Width = 0;
  // Text out of view is marked: "«" over the prompt's last column (a blank)
  // and "»" in the column after the field, which must be free for it.
  bool ScrollMarks = false;
  std::uint8_t PromptAttr = 7, TextAttr = 15, ControlAttr = 112;
  // The first character typed replaces the text shown; a cursor move,
  // Backspace or Delete first keeps it for editing.
  bool FirstReplaces = false;
  bool CtrlUClears = false;  // Ctrl+U empties the field
  EditObserver Changed = {};
  EditRefusal Full = {};
};

// A text longer than MaxLength is cut for editing (Esc still gives it back
// whole). A key that asks to quit closes the editor as Esc does, and the
// result tells it apart so the caller can ask the question once the editor
// is closed.
EditEnd EditLine(Screen& screen, const EditLineOptions& options, bool& escaped,
                 std::string& text);

}  // namespace bw
