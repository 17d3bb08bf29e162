#include "terminal/frame_bytes.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "text/cp437.h"
#include "text/utf8.h"

namespace bw {
namespace {

std::string CountBytes(const CountCode& code, int count) {
  return code ? code(count) : std::string();
}

// The shortest of the codes the terminal has (an empty one it lacks), or
// nothing when it has none.
std::optional<std::string> Shortest(std::initializer_list<std::string> candidates) {
  std::optional<std::string> best;
  for (const std::string& candidate : candidates)
    if (!candidate.empty() && (!best || candidate.size() < best->size())) best = candidate;
  return best;
}

std::optional<std::string> ColumnMove(const FrameCodes& codes, int from, int to) {
  if (from == to) return std::string();
  const int right = to - from;
  const auto rightBy = [&codes](int count) {
    return count == 1 && !codes.Right1.empty() ? codes.Right1 : CountBytes(codes.Right, count);
  };
  std::string fromStart;  // a carriage return, then right
  if (!codes.CarriageReturn.empty() && to == 0) fromStart = codes.CarriageReturn;
  if (!codes.CarriageReturn.empty() && to > 0 && !rightBy(to).empty())
    fromStart = codes.CarriageReturn + rightBy(to);
  return Shortest({CountBytes(codes.ToColumn, to), right > 0 ? rightBy(right) : std::string(),
                   right == -1 ? codes.Left1 : std::string(),
                   right < 0 ? CountBytes(codes.Left, -right) : std::string(), fromStart});
}

std::optional<std::string> LineMove(const FrameCodes& codes, int from, int to) {
  const int down = to - from;
  return Shortest({CountBytes(codes.ToLine, to),
                   down > 0 ? CountBytes(codes.Down, down) : std::string(),
                   down == -1 ? codes.Up1 : std::string(),
                   down < 0 ? CountBytes(codes.Up, -down) : std::string()});
}

// The shortest way from one place to another (-1: the cursor's place is
// unknown, so only an address will do).
std::string MoveBytes(const FrameCodes& codes, int fromLine, int fromColumn, int line, int column) {
  std::string best = codes.MoveTo(line, column);
  if (line == 0 && column == 0 && !codes.Home.empty() && codes.Home.size() < best.size())
    best = codes.Home;
  if (fromLine < 0 || fromColumn < 0) return best;
  std::optional<std::string> relative = ColumnMove(codes, fromColumn, column);
  if (relative && fromLine != line) {
    const std::optional<std::string> vertical = LineMove(codes, fromLine, line);
    relative = vertical ? std::optional<std::string>(*vertical + *relative) : std::nullopt;
  }
  return relative && relative->size() < best.size() ? *relative : best;
}

// The parameters of a code of the form ESC [ digits and ; m.
std::optional<std::string_view> SgrParameters(std::string_view code) {
  if (code.size() < 3 || !code.starts_with("\x1b[") || code.back() != 'm') return std::nullopt;
  const std::string_view parameters = code.substr(2, code.size() - 3);
  for (const char c : parameters)
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  return parameters;
}

// The codes one after another; as one SGR when each of them is one.
std::string Joined(std::initializer_list<std::string> codes) {
  std::string plain, parameters;
  bool sgr = true;
  int count = 0;
  for (const std::string& code : codes) {
    if (code.empty()) continue;
    plain += code;
    const std::optional<std::string_view> own = SgrParameters(code);
    sgr = sgr && own.has_value();
    if (!sgr) continue;
    if (count++ > 0) parameters += ';';
    parameters += *own;
  }
  if (!sgr || count < 2) return plain;
  return "\x1b[" + parameters + "m";
}

// The reset without the part that leaves the alternate set (xterm's and
// tmux's reset do both), which is left on its own before any reset.
std::string ResetAlone(const FrameCodes& codes) {
  std::string_view reset = codes.Reset;
  const std::string_view off = codes.AltCharsetOff;
  if (!off.empty() && reset.size() > off.size()) {
    if (reset.starts_with(off)) reset.remove_prefix(off.size());
    else if (reset.ends_with(off)) reset.remove_suffix(off.size());
  }
  return std::string(reset);
}

// How the terminal draws a cell's character: a code page 437 glyph as the
// codes have it (the line set of a terminal without UTF-8), any other
// character as UTF-8, made in `other`.
const GlyphBytes& GlyphOf(const FrameCodes& codes, char32_t c, GlyphBytes& other) {
  if (c < 0x7F && c >= 0x20) return codes.Glyphs[c];
  if (const std::optional<std::uint8_t> byte = Cp437GlyphByte(c)) return codes.Glyphs[*byte];
  other = GlyphBytes{codes.Utf8 ? std::string() : std::string("?"), false};
  if (codes.Utf8) AppendUtf8(other.Text, c);
  return other;
}

// Whether an erase in the style `now` gives `cell`: a blank of the same
// background (bold shows on no blank; reverse and underline do).
bool ErasedAs(const FrameCodes& codes, const DrawStyle& now, const Cell& cell) {
  const DrawStyle& wanted = codes.Styles[cell.Attr];
  if (cell.Char != ' ' || now.Reverse || now.Underline || wanted.Reverse || wanted.Underline)
    return false;
  if (!codes.EraseTakesBackground && now.Background >= 0) return false;
  return wanted.Background == now.Background;
}

// The moves and style changes a frame's encoder has worked out, kept for
// the other ways of drawing the same frame it tries.
struct FrameMemo {
  std::unordered_map<std::uint64_t, std::string> Moves;
  std::unordered_map<std::uint32_t, std::pair<std::string, bool>> Styles;
};

class FrameWriter {
public:
  FrameWriter(const FrameCodes& codes, TerminalState& state, FrameMemo* memo = nullptr)
      : Line(state.Line), Column(state.Column), Codes(codes), State(state),
        Reset(ResetAlone(codes)), Memo(memo) {}

