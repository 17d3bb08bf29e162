#include "least_bytes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "text/attributes.h"
#include "text/utf8.h"

namespace bench {
namespace {

constexpr long kNever = std::numeric_limits<long>::max() / 4;
constexpr int kUnknown = -1;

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
// looks in play, 0 for unknown).
// The bytes of a way there, and what they are when a trace is wanted.
struct Slot {
  long Cost = kNever;
  std::string Path;
};
using Slots = std::vector<std::vector<Slot>>;

struct Ends {
  int Line = kUnknown;
  // By [column + 1][style].
  Slots Cost;
};

class Search {
public:
  Search(const std::array<LookOf, 256>& looks, const TerminalGrid* before, const TerminalGrid& after,
         int clearStyle, Picture picture, const LookOf* startLook)
      : Looks(looks), Before(before), After(after), Clear(clearStyle), Kept(picture) {
    Styles.emplace_back();
    const auto add = [this](const LookOf& look) {
      if (std::find(Styles.begin(), Styles.end(), std::optional<LookOf>(look)) == Styles.end())
        Styles.emplace_back(look);
    };
    std::array<bool, 256> seen{};
    for (const bw::Cell& cell : after.Cells) seen[cell.Attr] = true;
    if (clearStyle >= 0) seen[static_cast<std::size_t>(clearStyle)] = true;
    for (std::size_t attr = 0; attr < 256; ++attr)
      if (seen[attr]) add(looks[attr]);
    if (startLook != nullptr) add(*startLook);
    // Each line's run of plain blanks of one background to its end.
    for (int line = 0; line < after.Lines; ++line) {
      int from = after.Columns;
      const auto plain = [&](int column) {
        const bw::Cell& cell = after.At(line, column);
        const LookOf& look = looks[cell.Attr];
        return cell.Char == ' ' && !look.Reverse && !look.Underline;
      };
      const int background = looks[after.At(line, after.Columns - 1).Attr].Background;
      while (from > 0 && plain(from - 1) &&
             looks[after.At(line, from - 1).Attr].Background == background)
        --from;
      TrailFrom.push_back(from);
    }
  }

  // From the cursor at (startLine, startColumn) (kUnknown: anywhere) with
  // `startLook` in effect (null: unknown; with `anyLook`, whichever is best).
  Slot Run(const Slot& start, int startLine, int startColumn, const LookOf* startLook, bool anyLook) {
    Ends ends = NewEnds();
    ends.Line = startLine;
    std::vector<Slot>& first = ends.Cost[static_cast<std::size_t>(startColumn + 1)];
    if (anyLook) {
      std::fill(first.begin(), first.end(), start);
    } else {
      first[startLook == nullptr ? 0 : IndexOf(*startLook)] = start;
    }
    for (int line = 0; line < After.Lines; ++line) {
      if (!AnyNeeded(line)) continue;
      ends = Line(ends, line);
    }
    Slot best;
    for (int column = -1; column <= After.Columns; ++column) {
      for (std::size_t s = 0; s < Styles.size(); ++s) {
        const Slot& slot = ends.Cost[static_cast<std::size_t>(column + 1)][s];
        if (slot.Cost >= kNever) continue;
        long tail = 0;
        if (After.CursorVisible) {
          const int from = column >= After.Columns ? kUnknown : column;
          tail = Move(ends.Line, from, After.CursorLine, After.CursorColumn);
        }
        Offer(best, slot, tail, [&] { return MoveText(After.CursorLine, After.CursorColumn, tail); });
      }
    }
    return best;
  }

