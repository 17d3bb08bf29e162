#pragma once
// The one-line editor: a prompt, then a field holding the caller's text with
// the cursor at its end, inserting. Enter accepts (blanks trimmed); Esc and a
// key that asks to quit leave it with the text as it was. The window that
// holds it gives it the keys and draws it.
#include <cstdint>
#include <string>
#include <string_view>

#include "textui/key.h"
#include "textui/screen.h"

namespace bw {

// What a key did to the editor.
enum class EditEnd : std::uint8_t {
  Editing,   // the editor stays open
  Accepted,  // Enter: the text taken, blanks trimmed
  Escaped,   // Esc: the text as it was
  Quit,      // a key that asks to quit (AsksToQuit): the text as it was
};

struct EditResult {
  EditEnd End = EditEnd::Editing;
  bool Changed = false;  // the text changed
  bool Full = false;     // a typed character found the field full and was not taken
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
};

class LineEditor {
public:
  // A text longer than MaxLength is cut for editing (Esc still gives the
  // caller's text back whole: the editor never changes it).
  LineEditor(const EditLineOptions& options, std::string_view text);

  EditResult OnKey(const Key& key);
  // The prompt, the field with the cursor and the scroll marks.
  void Draw(Screen& screen) const;
  // The text as edited (UTF-8); after Accepted, trimmed.
  const std::string& Text() const { return Line; }
  // Opens the editor again on `text` after an accepted text was refused:
  // the cursor at its end, typing going in there.
  void EditAgain(std::string_view text);

private:
  EditLineOptions Options;
  std::string Prompt;  // owned: the options' view may not outlive the caller's call
  std::size_t Limit, Width;
  std::u32string Chars;  // the text, a character a cell; Cursor and First count in it
  std::string Line;      // the same as UTF-8
  std::size_t Cursor = 0;
  std::size_t First = 0;  // the text's first character in view
  bool ReplacePending;

  void Scroll();
  void Take(std::string_view text);
};

}  // namespace bw
