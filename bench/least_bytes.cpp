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

// ESC [ n letter
std::string Sequence(int n, char letter) { return "\x1b[" + std::to_string(n) + letter; }

std::string GlyphBytes(char32_t ch) {
  std::string text;
  bw::AppendUtf8(text, ch);
  return text;
}

std::string Shorter(std::string a, std::string b) { return b.size() < a.size() ? b : a; }

std::string ColourParameter(int colour, bool background) {
  if (colour < 8) return std::string(background ? "4" : "3") + std::to_string(colour);
  if (colour < 16) return std::string(background ? "10" : "9") + std::to_string(colour - 8);
  return std::string(background ? "48;5;" : "38;5;") + std::to_string(colour);
}

// The SGR from `from` (null: unknown) to `to`: the changes alone where no
// flag goes off, else a reset (an empty first parameter) with all of `to`.
std::string StyleBytes(const LookOf* from, const LookOf& to) {
  if (from != nullptr && *from == to) return {};
  const auto sgr = [](const std::vector<std::string>& parameters, bool reset) {
    std::string code = "\x1b[";
    for (std::size_t i = 0; i < parameters.size(); ++i)
      code += ((i > 0 || reset) ? ";" : "") + parameters[i];
    return code + "m";
  };
  std::vector<std::string> all;
  if (to.Bold) all.push_back("1");
  if (to.Reverse) all.push_back("7");
  if (to.Underline) all.push_back("4");
  if (to.Foreground >= 0) all.push_back(ColourParameter(to.Foreground, false));
  if (to.Background >= 0) all.push_back(ColourParameter(to.Background, true));
  std::string best = sgr(all, !all.empty());
  if (from != nullptr && !(from->Bold && !to.Bold) && !(from->Reverse && !to.Reverse) &&
      !(from->Underline && !to.Underline) && !(from->Foreground >= 0 && to.Foreground < 0) &&
      !(from->Background >= 0 && to.Background < 0)) {
    std::vector<std::string> changes;
    if (to.Bold && !from->Bold) changes.push_back("1");
    if (to.Reverse && !from->Reverse) changes.push_back("7");
    if (to.Underline && !from->Underline) changes.push_back("4");
    if (to.Foreground != from->Foreground) changes.push_back(ColourParameter(to.Foreground, false));
    if (to.Background != from->Background) changes.push_back(ColourParameter(to.Background, true));
    best = Shorter(best, sgr(changes, false));
  }
  return best;
}

// Along one line, from column `from` to `to` (0-based): to the column (HPA),
// right (one: cuf1) or left (one: cub1, a backspace) by a count, a carriage
// return, or a return and then right.
std::string ColumnMove(int from, int to) {
  if (from == to) return {};
  const auto right = [](int count) { return count == 1 ? std::string("\x1b[C") : Sequence(count, 'C'); };
  std::string best = Sequence(to + 1, 'G');
  if (to > from) best = Shorter(best, right(to - from));
  if (to < from) best = Shorter(best, from - to == 1 ? std::string("\b") : Sequence(from - to, 'D'));
  best = Shorter(best, "\r" + (to > 0 ? right(to) : std::string()));
  return best;
}

std::string Address(int line, int column) {
  if (line == 0 && column == 0) return "\x1b[H";
  return "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
}

// From (fromLine, fromColumn) to (line, column); kUnknown: anywhere. Down
// is by a count only (the line feed may bring a return with it).
std::string Move(int fromLine, int fromColumn, int line, int column) {
  if (fromLine == kUnknown || fromColumn == kUnknown) return Address(line, column);
  if (fromLine == line) return ColumnMove(fromColumn, column);
  std::string vertical = Sequence(line + 1, 'd');  // VPA
  if (line > fromLine) vertical = Shorter(vertical, Sequence(line - fromLine, 'B'));
  if (line < fromLine)
    vertical = Shorter(vertical, line == fromLine - 1 ? std::string("\x1b[A") : Sequence(fromLine - line, 'A'));
  return Shorter(Address(line, column), vertical + ColumnMove(fromColumn, column));
}

// The cheapest way found to a place of the search, and the step that got
// there from the place before it (in the same layer, or in the layer
// before: a line's places come from the ends before it, its ends from its
// places), so that the bytes can be followed back.
struct Slot {
  long Cost = kNever;
  bool FromLayerBefore = false;
  int Index = -1;  // the column index of the place before, -1 for none
  std::size_t Style = 0;
  std::string Step;
};
// [column index][style]
using Layer = std::vector<std::vector<Slot>>;

