#include "terminal/frame_bytes.h"

#include <algorithm>

namespace bw {
namespace {

class FrameWriter {
public:
  FrameWriter(const FrameCodes& codes, TerminalState& state) : Codes(codes), State(state) {}

  std::string Take() {
    SetAltCharset(false);
    return std::move(Out);
  }

  void Add(const std::string& bytes) { Out += bytes; }

  void MoveTo(int line, int column) {
    Out += Codes.MoveTo(line, column);
    Line = line;
    Column = column;
  }

  // Sets the style from nothing: after Reset only what differs from the
  // terminal's own look is sent.
  void SetStyle(const DrawStyle& style, int attr) {
    // Reset may leave the alternate set too (xterm's and tmux's do): it is
    // left first, so the state stays true.
    SetAltCharset(false);
    Out += Codes.Reset;
    if (style.Bold) Out += Codes.Bold;
    if (style.Reverse) Out += Codes.Reverse;
    if (style.Underline) Out += Codes.Underline;
    if (style.Foreground >= 0) Out += Codes.Foreground(style.Foreground);
    if (style.Background >= 0) Out += Codes.Background(style.Background);
    State.Attr = attr;
  }

  void UseAttr(std::uint8_t attr) {
    if (State.Attr == attr) return;
    const DrawStyle& wanted = Codes.Styles[attr];
    if (State.Attr < 0) {
      SetStyle(wanted, attr);
      return;
    }
    const DrawStyle& now = Codes.Styles[static_cast<std::size_t>(State.Attr)];
    // Flags can only be turned off all at once; colours change on their own.
    if (now.Bold != wanted.Bold || now.Reverse != wanted.Reverse ||
        now.Underline != wanted.Underline) {
      SetStyle(wanted, attr);
      return;
    }
    if (now.Foreground != wanted.Foreground) Out += Codes.Foreground(wanted.Foreground);
    if (now.Background != wanted.Background) Out += Codes.Background(wanted.Background);
    State.Attr = attr;
  }

  void SetAltCharset(bool on) {
    if (State.AltCharset == on) return;
    Out += on ? Codes.AltCharsetOn : Codes.AltCharsetOff;
    State.AltCharset = on;
  }

  // One cell at the cursor, which moves on by one.
  void Put(const Cell& cell) {
    UseAttr(cell.Attr);
    const GlyphBytes& glyph = Codes.Glyphs[cell.Char];
    SetAltCharset(glyph.AltCharset);
    Out += glyph.Text;
    ++Column;
  }

  void PutBlanks(int count, std::uint8_t attr) {
    for (int i = 0; i < count; ++i) Put(Cell{' ', attr});
  }

