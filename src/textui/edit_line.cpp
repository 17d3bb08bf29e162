// The one-line editor: a prompt, then a field one column wider than the
// longest text so the cursor can stand after the last character.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "textui/key_names.h"
#include "textui/window_area.h"

namespace bw {
namespace {

struct LineEditor {
  Screen& TheScreen;
  int Row;           // screen row of the field
  long long Column;  // screen column of the field's first cell
  CellArea Clip;     // where the editor may draw
  std::size_t MaxLength;
  std::uint8_t TextAttr, ControlAttr;
  std::string Text;
  std::size_t Cursor = 0;

  void Draw() {
    for (std::size_t i = 0; i <= MaxLength; ++i) {
      const auto ch = static_cast<std::uint8_t>(i < Text.size() ? Text[i] : ' ');
      // Control characters are shown as their glyphs, marked by colour.
      const std::uint8_t attr = ch < 32 ? ControlAttr : TextAttr;
      PutCell(TheScreen.Model, Row,
              static_cast<int>(
                  std::clamp<long long>(Column + static_cast<long long>(i), 0, kScreenColumns + 1)),
              ch, attr, Clip);
    }
    ScreenModel& model = TheScreen.Model;
    model.CursorVisible = true;
    model.CursorRow = std::clamp(Row, 1, model.Rows);
    model.CursorColumn = static_cast<int>(
        std::clamp<long long>(Column + static_cast<long long>(Cursor), 1, kScreenColumns));
    TheScreen.Dirty = true;
  }
};

// Keeps the hardware cursor hidden once the editor is left, however it is left.
struct CursorHider {
  Screen& TheScreen;
  ~CursorHider() { HideCursor(TheScreen); }
};

// Terminals that report no scan code still send the control characters.
std::uint8_t EditingScan(const KeyPress& key) {
  if (key.Scan != 0) return key.Scan;
  switch (key.Char) {
    case 13:
      return scan::Enter;
    case 27:
      return scan::Esc;
    case 8:
      return scan::Backspace;
    default:
      return 0;
  }
}

}  // namespace

EditEnd EditLine(Screen& screen, std::string_view prompt, int row, int column, bool relative,
                 int maxLength, std::uint8_t promptAttr, std::uint8_t textAttr,
                 std::uint8_t controlAttr, bool firstReplaces, bool& escaped, std::string& text,
                 const EditObserver& changed) {
  const CellArea clip = relative ? CurrentInside(screen) : WholeScreen(screen.Model);
  const long long screenRow = relative ? static_cast<long long>(clip.Top) + row - 1 : row;
  const long long screenColumn = relative ? static_cast<long long>(clip.Left) + column - 1 : column;
  if (relative)
    WriteInWindow(screen, prompt, row, column, promptAttr);
  else
    WriteOnScreen(screen, prompt, row, column, promptAttr);

  const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
  LineEditor editor{screen,
                    static_cast<int>(std::clamp<long long>(screenRow, 0, screen.Model.Rows + 1)),
                    screenColumn + static_cast<long long>(prompt.size()),
                    clip,
                    limit,
                    textAttr,
                    controlAttr,
                    text.substr(0, limit)};
  editor.Cursor = editor.Text.size();
  bool replacePending = firstReplaces;
  CursorHider hider{screen};

  std::optional<std::string> told;
  for (;;) {
    if (changed && told != editor.Text) {
      told = editor.Text;
      changed(editor.Text);
    }
    editor.Draw();
    const KeyPress key = ReadKeyCode(screen);
    if (const std::optional<std::string> name = KeyNameOf(key); name && IsQuitKey(*name)) {
      escaped = true;  // closed as Esc closes it
      return EditEnd::Quit;
    }
    std::string& line = editor.Text;
    std::size_t& cursor = editor.Cursor;
    switch (EditingScan(key)) {
      case scan::Enter:
        escaped = false;
        text = TrimBlanks(line);
        return EditEnd::Accepted;
      case scan::Esc:
        escaped = true;  // the caller's text was never touched
        return EditEnd::Escaped;
      case scan::Left:
        if (cursor > 0) --cursor;
        break;
      case scan::Right:
        if (cursor < line.size()) ++cursor;
        break;
      case scan::Home:
        cursor = 0;
        break;
      case scan::End:
        cursor = line.size();
        break;
      case scan::Backspace:
        if (cursor > 0) line.erase(--cursor, 1);
        break;
      case scan::Delete:
        if (cursor < line.size()) line.erase(cursor, 1);
        break;
      default:
        if (key.Char < 32) continue;  // types nothing: ignored, the first key is still to come
        if (replacePending) {
          line.clear();
          cursor = 0;
        }
        if (line.size() < limit) line.insert(cursor++, 1, static_cast<char>(key.Char));
        break;
    }
    replacePending = false;
  }
}

}  // namespace bw