  bool Trace = false;

private:
  Ends NewEnds() const {
    Ends ends;
    ends.Cost.assign(static_cast<std::size_t>(After.Columns + 2), std::vector<Slot>(Styles.size()));
    return ends;
  }
  std::size_t IndexOf(const LookOf& look) const {
    return static_cast<std::size_t>(std::find(Styles.begin(), Styles.end(), std::optional<LookOf>(look)) -
                                    Styles.begin());
  }
  std::size_t IndexOf(std::uint8_t attr) const { return IndexOf(Looks[attr]); }
  const LookOf* LookAt(std::size_t style) const {
    return Styles[style] ? &*Styles[style] : nullptr;
  }
  // Whether an erase in `now` gives the blank at (line, column): a blank of
  // its background; where the terminal keeps cells, only one the terminal
  // holds as it holds an erased cell (its own foreground, not bold) or one
  // of a run of such blanks to the line's end.
  bool ErasedAs(int line, int column, const LookOf& now) const {
    const bw::Cell& cell = After.At(line, column);
    if (cell.Char != ' ' || now.Reverse || now.Underline) return false;
    const LookOf& wanted = Looks[cell.Attr];
    if (wanted.Reverse || wanted.Underline || wanted.Background != now.Background) return false;
    if (Kept == Picture::Seen || (wanted.Foreground < 0 && !wanted.Bold) || !After.OnScreen(line, column))
      return true;
    return column >= TrailFrom[static_cast<std::size_t>(line)];
  }
  bool Erasable(int line, int column, std::size_t style) const {
    const LookOf* now = LookAt(style);
    return now != nullptr && ErasedAs(line, column, *now);
  }
  bool Needed(int line, int column) const {
    const bw::Cell& cell = After.At(line, column);
    if (Before != nullptr) return !(Before->At(line, column) == cell);
    return !ErasedAs(line, column, Looks[static_cast<std::size_t>(Clear)]);
  }
  bool AnyNeeded(int line) const {
    for (int column = 0; column < After.Columns; ++column)
      if (Needed(line, column)) return true;
    return false;
  }

  // `to` becomes `from` and `more` bytes, if that is fewer; `what` names them.
  template <typename What>
  void Offer(Slot& to, const Slot& from, long more, What what) const {
    if (from.Cost + more >= to.Cost) return;
    to.Cost = from.Cost + more;
    if (Trace) to.Path = from.Path + what();
  }
  static std::string MoveText(int line, int column, long bytes) {
    if (bytes == 0) return {};
    return "<to " + std::to_string(line + 1) + "," + std::to_string(column + 1) + ":" +
           std::to_string(bytes) + ">";
  }
  std::string StyleText(std::size_t style, long bytes) const {
    if (bytes == 0) return {};
    const LookOf& look = *LookAt(style);
    return "<sgr" + std::string(look.Bold ? " bold" : "") + (look.Reverse ? " rev" : "") +
           (look.Underline ? " ul" : "") + " " + std::to_string(look.Foreground) + "/" +
           std::to_string(look.Background) + ":" + std::to_string(bytes) + ">";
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
    Slots dp(static_cast<std::size_t>(width + 1), std::vector<Slot>(styles));
    for (int column = -1; column <= width; ++column) {
      for (std::size_t s = 0; s < styles; ++s) {
        const Slot& slot = from.Cost[static_cast<std::size_t>(column + 1)][s];
        if (slot.Cost >= kNever) continue;
        const int fromColumn = column >= width ? kUnknown : column;
        for (int d = 0; d <= firstNeeded; ++d) {
          const long move = Move(from.Line, fromColumn, line, d);
          Offer(dp[static_cast<std::size_t>(d)][s], slot, move, [&] { return MoveText(line, d, move); });
        }
      }
    }
    Ends ends = NewEnds();
    ends.Line = line;
    const auto end = [&](int column, std::size_t s) -> Slot& {
      return ends.Cost[static_cast<std::size_t>(column + 1)][s];
    };
    for (int p = 0; p < width; ++p) {
      std::vector<Slot>& here = dp[static_cast<std::size_t>(p)];
      // A style set here, for an erase.
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t s = 0; s < styles; ++s)
          for (std::size_t t = 1; t < styles; ++t)
            if (here[s].Cost < kNever) {
              const long style = StyleBytes(LookAt(s), *LookAt(t));
              Offer(here[t], Slot(here[s]), style, [&] { return StyleText(t, style); });
            }
      for (std::size_t s = 0; s < styles; ++s) {
        const Slot& slot = here[s];
        if (slot.Cost >= kNever) continue;
        if (p > lastNeeded) Offer(end(p, s), slot, 0, [] { return std::string(); });
        // The cell written.
        const bw::Cell& cell = After.At(line, p);
        // A blank shows no foreground: seen, it may be written in any style
        // of its background.
        const bool asItIs = Kept == Picture::Seen && s > 0 && cell.Char == ' ' && ErasedAs(line, p, *LookAt(s));
        const std::size_t t = asItIs ? s : IndexOf(cell.Attr);
        const long style = asItIs ? 0 : StyleBytes(LookAt(s), Looks[cell.Attr]);
        const long written = style + GlyphBytes(cell.Char);
        const auto glyph = [&] {
          std::string text = StyleText(t, style);
          bw::AppendUtf8(text, cell.Char);
          return text;
        };
        Offer(p + 1 == width ? end(width, t) : dp[static_cast<std::size_t>(p + 1)][t], slot, written, glyph);
        // Erased to the line's end, or erased and then moved over; or moved
        // over cells that need nothing.
        int firstKept = p;  // the first cell an erase from here would spoil
        while (firstKept < width && Erasable(line, firstKept, s)) ++firstKept;
        if (firstKept == width) Offer(end(p, s), slot, 3, [] { return std::string("<el:3>"); });
        int lastHere = -1;
        for (int d = p + 1; d <= width; ++d) {
          const int c = d - 1;
          if (Needed(line, c)) lastHere = c;
          const long move = d < width ? ColumnMove(p, d) : 0;
          if (lastHere < 0) {
            if (d < width) Offer(dp[static_cast<std::size_t>(d)][s], slot, move, [&] { return MoveText(line, d, move); });
            continue;
          }
          if (lastHere >= firstKept) break;
          const long erase = Sequence(lastHere - p + 1);
          const auto erased = [&] { return "<ech " + std::to_string(lastHere - p + 1) + ":" + std::to_string(erase) + ">"; };
          if (lastHere >= lastNeeded) Offer(end(p, s), slot, erase, erased);
          if (d < width)
            Offer(dp[static_cast<std::size_t>(d)][s], slot, erase + move,
                  [&] { return erased() + MoveText(line, d, move); });
        }
      }
    }
    return ends;
  }

