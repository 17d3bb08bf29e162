// The one-line editor: a prompt, then a field one column wider than the text
// it shows so the cursor can stand after the last character.
#include "textui/edit_line.h"

#include <algorithm>
#include <cstddef>

#include "base/utf8.h"
#include "text/cell_text.h"
#include "text/cp437.h"
#include "textui/window_area.h"

namespace bw {
namespace {

constexpr std::uint8_t kCtrlU = 21;
constexpr std::uint8_t kMoreLeft = 174;   // CP437 guillemets, as the strip marks
constexpr std::uint8_t kMoreRight = 175;  // blocks off the screen

// Terminals that report no scan code still send the control characters.
KeyCode EditingCode(const Key& key) {
  if (key.Code != KeyCode::Char) return key.Code;
  switch (key.Char) {
    case 13:
      return KeyCode::Enter;
    case 27:
      return KeyCode::Esc;
    case 8:
      return KeyCode::Backspace;
    default:
      return KeyCode::Char;
  }
}

int Clamped(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

// A scroll mark in the colours of the cell it stands on.
void ShowMark(ScreenModel& model, const CellArea& clip, int row, long long column,
              std::uint8_t glyph) {
  const int at = Clamped(column, 0, kScreenColumns + 1);
  if (!clip.Contains(row, at)) return;
  model.At(row, at).Char = Cp437ToUnicode(glyph);
}

}  // namespace

LineEditor::LineEditor(const EditLineOptions& options, std::string_view text)
    : Options(options),
      Prompt(options.Prompt),
      Limit(options.MaxLength > 0 ? static_cast<std::size_t>(options.MaxLength) : 0),
      Width(options.Width > 0 ? std::min(Limit, static_cast<std::size_t>(options.Width)) : Limit),
      ReplacePending(options.FirstReplaces) {
  Options.Prompt = Prompt;
  Take(text);
}

void LineEditor::EditAgain(std::string_view text) {
  First = 0;
  ReplacePending = false;
  Take(text);
}

void LineEditor::Take(std::string_view text) {
  Chars = TextCharacters(text).substr(0, Limit);
  Line = Utf8Of(Chars);
  Cursor = Chars.size();
  Scroll();
}

// Keeps the cursor in view and the field as full as the text allows.
void LineEditor::Scroll() {
  First = std::min(First, Cursor);
  if (Cursor > First + Width) First = Cursor - Width;
  First = std::min(First, Chars.size() > Width ? Chars.size() - Width : 0);
}

EditResult LineEditor::OnKey(const Key& key) {
  EditResult result;
  // Pasted text is typed; a pasted line end, Esc or control character does
  // nothing, so a paste never accepts or leaves the field.
  if (key.Pasted && (key.Code != KeyCode::Char || key.Char < 32)) return result;
  if (AsksToQuit(key)) {
    result.End = EditEnd::Quit;
    return result;
  }
  const std::u32string before = Chars;
  if (key.Code == KeyCode::Char && key.Char == kCtrlU && Options.CtrlUClears) {
    Chars.clear();
    Line.clear();
    Cursor = 0;
    ReplacePending = false;
    result.Changed = Chars != before;
    Scroll();
    return result;
  }
  switch (EditingCode(key)) {
    case KeyCode::Enter:
      Line = TrimBlanks(Line);
      Chars = TextCharacters(Line);
      result.End = EditEnd::Accepted;
      return result;
    case KeyCode::Esc:
      result.End = EditEnd::Escaped;
      return result;
    case KeyCode::Left:
      if (Cursor > 0) --Cursor;
      break;
    case KeyCode::Right:
      if (Cursor < Chars.size()) ++Cursor;
      break;
    case KeyCode::Home:
      Cursor = 0;
      break;
    case KeyCode::End:
      Cursor = Chars.size();
      break;
    case KeyCode::Backspace:
      if (Cursor > 0) Chars.erase(--Cursor, 1);
      break;
    case KeyCode::Delete:
      if (Cursor < Chars.size()) Chars.erase(Cursor, 1);
      break;
    default:
      // A key that types nothing is ignored: the first key is still to come.
      if (key.Char < 32) return result;
      if (ReplacePending) {
        Chars.clear();
        Cursor = 0;
      }
      // Typed characters come as the DOS code page's.
      if (Chars.size() < Limit) {
        Chars.insert(Cursor++, 1, Cp437ToUnicode(key.Char));
      } else {
        result.Full = true;
      }
      break;
  }
  ReplacePending = false;
  Line = Utf8Of(Chars);
  result.Changed = Chars != before;
  Scroll();
  return result;
}

void LineEditor::Draw(Screen& screen) const {
  const bool relative = Options.Relative;
  const CellArea clip = relative ? CurrentInside(screen) : WholeScreen(screen.Model);
  const long long promptRow =
      relative ? static_cast<long long>(clip.Top) + Options.Row - 1 : Options.Row;
  const long long promptColumn =
      relative ? static_cast<long long>(clip.Left) + Options.Column - 1 : Options.Column;
  if (relative)
    WriteInWindow(screen, Prompt, Options.Row, Options.Column, Options.PromptAttr);
  else
    WriteOnScreen(screen, Prompt, Options.Row, Options.Column, Options.PromptAttr);

  const int row = Clamped(promptRow, 0, screen.Model.Rows + 1);
  const long long column = promptColumn + static_cast<long long>(CharacterCount(Prompt));
  for (std::size_t i = 0; i <= Width; ++i) {
    const std::size_t at = First + i;
    const char32_t ch = at < Chars.size() ? Chars[at] : U' ';
    // Control characters are shown as their glyphs, marked by colour.
    const std::uint8_t attr = ch < 32 ? Options.ControlAttr : Options.TextAttr;
    PutCharacter(screen.Model, row,
                 Clamped(column + static_cast<long long>(i), 0, kScreenColumns + 1), ch, attr,
                 clip);
  }
  ScreenModel& model = screen.Model;
  if (Options.ScrollMarks) {
    if (!Prompt.empty() && First > 0) ShowMark(model, clip, row, column - 1, kMoreLeft);
    if (Chars.size() > First + Width + 1)
      ShowMark(model, clip, row, column + static_cast<long long>(Width) + 1, kMoreRight);
  }
  model.CursorVisible = true;
  model.CursorRow = std::clamp(row, 1, model.Rows);
  model.CursorColumn =
      Clamped(column + static_cast<long long>(Cursor - First), 1, kScreenColumns);
}

}  // namespace bw
