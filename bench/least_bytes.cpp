#include "least_bytes.h"

#include <algorithm>
#include <limits>
#include <string>

#include "text/attributes.h"
#include "text/utf8.h"

namespace bench {
namespace {

constexpr long kNever = std::numeric_limits<long>::max() / 4;
constexpr int kUnknown = -1;
constexpr int kAnyStyle = -2;  // whichever the last frame left in effect

long Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// ESC [ n letter
long Sequence(int n) { return 3 + Digits(n); }

long GlyphBytes(char32_t ch) {
  std::string text;
  bw::AppendUtf8(text, ch);
  return static_cast<long>(text.size());
}

std::string ColourParameter(int colour, bool background) {
  if (colour < 8) return std::string(background ? "4" : "3") + std::to_string(colour);
  if (colour < 16) return std::string(background ? "10" : "9") + std::to_string(colour - 8);
  return std::string(background ? "48;5;" : "38;5;") + std::to_string(colour);
}

// The SGR from `from` (null: unknown) to `to`: the changes alone where no
// flag goes off, else a reset (an empty first parameter) with all of `to`.
long StyleBytes(const LookOf* from, const LookOf& to) {
  if (from != nullptr && *from == to) return 0;
  const auto cost = [](const std::vector<std::string>& parameters, bool reset) {
    long length = 3;  // ESC [ ... m
    for (std::size_t i = 0; i < parameters.size(); ++i)
      length += static_cast<long>(parameters[i].size()) + ((i > 0 || reset) ? 1 : 0);
    return length;
  };
  std::vector<std::string> all;
  if (to.Bold) all.push_back("1");
  if (to.Reverse) all.push_back("7");
  if (to.Underline) all.push_back("4");
  if (to.Foreground >= 0) all.push_back(ColourParameter(to.Foreground, false));
  if (to.Background >= 0) all.push_back(ColourParameter(to.Background, true));
  long best = cost(all, !all.empty());
  if (from != nullptr && !(from->Bold && !to.Bold) && !(from->Reverse && !to.Reverse) &&
      !(from->Underline && !to.Underline) && !(from->Foreground >= 0 && to.Foreground < 0) &&
      !(from->Background >= 0 && to.Background < 0)) {
    std::vector<std::string> changes;
    if (to.Bold && !from->Bold) changes.push_back("1");
    if (to.Reverse && !from->Reverse) changes.push_back("7");
    if (to.Underline && !from->Underline) changes.push_back("4");
    if (to.Foreground != from->Foreground) changes.push_back(ColourParameter(to.Foreground, false));
    if (to.Background != from->Background) changes.push_back(ColourParameter(to.Background, true));
    best = std::min(best, cost(changes, false));
  }
  return best;
}

// Along one line, from column `from` to `to` (0-based).
long ColumnMove(int from, int to) {
  if (from == to) return 0;
  long best = Sequence(to + 1);  // HPA
  if (to > from) best = std::min(best, to - from == 1 ? 3L : Sequence(to - from));
  if (to < from) best = std::min(best, from - to == 1 ? 1L : Sequence(from - to));
  if (to == 0) best = std::min(best, 1L);  // CR
  if (to > 0) best = std::min(best, 1 + (to == 1 ? 3L : Sequence(to)));
  return best;
}

long Address(int line, int column) {
  if (line == 0 && column == 0) return 3;  // ESC [ H
  return 4 + Digits(line + 1) + Digits(column + 1);
}

// From (fromLine, fromColumn) to (line, column); kUnknown: anywhere.
long Move(int fromLine, int fromColumn, int line, int column) {
  if (fromLine == kUnknown || fromColumn == kUnknown) return Address(line, column);
  if (fromLine == line) return ColumnMove(fromColumn, column);
  long vertical = Sequence(line + 1);  // VPA
  if (line > fromLine) vertical = std::min(vertical, Sequence(line - fromLine));
  if (line < fromLine) vertical = std::min(vertical, line == fromLine - 1 ? 3L : Sequence(fromLine - line));
  return std::min(Address(line, column), vertical + ColumnMove(fromColumn, column));
}

// Where a frame stands between lines: the cursor's column (kUnknown after
// the last column) on `Line`, and the style in effect (an index into the
// styles used, 0 for unknown).
struct Ends {
  int Line = kUnknown;
  // Cost by [column + 1][style].
  std::vector<std::vector<long>> Cost;
};

class Search {
public:
  Search(const std::array<LookOf, 256>& looks, const TerminalGrid* before, const TerminalGrid& after,
         int clearStyle)
      : Looks(looks), Before(before), After(after), Clear(clearStyle) {
    Styles.push_back(-1);
    std::array<bool, 256> seen{};
    for (const bw::Cell& cell : after.Cells) seen[cell.Attr] = true;
    if (clearStyle >= 0) seen[static_cast<std::size_t>(clearStyle)] = true;
    for (int attr = 0; attr < 256; ++attr)
      if (seen[static_cast<std::size_t>(attr)]) Styles.push_back(attr);
  }