  std::string Take() {
    SetAltCharset(false);
    State.Line = Line;
    State.Column = Column;
    return std::move(Out);
  }

  void Add(const std::string& bytes) { Out += bytes; }

  std::string MoveCode(int line, int column) const {
    if (Line == line && Column == column) return {};
    if (Memo == nullptr) return MoveBytes(Codes, Line, Column, line, column);
    const auto part = [](int n) { return static_cast<std::uint64_t>(n + 1) & 0xFFFF; };
    const std::uint64_t key = part(Line) << 48 | part(Column) << 32 | part(line) << 16 | part(column);
    auto [at, added] = Memo->Moves.try_emplace(key);
    if (added) at->second = MoveBytes(Codes, Line, Column, line, column);
    return at->second;
  }

  void MoveTo(int line, int column) {
    Out += MoveCode(line, column);
    Line = line;
    Column = column;
  }

  // From nothing: after the reset only what differs from the terminal's
  // own look.
  std::string ResetTo(const DrawStyle& style) const {
    return Joined({Reset, style.Bold ? Codes.Bold : std::string(),
                   style.Reverse ? Codes.Reverse : std::string(),
                   style.Underline ? Codes.Underline : std::string(),
                   style.Foreground >= 0 ? Codes.Foreground(style.Foreground) : std::string(),
                   style.Background >= 0 ? Codes.Background(style.Background) : std::string()});
  }

  void SetStyle(const DrawStyle& style, int attr) {
    SetAltCharset(false);
    Out += ResetTo(style);
    State.Attr = attr;
  }

  // The bytes that put `attr` in effect, and whether they reset.
  std::pair<std::string, bool> StyleCode(std::uint8_t attr) const {
    if (State.Attr == attr) return {std::string(), false};
    if (Memo == nullptr) return StyleChange(attr);
    const auto key = static_cast<std::uint32_t>((State.Attr + 1) << 8 | attr);
    auto [at, added] = Memo->Styles.try_emplace(key);
    if (added) at->second = StyleChange(attr);
    return at->second;
  }

  std::pair<std::string, bool> StyleChange(std::uint8_t attr) const {
    const DrawStyle& wanted = Codes.Styles[attr];
    std::string reset = ResetTo(wanted);
    if (State.Attr < 0) return {reset, true};
    const DrawStyle& now = Codes.Styles[static_cast<std::size_t>(State.Attr)];
    // Flags and the terminal's own colours come back only by a reset.
    if ((now.Bold && !wanted.Bold) || (now.Reverse && !wanted.Reverse) ||
        (now.Underline && !wanted.Underline) || (now.Foreground >= 0 && wanted.Foreground < 0) ||
        (now.Background >= 0 && wanted.Background < 0))
      return {reset, true};
    std::string change = Joined(
        {wanted.Bold && !now.Bold ? Codes.Bold : std::string(),
         wanted.Reverse && !now.Reverse ? Codes.Reverse : std::string(),
         wanted.Underline && !now.Underline ? Codes.Underline : std::string(),
         now.Foreground != wanted.Foreground ? Codes.Foreground(wanted.Foreground) : std::string(),
         now.Background != wanted.Background ? Codes.Background(wanted.Background)
                                             : std::string()});
    if (change.size() <= reset.size()) return {change, false};
    return {reset, true};
  }