// Where a search (or one pass of it) ends: the cursor (kUnknown: after the
// last column) and the style in effect (none: unknown).
struct SearchEnd {
  int Line = kUnknown, Column = kUnknown;
  std::optional<LookOf> Style;
};

class Search {
public:
  // The cells of `after` marked in `need` drawn; the others may be moved
  // over or written as `after` has them.
  Search(const std::array<LookOf, 256>& looks, const TerminalGrid& after, const std::vector<bool>& need,
         int clearStyle, Picture picture, const LookOf* startLook)
      : Looks(looks), After(after), Need(need), Kept(picture) {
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
    StyleCodes.assign(Styles.size(), std::vector<std::string>(Styles.size()));
    for (std::size_t s = 0; s < Styles.size(); ++s)
      for (std::size_t t = 1; t < Styles.size(); ++t) StyleCodes[s][t] = StyleBytes(LookAt(s), *LookAt(t));
    ColumnMoves.assign(static_cast<std::size_t>(after.Columns + 1),
                       std::vector<std::string>(static_cast<std::size_t>(after.Columns + 1)));
    for (int from = 0; from <= after.Columns; ++from)
      for (int to = 0; to < after.Columns; ++to)
        ColumnMoves[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] = ColumnMove(from, to);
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
  // `startLook` in effect (null: unknown; with `anyLook`, whichever is best),
  // after the bytes `start`; the cursor put last where `after` shows it
  // (with `placeCursor`). The fewest bytes, and with `bytes` what they are
  // and `end` where they leave the terminal.
  long Run(const std::string& start, int startLine, int startColumn, const LookOf* startLook,
           bool anyLook, bool placeCursor, std::string* bytes, SearchEnd* end) {
    Ends.assign(1, NewLayer(After.Columns + 2));
    Lines.assign(1, startLine);
    std::vector<Slot>& first = Ends[0][static_cast<std::size_t>(startColumn + 1)];
    const auto begin = [&start](Slot& slot) {
      slot.Cost = static_cast<long>(start.size());
      slot.Step = start;
    };
    if (anyLook) {
      for (Slot& slot : first) begin(slot);
    } else {
      begin(first[startLook == nullptr ? 0 : IndexOf(*startLook)]);
    }
    for (int line = 0; line < After.Lines; ++line) {
      if (AnyNeeded(line)) Line(line);
    }
    // The cursor's last move, to where the frame shows it.
    Slot best;
    const Layer& last = Ends.back();
    for (int column = -1; column <= After.Columns; ++column) {
      for (std::size_t s = 0; s < Styles.size(); ++s) {
        const Slot& slot = last[static_cast<std::size_t>(column + 1)][s];
        if (slot.Cost >= kNever) continue;
        std::string tail;
        const int from = column >= After.Columns ? kUnknown : column;
        if (placeCursor && After.CursorVisible) tail = Move(Lines.back(), from, After.CursorLine, After.CursorColumn);
        const long before = best.Cost;
        Offer(best, slot.Cost, true, column + 1, s, tail);
        if (end != nullptr && best.Cost < before) {
          const bool placed = placeCursor && After.CursorVisible;
          *end = SearchEnd{placed ? After.CursorLine : from < 0 ? kUnknown : Lines.back(),
                           placed ? After.CursorColumn : from, Styles[s]};
        }
      }
    }
    if (bytes != nullptr) *bytes = Follow(best);
    return best.Cost;
  }

private:
  Layer NewLayer(int columns) const {
    return Layer(static_cast<std::size_t>(columns), std::vector<Slot>(Styles.size()));
  }
  std::size_t IndexOf(const LookOf& look) const {
    return static_cast<std::size_t>(std::find(Styles.begin(), Styles.end(), std::optional<LookOf>(look)) -
                                    Styles.begin());
  }
  std::size_t IndexOf(std::uint8_t attr) const { return IndexOf(Looks[attr]); }
  const LookOf* LookAt(std::size_t style) const { return Styles[style] ? &*Styles[style] : nullptr; }
  const std::string& StyleCode(std::size_t from, std::size_t to) const { return StyleCodes[from][to]; }
  const std::string& ColumnCode(int from, int to) const {
    return ColumnMoves[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
  }

public:
  // Whether an erase in `now` gives the blank at (line, column): a blank of
  // its background; where the terminal keeps cells, only one the terminal
  // holds as it holds an erased cell (its own foreground, not bold), one of a
  // run of such blanks to the line's end, or one around the screen.
  bool ErasedAs(int line, int column, const LookOf& now) const {
    const bw::Cell& cell = After.At(line, column);
    if (cell.Char != ' ' || now.Reverse || now.Underline) return false;
    const LookOf& wanted = Looks[cell.Attr];
    if (wanted.Reverse || wanted.Underline || wanted.Background != now.Background) return false;
    if (Kept == Picture::Seen || (wanted.Foreground < 0 && !wanted.Bold) || !After.OnScreen(line, column))
      return true;
    return column >= TrailFrom[static_cast<std::size_t>(line)];
  }

private:
  bool Erasable(int line, int column, std::size_t style) const {
    const LookOf* now = LookAt(style);
    return now != nullptr && ErasedAs(line, column, *now);
  }
  bool Needed(int line, int column) const {
    return Need[static_cast<std::size_t>(line * After.Columns + column)];
  }
  bool AnyNeeded(int line) const {
    for (int column = 0; column < After.Columns; ++column)
      if (Needed(line, column)) return true;
    return false;
  }

  // `to` is reached from the place (index, style) of cost `cost` by `step`,
  // if that is cheaper.
  static void Offer(Slot& to, long cost, bool fromLayerBefore, int index, std::size_t style,
                    const std::string& step) {
    if (cost >= kNever || cost + static_cast<long>(step.size()) >= to.Cost) return;
    to.Cost = cost + static_cast<long>(step.size());
    to.FromLayerBefore = fromLayerBefore;
    to.Index = index;
    to.Style = style;
    to.Step = step;
  }

  // The bytes of the way to `slot`, followed back through the layers: the
  // ends of each line (even layers) and the places within it (odd ones).
  std::string Follow(const Slot& best) const {
    std::vector<const std::string*> steps;
    const Slot* slot = &best;
    std::size_t layer = Ends.size() * 2 - 1;  // past the last line's ends
    for (;;) {
      steps.push_back(&slot->Step);
      if (slot->Index < 0) break;  // the start
      if (slot->FromLayerBefore) --layer;
      const Layer& from = layer % 2 == 0 ? Ends[layer / 2] : Places[layer / 2];
      slot = &from[static_cast<std::size_t>(slot->Index)][slot->Style];
    }
    std::string bytes;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) bytes += **step;
    return bytes;
  }

  void Line(int line) {
    const int width = After.Columns;
    const std::size_t styles = Styles.size();
    int lastNeeded = -1, firstNeeded = width;
    for (int column = 0; column < width; ++column) {
      if (!Needed(line, column)) continue;
      lastNeeded = column;
      firstNeeded = std::min(firstNeeded, column);
    }
    const Layer& from = Ends.back();
    const int fromLine = Lines.back();
    // dp[column][style]: the cursor at column, every needed cell before it done.
    Places.push_back(NewLayer(width + 1));
    Layer& dp = Places.back();
    for (int column = -1; column <= width; ++column) {
      const int fromColumn = column >= width ? kUnknown : column;
      for (int d = 0; d <= firstNeeded; ++d) {
        const std::string move = Move(fromLine, fromColumn, line, d);
        for (std::size_t s = 0; s < styles; ++s)
          Offer(dp[static_cast<std::size_t>(d)][s], from[static_cast<std::size_t>(column + 1)][s].Cost,
                true, column + 1, s, move);
      }
    }
    Layer ends = NewLayer(width + 2);
    const auto end = [&ends](int column, std::size_t s) -> Slot& {
      return ends[static_cast<std::size_t>(column + 1)][s];
    };
    for (int p = 0; p < width; ++p) {
      std::vector<Slot>& here = dp[static_cast<std::size_t>(p)];
      // A style set here, for an erase.
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t s = 0; s < styles; ++s)
          for (std::size_t t = 1; t < styles; ++t)
            if (t != s) Offer(here[t], here[s].Cost, false, p, s, StyleCode(s, t));
      for (std::size_t s = 0; s < styles; ++s) {
        const long cost = here[s].Cost;
        if (cost >= kNever) continue;
        if (p > lastNeeded) Offer(end(p, s), cost, true, p, s, {});
        // The cell written; a blank, which shows no foreground, may be
        // written in any style of its background where only the picture
        // seen counts.
        const bw::Cell& cell = After.At(line, p);
        const bool asItIs = Kept == Picture::Seen && s > 0 && cell.Char == ' ' && ErasedAs(line, p, *LookAt(s));
        const std::size_t t = asItIs ? s : IndexOf(cell.Attr);
        const std::string written = StyleCode(s, t) + GlyphBytes(cell.Char);
        if (p + 1 == width) {
          Offer(end(width, t), cost, true, p, s, written);
        } else {
          Offer(dp[static_cast<std::size_t>(p + 1)][t], cost, false, p, s, written);
        }
        // Erased to the line's end, or erased and then moved over; or moved
        // over cells that need nothing.
        int firstKept = p;  // the first cell an erase from here would spoil
        while (firstKept < width && Erasable(line, firstKept, s)) ++firstKept;
        if (firstKept == width) Offer(end(p, s), cost, true, p, s, "\x1b[K");
        int lastHere = -1;
        for (int d = p + 1; d <= width; ++d) {
          const int c = d - 1;
          if (Needed(line, c)) lastHere = c;
          if (lastHere < 0) {
            if (d < width) Offer(dp[static_cast<std::size_t>(d)][s], cost, false, p, s, ColumnCode(p, d));
            continue;
          }
          if (lastHere >= firstKept) break;
          const std::string erase = Sequence(lastHere - p + 1, 'X');
          if (lastHere >= lastNeeded) Offer(end(p, s), cost, true, p, s, erase);
          if (d < width) Offer(dp[static_cast<std::size_t>(d)][s], cost, false, p, s, erase + ColumnCode(p, d));
        }
      }
    }
    Ends.push_back(std::move(ends));
    Lines.push_back(line);
  }

private:
  const std::array<LookOf, 256>& Looks;
  const TerminalGrid& After;
  const std::vector<bool>& Need;
  Picture Kept;
  std::vector<std::optional<LookOf>> Styles;  // the looks in play; [0], none: unknown
  std::vector<std::vector<std::string>> StyleCodes;   // [from][to]
  std::vector<std::vector<std::string>> ColumnMoves;  // [from][to]
  std::vector<int> TrailFrom;                         // by line
  // The layers of the search: the ends of the start and of each line drawn
  // ([column + 1][style], the column -1 or past the last for unknown), the
  // places within each line drawn, and the line each ends on.
  std::vector<Layer> Ends, Places;
  std::vector<int> Lines;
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

namespace {

// The passes a frame is drawn in: the needed cells of `First`'s look, if
// any; then every needed cell but those of the looks in `Later`; then
// those, one look a pass.
struct Order {
  std::vector<LookOf> Later;
  std::optional<LookOf> First;
};

// The cells a clear in `clearAttr` does not leave as `after` has them.
std::vector<bool> NeededAfterClear(const std::array<LookOf, 256>& looks, const TerminalGrid& after,
                                   int clearAttr, Picture picture) {
  const std::vector<bool> none(after.Cells.size(), false);
  const Search probe(looks, after, none, clearAttr, picture, nullptr);
  const LookOf& cleared = looks[static_cast<std::size_t>(clearAttr)];
  std::vector<bool> need(after.Cells.size());
  for (int line = 0; line < after.Lines; ++line)
    for (int column = 0; column < after.Columns; ++column)
      need[static_cast<std::size_t>(line * after.Columns + column)] = !probe.ErasedAs(line, column, cleared);
  return need;
}

// The least bytes of drawing the cells `need` of `after` in the passes of
// `order` from the start given, each pass in reading order.
long Passes(const std::array<LookOf, 256>& looks, const TerminalGrid& after, const std::vector<bool>& need,
            int clearStyle, Picture picture, const std::string& start, const SearchEnd& from, bool anyLook,
            const Order& order, std::string* bytes) {
  const std::size_t passes = order.Later.size() + 2;
  SearchEnd at = from;
  long total = 0;
  std::string all;
  bool started = false;  // the start's bytes go before the first pass drawn
  for (std::size_t pass = 0; pass < passes; ++pass) {
    std::vector<bool> these(need.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < need.size(); ++i) {
      if (!need[i]) continue;
      const LookOf& look = looks[after.Cells[i].Attr];
      const auto later = std::find(order.Later.begin(), order.Later.end(), look);
      const std::size_t in = order.First && look == *order.First ? 0
                             : later == order.Later.end()         ? 1
                                                                  : static_cast<std::size_t>(later - order.Later.begin()) + 2;
      these[i] = in == pass;
      any = any || these[i];
    }
    if (!any && pass + 1 < passes) continue;
    const LookOf* look = at.Style ? &*at.Style : nullptr;
    Search search(looks, after, these, clearStyle, picture, look);
    std::string part;
    const long cost = search.Run(started ? std::string() : start, at.Line, at.Column, look, anyLook && !started,
                                 pass + 1 == passes, bytes != nullptr ? &part : nullptr, &at);
    started = true;
    if (cost >= kNever) return kNever;
    total += cost;
    all += part;
  }
  if (bytes != nullptr) *bytes = all;
  return total;
}

// The fewest bytes found: the cells in reading order, or with one look's
// cells in a pass of their own after the rest (each look the frame draws
// tried), or two looks so (each order of two of the five best alone); or
// the cells in the look in effect first, with or without one of those
// after the rest.
long LeastOrder(const std::array<LookOf, 256>& looks, const TerminalGrid& after, const std::vector<bool>& need,
                int clearStyle, Picture picture, const std::string& start, const SearchEnd& from, bool anyLook,
                std::string* bytes) {
  std::vector<LookOf> drawn;
  for (std::size_t i = 0; i < need.size(); ++i) {
    const LookOf& look = looks[after.Cells[i].Attr];
    if (need[i] && std::find(drawn.begin(), drawn.end(), look) == drawn.end()) drawn.push_back(look);
  }
  Order best;
  long least = Passes(looks, after, need, clearStyle, picture, start, from, anyLook, best, nullptr);
  const auto tryOrder = [&](const Order& order) {
    const long cost = Passes(looks, after, need, clearStyle, picture, start, from, anyLook, order, nullptr);
    if (cost < least) {
      least = cost;
      best = order;
    }
  };
  std::vector<std::pair<long, LookOf>> alone;
  for (const LookOf& look : drawn) {
    const Order order{{look}, std::nullopt};
    alone.emplace_back(Passes(looks, after, need, clearStyle, picture, start, from, anyLook, order, nullptr), look);
    if (alone.back().first < least) {
      least = alone.back().first;
      best = order;
    }
  }
  std::stable_sort(alone.begin(), alone.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  alone.resize(std::min<std::size_t>(alone.size(), 5));
  for (const auto& [cost, first] : alone)
    for (const auto& [otherCost, second] : alone)
      if (!(first == second)) tryOrder(Order{{first, second}, std::nullopt});
  // The cells in the look in effect first, while it is.
  if (from.Style && std::find(drawn.begin(), drawn.end(), *from.Style) != drawn.end()) {
    tryOrder(Order{{}, from.Style});
    for (const auto& [cost, last] : alone)
      if (!(last == *from.Style)) tryOrder(Order{{last}, from.Style});
  }
  return Passes(looks, after, need, clearStyle, picture, start, from, anyLook, best, bytes);
}

}  // namespace

long LeastBytes(const std::array<LookOf, 256>& looks, const TerminalGrid* before,
                const TerminalGrid& after, const FrameStart* start, Picture picture,
                std::string* bytes) {
  // civis, cnorm
  const std::string hide = "\x1b[?25l", show = "\x1b[?12l\x1b[?25h";
  std::string visibility;
  if (before == nullptr || before->CursorVisible != after.CursorVisible)
    visibility = after.CursorVisible ? show : hide;
  const LookOf* startLook = start != nullptr && start->StyleKnown ? &start->Style : nullptr;
  const auto result = [&](long least) {
    if (bytes != nullptr) *bytes = visibility + *bytes;
    return static_cast<long>(visibility.size()) + least;
  };
  std::vector<bool> need(after.Cells.size());
  if (before != nullptr) {
    for (std::size_t i = 0; i < need.size(); ++i) need[i] = !(before->Cells[i] == after.Cells[i]);
    SearchEnd from;
    if (start != nullptr) {
      from = SearchEnd{start->Line, start->Column, startLook ? std::optional<LookOf>(*startLook) : std::nullopt};
      return result(LeastOrder(looks, after, need, -1, picture, {}, from, false, bytes));
    }
    // The floor: the cursor where the last frame left it in sight, and the
    // best style granted; in reading order, as it always was.
    if (before->CursorVisible) from = SearchEnd{before->CursorLine, before->CursorColumn, std::nullopt};
    return result(Passes(looks, after, need, -1, picture, {}, from, true, Order{}, bytes));
  }
  // A clear in the background of some blank of the frame, the cursor home.
  long best = kNever;
  std::string found;
  std::array<bool, 256> tried{};
  for (const bw::Cell& cell : after.Cells) {
    if (cell.Char != ' ' || tried[cell.Attr]) continue;
    tried[cell.Attr] = true;
    const LookOf& look = looks[cell.Attr];
    if (look.Reverse || look.Underline) continue;
    // What the clear leaves as it should be is not needed.
    const std::vector<bool> clearedNeed = NeededAfterClear(looks, after, cell.Attr, picture);
    const std::string clear = StyleBytes(startLook, look) + "\x1b[H\x1b[2J";
    std::string these;
    const long least = LeastOrder(looks, after, clearedNeed, cell.Attr, picture, clear, SearchEnd{0, 0, look},
                                  false, bytes != nullptr ? &these : nullptr);
    if (least < best) {
      best = least;
      found = these;
    }
  }
  if (bytes != nullptr) *bytes = found;
  return result(best);
}

}  // namespace bench