  long Run(long start, int startLine, int startColumn, int startStyle) {
    Ends ends = NewEnds();
    ends.Line = startLine;
    std::vector<long>& first = ends.Cost[static_cast<std::size_t>(startColumn + 1)];
    if (startStyle == kAnyStyle) {
      std::fill(first.begin(), first.end(), start);
    } else {
      first[IndexOf(startStyle)] = start;
    }
    for (int line = 0; line < After.Lines; ++line) {
      if (!AnyNeeded(line)) continue;
      ends = Line(ends, line);
    }
    long best = kNever;
    for (int column = -1; column <= After.Columns; ++column) {
      for (std::size_t s = 0; s < Styles.size(); ++s) {
        const long cost = ends.Cost[static_cast<std::size_t>(column + 1)][s];
        if (cost >= kNever) continue;
        long tail = 0;
        if (After.CursorVisible) {
          const int from = column >= After.Columns ? kUnknown : column;
          tail = Move(ends.Line, from, After.CursorLine, After.CursorColumn);
        }
        best = std::min(best, cost + tail);
      }
    }
    return best;
  }

private:
  Ends NewEnds() const {
    Ends ends;
    ends.Cost.assign(static_cast<std::size_t>(After.Columns + 2),
                     std::vector<long>(Styles.size(), kNever));
    return ends;
  }
  std::size_t IndexOf(int attr) const {
    return static_cast<std::size_t>(std::find(Styles.begin(), Styles.end(), attr) - Styles.begin());
  }
  const LookOf* LookAt(std::size_t style) const {
    return Styles[style] < 0 ? nullptr : &Looks[static_cast<std::size_t>(Styles[style])];
  }
  // A blank an erase in `style` gives.
  bool Erasable(const bw::Cell& cell, std::size_t style) const {
    const LookOf* now = LookAt(style);
    if (now == nullptr || cell.Char != ' ' || now->Reverse || now->Underline) return false;
    const LookOf& wanted = Looks[cell.Attr];
    return !wanted.Reverse && !wanted.Underline && wanted.Background == now->Background;
  }
  bool Needed(int line, int column) const {
    const bw::Cell& cell = After.At(line, column);
    if (Before != nullptr) return !(Before->At(line, column) == cell);
    const LookOf& cleared = Looks[static_cast<std::size_t>(Clear)];
    const LookOf& wanted = Looks[cell.Attr];
    return !(cell.Char == ' ' && !wanted.Reverse && !wanted.Underline &&
             wanted.Background == cleared.Background);
  }
  bool AnyNeeded(int line) const {
    for (int column = 0; column < After.Columns; ++column)
      if (Needed(line, column)) return true;
    return false;
  }

  static void Relax(std::vector<std::vector<long>>& dp, int column, std::size_t style, long cost) {
    long& slot = dp[static_cast<std::size_t>(column)][style];
    slot = std::min(slot, cost);
  }