  void UseAttr(std::uint8_t attr) {
    auto [code, resets] = StyleCode(attr);
    if (resets) SetAltCharset(false);
    Out += code;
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
    GlyphBytes other;
    const GlyphBytes& glyph = GlyphOf(Codes, cell.Char, other);
    SetAltCharset(glyph.AltCharset);
    Out += glyph.Text;
    ++Column;
  }

  void PutBlanks(int count, std::uint8_t attr) {
    for (int i = 0; i < count; ++i) Put(Cell{' ', attr});
  }

  // The style in effect, or none when unknown.
  const DrawStyle* Now() const {
    return State.Attr < 0 ? nullptr : &Codes.Styles[static_cast<std::size_t>(State.Attr)];
  }

  int Line = -1, Column = -1;  // where the terminal's cursor is, -1 unknown

private:
  const FrameCodes& Codes;
  TerminalState& State;
  std::string Reset;
  FrameMemo* Memo;
  std::string Out;
};

// A row of the screen where the terminal shows it: whether the terminal's
// cells right of the screen erase as blanks in `style` do.
struct RowPlace {
  const ScreenModel* Model;
  int Row, Left, Columns;
  bool MarginErasable(const FrameCodes& codes, const DrawStyle& style) const {
    return Left + kScreenColumns >= Columns || ErasedAs(codes, style, Cell{' ', kAttrBackground});
  }
};

// Blanks from a column on that one erase gives: in the style in effect, or
// else in the first blank's own.
struct BlankRun {
  bool InEffect;
  int Count;       // up to the run's last column
  bool ToLineEnd;  // every cell from here to the terminal's edge erases alike
};

std::optional<BlankRun> BlanksAt(const FrameWriter& out, const FrameCodes& codes,
                                 const RowPlace& place, int column, int last) {
  const Cell& cell = place.Model->At(place.Row, column);
  const DrawStyle* now = out.Now();
  const bool inEffect = now != nullptr && ErasedAs(codes, *now, cell);
  const DrawStyle& style = inEffect ? *now : codes.Styles[cell.Attr];
  if (!ErasedAs(codes, style, cell)) return std::nullopt;
  int count = 0;
  while (column + count <= kScreenColumns &&
         ErasedAs(codes, style, place.Model->At(place.Row, column + count)))
    ++count;
  const bool toEnd = column + count > kScreenColumns && place.MarginErasable(codes, style);
  return BlankRun{inEffect, std::min(count, last - column + 1), toEnd};
}

// Cells First..Last of a row, from wherever the cursor is: the unchanged
// cells between the last run and this one are sent again when that is
// shorter than moving the cursor over them and they are in the style in
// effect, or in the style the run starts with (which is then set before
// them instead of after); blanks are erased where that is
// shorter than sending them, and to the line's end wherever the row's later
// runs (`laterOnRow`) are blanks that erase alike. True when the row was
// erased to its end.
bool DrawRun(FrameWriter& out, const FrameCodes& codes, const FrameUpdate& update,
             TerminalState& state, const CellRun& run, bool laterOnRow) {
  const ScreenModel& model = *update.Model;
  const int line = update.At.Top + run.Row - 1;
  const int first = update.At.Left + run.First - 1;
  const RowPlace place{&model, run.Row, update.At.Left, update.Columns};
  bool moved = false;
  if (out.Line == line && out.Column >= update.At.Left && out.Column < first) {
    const std::string jump = out.MoveCode(line, first);
    std::size_t gap = 0;
    // A run that starts with a blank may be erased in the style in effect.
    const Cell& start = model.At(run.Row, run.First);
    bool inEffect = true, asRun = start.Char != ' ';
    for (int column = out.Column; column < first; ++column) {
      const Cell& cell = model.At(run.Row, column - update.At.Left + 1);
      GlyphBytes other;
      const GlyphBytes& glyph = GlyphOf(codes, cell.Char, other);
      const bool sameSet = glyph.AltCharset == state.AltCharset;
      inEffect = inEffect && cell.Attr == state.Attr && sameSet;
      asRun = asRun && cell.Attr == start.Attr && sameSet;
      gap += glyph.Text.size();
    }
    if ((inEffect || asRun) && gap <= jump.size()) {
      for (int column = out.Column; column < first; ++column)
        out.Put(model.At(run.Row, column - update.At.Left + 1));
      moved = true;
    }
  }
  if (!moved) out.MoveTo(line, first);
  const std::size_t blankSize = codes.Glyphs[' '].Text.size();
  for (int column = run.First; column <= run.Last;) {
    const int terminalColumn = update.At.Left + column - 1;
    const bool lastCell = line == update.Lines - 1 && terminalColumn == update.Columns - 1;
    if (lastCell && !codes.LastCellSafe) break;
    const Cell& cell = model.At(run.Row, column);
    if (const std::optional<BlankRun> blanks = BlanksAt(out, codes, place, column, run.Last)) {
      const bool inEffect = blanks->InEffect;
      const std::size_t ownStyle = out.StyleCode(cell.Attr).first.size();
      const std::size_t styleCost = inEffect ? 0 : ownStyle;
      const std::size_t written = ownStyle + blankSize * static_cast<std::size_t>(blanks->Count);
      const bool more = column + blanks->Count <= run.Last;
      // An erase to the end is no longer than any row's later runs.
      if (blanks->ToLineEnd && !more && !codes.ClearToEnd.empty() &&
          (laterOnRow || styleCost + codes.ClearToEnd.size() < written)) {
        if (!inEffect) out.UseAttr(cell.Attr);
        out.Add(codes.ClearToEnd);
        return true;
      }
      const std::string erase = CountBytes(codes.EraseCells, blanks->Count);
      const std::string after = more ? out.MoveCode(line, terminalColumn + blanks->Count) : "";
      if (!erase.empty() && styleCost + erase.size() + after.size() < written) {
        if (!inEffect) out.UseAttr(cell.Attr);
        out.Add(erase);
        if (more) out.MoveTo(line, terminalColumn + blanks->Count);
        column += blanks->Count;
        continue;
      }
    }
    out.Put(cell);
    ++column;
  }
  // After the last column the cursor may wait to wrap: its place is unknown.
  if (out.Column >= update.Columns) out.Line = out.Column = -1;
  return false;
}

// The attribute a whole frame is cleared in where the clear takes the
// background: the first cell's, so that no style need follow, where that
// gives the area around a smaller screen its background too.
int ClearAttr(const FrameCodes& codes, const FrameUpdate& update, bool around) {
  if (!codes.EraseTakesBackground) return -1;
  const std::uint8_t first = update.Model->At(1, 1).Attr;
  const DrawStyle& style = codes.Styles[first];
  if (style.Reverse || style.Underline) return kAttrBackground;
  if (around && style.Background != codes.Styles[kAttrBackground].Background) return kAttrBackground;
  return first;
}

bool Around(const FrameUpdate& update) {
  return update.Lines > update.Model->Rows || update.Columns > kScreenColumns;
}

// How the clear of a whole frame leaves a cell.
DrawStyle ClearedStyle(const FrameCodes& codes, const FrameUpdate& update) {
  const int clearAttr = ClearAttr(codes, update, Around(update));
  return clearAttr >= 0 ? codes.Styles[static_cast<std::size_t>(clearAttr)] : DrawStyle{};
}

// What a whole frame draws after the clear: every cell of the screen up to
// the blanks that end its row in the clear's background. The other blanks
// are sent too (erased only in long runs), as a terminal that keeps cells
// (tmux) shows an erased blank in the terminal's own foreground colour: the
// screen it holds stays cell for cell the same (blanks that end a line read
// back as its end either way).
std::vector<CellRun> WholeRuns(const FrameCodes& codes, const FrameUpdate& update) {
  const DrawStyle cleared = ClearedStyle(codes, update);
  std::vector<CellRun> runs;
  for (int row = 1; row <= update.Model->Rows; ++row) {
    int last = kScreenColumns;
    while (last >= 1 && ErasedAs(codes, cleared, update.Model->At(row, last))) --last;
    if (last >= 1) runs.push_back(CellRun{row, 1, last});
  }
  return runs;
}

// The terminal cleared, in the background of the area around a smaller
// screen where the clear takes it (else that area painted).
void ClearWhole(FrameWriter& out, const FrameCodes& codes, const FrameUpdate& update) {
  out.SetAltCharset(false);
  const bool around = Around(update);
  const int clearAttr = ClearAttr(codes, update, around);
  if (clearAttr >= 0) {
    out.SetStyle(codes.Styles[static_cast<std::size_t>(clearAttr)], clearAttr);
  } else {
    out.SetStyle(DrawStyle{}, -1);
  }
  const DrawStyle cleared = ClearedStyle(codes, update);
  out.Add(codes.Clear);
  out.Line = out.Column = 0;  // a clear leaves the cursor at home
  const ScreenModel& model = *update.Model;
  const int rows = model.Rows;
  if (!ErasedAs(codes, cleared, Cell{' ', kAttrBackground}) && around) {
    const int right = update.Columns - (update.At.Left + kScreenColumns);
    for (int line = 0; line < update.Lines; ++line) {
      const bool screenLine = line >= update.At.Top && line < update.At.Top + rows;
      const bool last = line == update.Lines - 1 && !codes.LastCellSafe;
      if (!screenLine) {
        out.MoveTo(line, 0);
        out.PutBlanks(update.Columns - (last ? 1 : 0), kAttrBackground);
        if (out.Column >= update.Columns) out.Line = out.Column = -1;
        continue;
      }
      if (update.At.Left > 0) {
        out.MoveTo(line, 0);
        out.PutBlanks(update.At.Left, kAttrBackground);
      }
      if (right > 0) {
        out.MoveTo(line, update.At.Left + kScreenColumns);
        out.PutBlanks(right - (last ? 1 : 0), kAttrBackground);
        if (out.Column >= update.Columns) out.Line = out.Column = -1;
      }
    }
  }
}

using AttrSet = std::array<bool, 256>;

// The cells of `runs` whose attribute is in `attrs`, runs split where the
// others are left out.
std::vector<CellRun> PassRuns(const ScreenModel& model, const std::vector<CellRun>& runs,
                              const AttrSet& attrs) {
  std::vector<CellRun> pass;
  for (const CellRun& run : runs) {
    for (int column = run.First; column <= run.Last; ++column) {
      if (!attrs[model.At(run.Row, column).Attr]) continue;
      if (!pass.empty() && pass.back().Row == run.Row && pass.back().Last == column - 1) {
        pass.back().Last = column;
      } else {
        pass.push_back(CellRun{run.Row, column, column});
      }
    }
  }
  return pass;
}

// A frame drawn in passes, each a list of runs in reading order, then the
// cursor put where the frame has it; `state` follows.
std::string DrawPasses(const FrameCodes& codes, const FrameUpdate& update, TerminalState& state,
                       const std::vector<std::vector<CellRun>>& passes, FrameMemo& memo) {
  FrameWriter out(codes, state, &memo);
  if (update.Whole) ClearWhole(out, codes, update);
  for (const std::vector<CellRun>& runs : passes) {
    int erasedRow = 0;  // a row erased to its end needs none of its later runs
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].Row == erasedRow) continue;
      const bool laterOnRow = i + 1 < runs.size() && runs[i + 1].Row == runs[i].Row;
      if (DrawRun(out, codes, update, state, runs[i], laterOnRow)) erasedRow = runs[i].Row;
    }
  }
  const ScreenModel& model = *update.Model;
  if (model.CursorVisible) {
    const int row = std::clamp(model.CursorRow, 1, model.Rows);
    const int column = std::clamp(model.CursorColumn, 1, kScreenColumns);
    out.MoveTo(update.At.Top + row - 1, update.At.Left + column - 1);
    if (update.CursorShown == true) out.Add(codes.ShowCursor);
  }
  return out.Take();
}

