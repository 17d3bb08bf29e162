// The one-line editor: a prompt, then a field one column wider than the text
// it shows so the cursor can stand after the last character.
#include "textui/edit_line.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "textui/key_names.h"
#include "textui/window_area.h"

namespace bw {
namespace {

constexpr std::uint8_t kCtrlU = 21;
constexpr std::uint8_t kMoreLeft = 174;   // CP437 guillemets, as the strip marks
constexpr std::uint8_t kMoreRight = 175;  // blocks off the screen

// One cell a scroll mark may stand on, and what it covers there.
struct MarkCell {
  CellArea Where;
  std::vector<Cell> Under;

  MarkCell(const ScreenModel& model, const CellArea& clip, int row, long long column)
      : Where{static_cast<int>(std::clamp<long long>(column, 0, kScreenColumns + 1)), row,
              static_cast<int>(std::clamp<long long>(column, 0, kScreenColumns + 1)), row},
        Under(SaveArea(model, Where)) {
    if (!clip.Contains(Where.Top, Where.Left)) Under.clear();  // never drawn
  }

  // The mark in the colours of the cell it covers, or the cell as it was.
  void Show(ScreenModel& model, bool shown, std::uint8_t glyph) const {
    if (Under.empty()) return;
    if (shown) {
      model.At(Where.Top, Where.Left) = Cell{glyph, Under.front().Attr};
    } else {
      RestoreArea(model, Where, Under);
    }
  }
};

struct LineEditor {
  Screen& TheScreen;
  int Row;           // screen row of the field
  long long Column;  // screen column of the field's first cell
  CellArea Clip;     // where the editor may draw
  std::size_t MaxLength;
  std::size_t Width;  // cells of text shown, the cursor's cell not counted
  std::uint8_t TextAttr, ControlAttr;
  std::string Text;
  std::size_t Cursor = 0;
  std::size_t First = 0;  // the text's first character in view
  // Where the marks of text out of view stand: the prompt's last column and
  // the column after the field; none without ScrollMarks.
  std::optional<MarkCell> LeftMark = {}, RightMark = {};

  // Keeps the cursor in view and the field as full as the text allows.
  void Scroll() {
    First = std::min(First, Cursor);
    if (Cursor > First + Width) First = Cursor - Width;
    First = std::min(First, Text.size() > Width ? Text.size() - Width : 0);
  }

  void Draw() {
    Scroll();
    for (std::size_t i = 0; i <= Width; ++i) {
      const std::size_t at = First + i;
      const auto ch = static_cast<std::uint8_t>(at < Text.size() ? Text[at] : ' ');
      // Control characters are shown as their glyphs, marked by colour.
      const std::uint8_t attr = ch < 32 ? ControlAttr : TextAttr;
      PutCell(TheScreen.Model, Row,
              static_cast<int>(
                  std::clamp<long long>(Column + static_cast<long long>(i), 0, kScreenColumns + 1)),
              ch, attr, Clip);
    }
    ScreenModel& model = TheScreen.Model;
    if (LeftMark) LeftMark->Show(model, First > 0, kMoreLeft);
    if (RightMark) RightMark->Show(model, Text.size() > First + Width + 1, kMoreRight);
    model.CursorVisible = true;
    model.CursorRow = std::clamp(Row, 1, model.Rows);
    model.CursorColumn = static_cast<int>(
        std::clamp<long long>(Column + static_cast<long long>(Cursor - First), 1, kScreenColumns));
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

EditEnd EditLine(Screen& screen, const EditLineOptions& options, bool& escaped,
                 std::string& text) {
  const bool relative = options.Relative;
  const CellArea clip = relative ? CurrentInside(screen) : WholeScreen(screen.Model);
  const long long screenRow =
      relative ? static_cast<long long>(clip.Top) + options.Row - 1 : options.Row;
  const long long screenColumn =
      relative ? static_cast<long long>(clip.Left) + options.Column - 1 : options.Column;
  if (relative)
    WriteInWindow(screen, options.Prompt, options.Row, options.Column, options.PromptAttr);
  else
    WriteOnScreen(screen, options.Prompt, options.Row, options.Column, options.PromptAttr);

  const std::size_t limit = options.MaxLength > 0 ? static_cast<std::size_t>(options.MaxLength) : 0;
  const std::size_t width =
      options.Width > 0 ? std::min(limit, static_cast<std::size_t>(options.Width)) : limit;
  LineEditor editor{screen,
                    static_cast<int>(std::clamp<long long>(screenRow, 0, screen.Model.Rows + 1)),
                    screenColumn + static_cast<long long>(options.Prompt.size()),
                    clip,
                    limit,
                    width,
                    options.TextAttr,
                    options.ControlAttr,
                    text.substr(0, limit)};
  editor.Cursor = editor.Text.size();
  if (options.ScrollMarks) {
    if (!options.Prompt.empty())
      editor.LeftMark.emplace(screen.Model, clip, editor.Row, editor.Column - 1);
    editor.RightMark.emplace(screen.Model, clip, editor.Row,
                             editor.Column + static_cast<long long>(width) + 1);
  }
  bool replacePending = options.FirstReplaces;
  CursorHider hider{screen};

  std::optional<std::string> told;
  for (;;) {
    if (options.Changed && told != editor.Text) {
      told = editor.Text;
      options.Changed(editor.Text);
    }
    editor.Draw();
    const KeyPress key = ReadKeyCode(screen);
    if (const std::optional<std::string> name = KeyNameOf(key); name && IsQuitKey(*name)) {
      escaped = true;  // closed as Esc closes it
      return EditEnd::Quit;
    }
    std::string& line = editor.Text;
    std::size_t& cursor = editor.Cursor;
    if (key.Char == kCtrlU && options.CtrlUClears) {
      line.clear();
      cursor = 0;
      replacePending = false;
      continue;
    }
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
        if (line.size() < limit) {
          line.insert(cursor++, 1, static_cast<char>(key.Char));
        } else if (options.Full) {
          options.Full();
        }
        break;
    }
    replacePending = false;
  }
}

}  // namespace bw