  Ends Line(const Ends& from, int line) {
    const int width = After.Columns;
    const std::size_t styles = Styles.size();
    int lastNeeded = -1, firstNeeded = width;
    for (int column = 0; column < width; ++column) {
      if (!Needed(line, column)) continue;
      lastNeeded = column;
      firstNeeded = std::min(firstNeeded, column);
    }
    // dp[column][style]: the cursor at column, every needed cell before it done.
    std::vector<std::vector<long>> dp(static_cast<std::size_t>(width + 1),
                                      std::vector<long>(styles, kNever));
    for (int column = -1; column <= width; ++column) {
      for (std::size_t s = 0; s < styles; ++s) {
        const long cost = from.Cost[static_cast<std::size_t>(column + 1)][s];
        if (cost >= kNever) continue;
        const int fromColumn = column >= width ? kUnknown : column;
        for (int d = 0; d <= firstNeeded; ++d) {
          long& to = dp[static_cast<std::size_t>(d)][s];
          to = std::min(to, cost + Move(from.Line, fromColumn, line, d));
        }
      }
    }
    Ends ends = NewEnds();
    ends.Line = line;
    const auto end = [&](int column, std::size_t s, long cost) {
      long& slot = ends.Cost[static_cast<std::size_t>(column + 1)][s];
      slot = std::min(slot, cost);
    };
    for (int p = 0; p < width; ++p) {
      std::vector<long>& here = dp[static_cast<std::size_t>(p)];
      // A style set here, for an erase.
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t s = 0; s < styles; ++s)
          for (std::size_t t = 1; t < styles; ++t)
            if (here[s] < kNever)
              here[t] = std::min(here[t], here[s] + StyleBytes(LookAt(s), *LookAt(t)));
      for (std::size_t s = 0; s < styles; ++s) {
        const long cost = here[s];
        if (cost >= kNever) continue;
        if (p > lastNeeded) end(p, s, cost);
        // The cell written.
        const bw::Cell& cell = After.At(line, p);
        const std::size_t t = IndexOf(cell.Attr);
        const long written = cost + StyleBytes(LookAt(s), Looks[cell.Attr]) + GlyphBytes(cell.Char);
        if (p + 1 == width) {
          end(width, t, written);
        } else {
          Relax(dp, p + 1, t, written);
        }
        // Erased to the line's end, or erased and then moved over; or moved
        // over cells that need nothing.
        int firstKept = p;  // the first cell an erase from here would spoil
        while (firstKept < width && Erasable(After.At(line, firstKept), s)) ++firstKept;
        if (firstKept == width) end(p, s, cost + 3);
        int lastHere = -1;
        for (int d = p + 1; d <= width; ++d) {
          const int c = d - 1;
          if (Needed(line, c)) lastHere = c;
          if (lastHere < 0) {
            if (d < width) Relax(dp, d, s, cost + ColumnMove(p, d));
            continue;
          }
          if (lastHere >= firstKept) break;
          const long erase = cost + Sequence(lastHere - p + 1);
          if (lastHere >= lastNeeded) end(p, s, erase);
          if (d < width) Relax(dp, d, s, erase + ColumnMove(p, d));
        }
      }
    }
    return ends;
  }

  const std::array<LookOf, 256>& Looks;
  const TerminalGrid* Before;
  const TerminalGrid& After;
  int Clear;
  std::vector<int> Styles;  // attributes in play; [0] = -1, unknown
};

}  // namespace

TerminalGrid GridOf(const bw::ScreenModel& model, int lines, int columns) {
  TerminalGrid grid;
  grid.Lines = lines;
  grid.Columns = columns;
  grid.Cells.assign(static_cast<std::size_t>(lines * columns), bw::Cell{' ', bw::kAttrBackground});
  const int top = (lines - model.Rows) / 2;
  const int left = (columns - bw::kScreenColumns) / 2;
  for (int row = 1; row <= model.Rows; ++row)
    for (int column = 1; column <= bw::kScreenColumns; ++column)
      grid.Cells[static_cast<std::size_t>((top + row - 1) * columns + left + column - 1)] =
          model.At(row, column);
  grid.CursorVisible = model.CursorVisible;
  grid.CursorLine = top + model.CursorRow - 1;
  grid.CursorColumn = left + model.CursorColumn - 1;
  return grid;
}

long LeastBytes(const std::array<LookOf, 256>& looks, const TerminalGrid* before,
                const TerminalGrid& after) {
  constexpr long kHide = 6, kShow = 13;  // civis, cnorm
  long visibility = 0;
  if (before == nullptr || before->CursorVisible != after.CursorVisible)
    visibility = after.CursorVisible ? kShow : kHide;
  if (before != nullptr) {
    // The cursor where the last frame left it in sight; the style the last
    // frame left in effect is not known here, so the best one is granted.
    Search search(looks, before, after, -1);
    const int line = before->CursorVisible ? before->CursorLine : kUnknown;
    const int column = before->CursorVisible ? before->CursorColumn : kUnknown;
    return visibility + search.Run(0, line, column, kAnyStyle);
  }
  // A clear in the background of some blank of the frame, the cursor home.
  long best = kNever;
  std::array<bool, 256> tried{};
  for (const bw::Cell& cell : after.Cells) {
    if (cell.Char != ' ' || tried[cell.Attr]) continue;
    tried[cell.Attr] = true;
    const LookOf& look = looks[cell.Attr];
    if (look.Reverse || look.Underline) continue;
    Search search(looks, nullptr, after, cell.Attr);
    const long start = StyleBytes(nullptr, look) + 7;  // ESC [ H ESC [ 2 J
    best = std::min(best, search.Run(start, 0, 0, cell.Attr));
  }
  return visibility + best;
}

}  // namespace bench