  int Line = -1, Column = -1;  // where the terminal's cursor is, -1 unknown

private:
  const FrameCodes& Codes;
  TerminalState& State;
  std::string Out;
};

// The terminal blanked, the area around a smaller screen in the background
// colour.
void DrawAround(FrameWriter& out, const FrameCodes& codes, const FrameUpdate& update) {
  out.SetAltCharset(false);
  out.SetStyle(DrawStyle{}, -1);
  out.Add(codes.Clear);
  out.Line = out.Column = -1;
  const int rows = update.Model->Rows;
  if (update.Lines <= rows && update.Columns <= kScreenColumns) return;
  const int right = update.Columns - (update.At.Left + kScreenColumns);
  for (int line = 0; line < update.Lines; ++line) {
    const bool screenLine = line >= update.At.Top && line < update.At.Top + rows;
    const bool last = line == update.Lines - 1 && !codes.LastCellSafe;
    if (!screenLine) {
      out.MoveTo(line, 0);
      out.PutBlanks(update.Columns - (last ? 1 : 0), kAttrBackground);
      continue;
    }
    if (update.At.Left > 0) {
      out.MoveTo(line, 0);
      out.PutBlanks(update.At.Left, kAttrBackground);
    }
    if (right > 0) {
      out.MoveTo(line, update.At.Left + kScreenColumns);
      out.PutBlanks(right - (last ? 1 : 0), kAttrBackground);
    }
  }
}

// How many cells at the end of a run that reaches the terminal's right edge
// are blanks of one attribute an erase can give (colours; bold shows on no
// blank), when the erase is shorter than sending them; 0 otherwise.
int BlankTail(const FrameCodes& codes, const FrameUpdate& update, const CellRun& run) {
  if (codes.ClearToEnd.empty() || !codes.EraseTakesBackground || run.Last != kScreenColumns ||
      update.At.Left + kScreenColumns != update.Columns)
    return 0;
  const ScreenModel& model = *update.Model;
  const Cell& end = model.At(run.Row, run.Last);
  const DrawStyle& style = codes.Styles[end.Attr];
  if (end.Char != ' ' || style.Reverse || style.Underline) return 0;
  int blanks = 0;
  while (blanks < run.Last - run.First + 1 && model.At(run.Row, run.Last - blanks) == end) ++blanks;
  return blanks > static_cast<int>(codes.ClearToEnd.size()) ? blanks : 0;
}

// Cells First..Last of a row, from wherever the cursor is: the unchanged
// cells between the last run and this one are sent again when that is
// shorter than moving the cursor over them.
void DrawRun(FrameWriter& out, const FrameCodes& codes, const FrameUpdate& update,
             TerminalState& state, const CellRun& run) {
  const ScreenModel& model = *update.Model;
  const int line = update.At.Top + run.Row - 1;
  const int first = update.At.Left + run.First - 1;
  bool moved = false;
  if (out.Line == line && out.Column >= update.At.Left && out.Column < first) {
    const std::string jump = codes.MoveTo(line, first);
    std::size_t gap = 0;
    bool plain = true;
    for (int column = out.Column; column < first; ++column) {
      const Cell& cell = model.At(run.Row, column - update.At.Left + 1);
      const GlyphBytes& glyph = codes.Glyphs[cell.Char];
      plain = plain && cell.Attr == state.Attr && glyph.AltCharset == state.AltCharset;
      gap += glyph.Text.size();
    }
    if (plain && gap <= jump.size()) {
      for (int column = out.Column; column < first; ++column)
        out.Put(model.At(run.Row, column - update.At.Left + 1));
      moved = true;
    }
  }
  if (!moved && (out.Line != line || out.Column != first)) out.MoveTo(line, first);
  const int last = run.Last - BlankTail(codes, update, run);
  for (int column = run.First; column <= last; ++column) {
    const bool lastCell = line == update.Lines - 1 &&
                          update.At.Left + column - 1 == update.Columns - 1;
    if (lastCell && !codes.LastCellSafe) break;
    out.Put(model.At(run.Row, column));
  }
  if (last < run.Last) {
    // The erased cells take the colours in effect, nothing else.
    out.UseAttr(model.At(run.Row, run.Last).Attr);
    out.SetAltCharset(false);
    out.Add(codes.ClearToEnd);
    return;
  }
  // After the last column the cursor may wait to wrap: its place is unknown.
  if (out.Column >= update.Columns) out.Line = out.Column = -1;
}

}  // namespace

std::string FrameBytes(const FrameCodes& codes, const FrameUpdate& update, TerminalState& state) {
  FrameWriter out(codes, state);
  const ScreenModel& model = *update.Model;
  if (update.CursorShown == false) out.Add(codes.HideCursor);
  if (update.Whole) {
    DrawAround(out, codes, update);
    for (int row = 1; row <= model.Rows; ++row)
      DrawRun(out, codes, update, state, CellRun{row, 1, kScreenColumns});
  } else {
    for (const CellRun& run : update.Changes) DrawRun(out, codes, update, state, run);
  }
  if (model.CursorVisible) {
    const int row = std::clamp(model.CursorRow, 1, model.Rows);
    const int column = std::clamp(model.CursorColumn, 1, kScreenColumns);
    const int line = update.At.Top + row - 1;
    const int col = update.At.Left + column - 1;
    if (out.Line != line || out.Column != col) out.MoveTo(line, col);
    if (update.CursorShown == true) out.Add(codes.ShowCursor);
  }
  return out.Take();
}

std::string NoticeBytes(const FrameCodes& codes, const std::vector<std::string>& text, int lines,
                        int columns, TerminalState& state) {
  FrameWriter out(codes, state);
  out.Add(codes.HideCursor);
  out.SetAltCharset(false);
  out.SetStyle(codes.NoticeStyle, -1);  // a style that belongs to no attribute
  out.Add(codes.Clear);
  for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < lines; ++i) {
    out.MoveTo(static_cast<int>(i), 0);
    out.Add(text[i].substr(0, static_cast<std::size_t>(std::max(columns, 0))));
  }
  return out.Take();
}

}  // namespace bw