// The attributes of the cells of `runs` (marked in `drawn`), those that
// come in the most stretches first: each stretch takes an SGR to it and one
// away, so they are the ones worth a pass of their own.
std::vector<std::uint8_t> AttrsByStretches(const ScreenModel& model, const std::vector<CellRun>& runs,
                                           AttrSet& drawn) {
  std::array<int, 256> stretches{};
  std::vector<std::uint8_t> attrs;
  for (const CellRun& run : runs)
    for (int column = run.First; column <= run.Last; ++column) {
      const std::uint8_t attr = model.At(run.Row, column).Attr;
      if (!drawn[attr]) attrs.push_back(attr);
      drawn[attr] = true;
      if (column == run.First || model.At(run.Row, column - 1).Attr != attr) ++stretches[attr];
    }
  std::stable_sort(attrs.begin(), attrs.end(),
                   [&stretches](std::uint8_t a, std::uint8_t b) { return stretches[a] > stretches[b]; });
  return attrs;
}

// The frame in reading order, or in passes where that is shorter: first
// the cells in the style in effect; or first every cell but those of one
// attribute, then those; or two attributes put off so (of the three in the
// most stretches). The cells of a colour that alternates with another along
// the lines, as the strip's separators do, then take one SGR for all instead
// of two each. `state` follows the way taken.
std::string ShortestPasses(const FrameCodes& codes, const FrameUpdate& update, TerminalState& state) {
  const ScreenModel& model = *update.Model;
  const std::vector<CellRun> runs = update.Whole ? WholeRuns(codes, update) : update.Changes;
  AttrSet drawn{};
  std::vector<std::uint8_t> candidates = AttrsByStretches(model, runs, drawn);
  constexpr std::size_t kTried = 3;
  if (candidates.size() > kTried) candidates.resize(kTried);
  FrameMemo memo;
  TerminalState bestState = state;
  std::string best = DrawPasses(codes, update, bestState, {runs}, memo);
  const std::size_t inReadingOrder = best.size();
  // The bytes of drawing in `passes`, kept when the shortest yet.
  const auto tryRuns = [&](const std::vector<std::vector<CellRun>>& passes) {
    if (passes[0].empty() || passes.back().empty()) return std::string::npos;
    TerminalState passed = state;
    std::string bytes = DrawPasses(codes, update, passed, passes, memo);
    const std::size_t size = bytes.size();
    if (size < best.size()) {
      best = std::move(bytes);
      bestState = passed;
    }
    return size;
  };
  const auto cellsOf = [&](std::uint8_t attr, bool same) {
    AttrSet set = drawn;
    if (same) set.fill(false);
    set[attr] = same;
    return PassRuns(model, runs, set);
  };
  // The passes of the cells of `later`'s attributes, one each, after the rest.
  const auto tryPasses = [&](std::initializer_list<std::uint8_t> later) {
    AttrSet first = drawn;
    std::vector<std::vector<CellRun>> passes(1);
    for (const std::uint8_t attr : later) {
      first[attr] = false;
      passes.push_back(cellsOf(attr, true));
    }
    passes[0] = PassRuns(model, runs, first);
    return tryRuns(passes);
  };
  if (state.Attr >= 0 && drawn[static_cast<std::size_t>(state.Attr)]) {
    const auto now = static_cast<std::uint8_t>(state.Attr);
    tryRuns({cellsOf(now, true), cellsOf(now, false)});
  }
  // The attribute best put off alone, then another with it.
  int putOff = -1;
  std::size_t putOffSize = inReadingOrder;
  for (const std::uint8_t attr : candidates) {
    const std::size_t size = tryPasses({attr});
    if (size < putOffSize) {
      putOff = attr;
      putOffSize = size;
    }
  }
  if (putOff >= 0) {
    const auto last = static_cast<std::uint8_t>(putOff);
    for (const std::uint8_t attr : candidates) {
      if (attr == last) continue;
      tryPasses({attr, last});
      tryPasses({last, attr});
    }
  }
  state = bestState;
  return best;
}

}  // namespace

std::string FrameBytes(const FrameCodes& codes, const FrameUpdate& update, TerminalState& state) {
  std::string bytes;
  if (update.CursorShown == false) bytes = codes.HideCursor;
  bytes += ShortestPasses(codes, update, state);
  const bool synchronised = !codes.BeginUpdate.empty() && !codes.EndUpdate.empty();
  if (synchronised) bytes = codes.BeginUpdate + bytes + codes.EndUpdate;
  return bytes;
}

std::string NoticeBytes(const FrameCodes& codes, const std::vector<std::string>& text, int lines,
                        int columns, TerminalState& state) {
  FrameWriter out(codes, state);
  out.Add(codes.HideCursor);
  out.SetAltCharset(false);
  out.SetStyle(codes.NoticeStyle, -1);  // a style that belongs to no attribute
  out.Add(codes.Clear);
  out.Line = out.Column = 0;
  for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < lines; ++i) {
    const std::string shown = text[i].substr(0, static_cast<std::size_t>(std::max(columns, 0)));
    out.MoveTo(static_cast<int>(i), 0);
    out.Add(shown);
    out.Column += static_cast<int>(shown.size());
    if (out.Column >= columns) out.Line = out.Column = -1;
  }
  return out.Take();
}

}  // namespace bw