  const std::array<LookOf, 256>& Looks;
  const TerminalGrid* Before;
  const TerminalGrid& After;
  int Clear;
  Picture Kept;
  std::vector<std::optional<LookOf>> Styles;  // the looks in play; [0], none: unknown
  std::vector<int> TrailFrom;  // by line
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
  grid.ScreenTop = top;
  grid.ScreenLeft = left;
  grid.ScreenRows = model.Rows;
  grid.CursorVisible = model.CursorVisible;
  grid.CursorLine = top + model.CursorRow - 1;
  grid.CursorColumn = left + model.CursorColumn - 1;
  return grid;
}

long LeastBytes(const std::array<LookOf, 256>& looks, const TerminalGrid* before,
                const TerminalGrid& after, const FrameStart* start, Picture picture,
                std::string* trace) {
  constexpr long kHide = 6, kShow = 12;  // civis (ESC [ ? 25 l), cnorm (ESC [ ? 12 l ESC [ ? 25 h)
  long visibility = 0;
  if (before == nullptr || before->CursorVisible != after.CursorVisible)
    visibility = after.CursorVisible ? kShow : kHide;
  const LookOf* startLook = start != nullptr && start->StyleKnown ? &start->Style : nullptr;
  const auto result = [&](const Slot& best) {
    if (trace != nullptr) *trace = best.Path;
    return visibility + best.Cost;
  };
  if (before != nullptr) {
    Search search(looks, before, after, -1, picture, startLook);
    search.Trace = trace != nullptr;
    if (start != nullptr) return result(search.Run(Slot{0, {}}, start->Line, start->Column, startLook, false));
    // The floor: the cursor where the last frame left it in sight, and the
    // best style granted.
    const int line = before->CursorVisible ? before->CursorLine : kUnknown;
    const int column = before->CursorVisible ? before->CursorColumn : kUnknown;
    return result(search.Run(Slot{0, {}}, line, column, nullptr, true));
  }
  // A clear in the background of some blank of the frame, the cursor home.
  Slot best;
  std::array<bool, 256> tried{};
  for (const bw::Cell& cell : after.Cells) {
    if (cell.Char != ' ' || tried[cell.Attr]) continue;
    tried[cell.Attr] = true;
    const LookOf& look = looks[cell.Attr];
    if (look.Reverse || look.Underline) continue;
    Search search(looks, nullptr, after, cell.Attr, picture, nullptr);
    search.Trace = trace != nullptr;
    const long clear = StyleBytes(startLook, look) + 7;  // ESC [ H ESC [ 2 J
    const Slot found = search.Run(Slot{clear, "<clear " + std::to_string(look.Background) + ":" +
                                                  std::to_string(clear) + ">"},
                                  0, 0, &look, false);
    if (found.Cost < best.Cost) best = found;
  }
  return result(best);
}

}  // namespace bench
