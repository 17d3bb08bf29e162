/*
 * Plays a byte stream onto a grid of cells and compares the outcome with a wanted grid. Play
 * splits the bytes into characters, single controls and escape sequences: characters go to Print,
 * control sequences to Control, which hands 'm' on to Style. They share one cursor, one style in
 * effect and one pending wrap. Failure is both the error text and the stop signal, since Play's
 * loop runs only while it is empty. Cells, cursor and style carry over from one Play to the next,
 * so a frame is played on top of the last.
 */
#include "terminal_replay.h"

#include <algorithm>
#include <charconv>

namespace bench {
namespace {

// The numbers of a parameter string ("" and an empty field are 0).
std::vector<int> Numbers(std::string_view parameters) {
  // One entry is there from the start, so front() and numbers[0] can be read even for "". "5;;7"
  // gives 5, 0, 7.
  std::vector<int> numbers(1, 0);
  for (const char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else {
      // Relies on c being a digit: Play cuts the parameters down to digits and ';' before passing
      // them on.
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// A count left out or given as 0 means 1, so ESC [ A and ESC [ 0 A both move up one line.
int CountOf(std::string_view parameters) {
  const int n = Numbers(parameters).front();
  return n == 0 ? 1 : n;
}

// A reversed or underlined blank does show the foreground colour, so it is not counted here.
bool ShowsNoForeground(char32_t c, const LookOf& look) {
  return c == U' ' && !look.Reverse && !look.Underline;
}

}  // namespace

// Line and Column have their initial 0 before this body runs, which Resize needs as it clamps
// them.
TerminalReplay::TerminalReplay(int lines, int columns) { Resize(lines, columns); }

// Pulls the cursor inside the new size: column 60 becomes 39 when the screen shrinks to 40
// columns. Style, cursor visibility and character set are kept. Both sizes must be at least 1, or
// the cursor would land on -1.
void TerminalReplay::Resize(int lines, int columns) {
  Lines = lines;
  Columns = columns;
  Cells.assign(static_cast<std::size_t>(lines * columns), ReplayedCell{});
  Line = std::min(Line, lines - 1);
  Column = std::min(Column, columns - 1);
  Wrapping = false;
}

void TerminalReplay::Erase(int line, int from, int to) {
  // An erase takes the background in effect (bce), nothing else.
  LookOf erased;
  erased.Background = Look.Background;
  // Both ends are clipped to the line. The cells of the next line follow directly in Cells, so a
  // count past the edge would otherwise erase into them.
  for (int column = std::max(from, 0); column < std::min(to, Columns); ++column)
    At(line, column) = ReplayedCell{U' ', erased};
}

void TerminalReplay::Print(char32_t c) {
  // The wrap is carried out only when a further character arrives. A full last line can therefore
  // be drawn without scrolling, as long as a cursor address follows it.
  if (Wrapping) {
    Wrapping = false;
    Column = 0;
    if (++Line == Lines) {
      Failure = "a scroll at the screen's foot";
      Line = Lines - 1;
      return;
    }
  }
  At(Line, Column) = ReplayedCell{c, Look};
  // The cursor stays on the last column and only the flag is set; on 80 columns Column is still 79
  // after the 80th character.
  if (Column + 1 == Columns) {
    Wrapping = true;
  } else {
    ++Column;
  }
}

// Applies the numbers from left to right, so "0;1;31" resets, then sets bold and foreground 1. An
// empty string counts as one 0 and resets. On an unknown number the ones before it have already
// taken effect.
bool TerminalReplay::Style(std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0) {
      Look = LookOf{};
    } else if (n == 1) {
      Look.Bold = true;
    } else if (n == 4) {
      Look.Underline = true;
    } else if (n == 7) {
      Look.Reverse = true;
    } else if (n == 22) {
      Look.Bold = false;
    } else if (n == 24) {
      Look.Underline = false;
    } else if (n == 27) {
      Look.Reverse = false;
    } else if (n >= 30 && n <= 37) {
      Look.Foreground = n - 30;
    } else if (n == 39) {
      Look.Foreground = -1;
    } else if (n >= 40 && n <= 47) {
      Look.Background = n - 40;
    } else if (n == 49) {
      Look.Background = -1;
    } else if (n >= 90 && n <= 97) {
      // The bright colours follow the eight plain ones: 91 becomes 9, where 31 becomes 1.
      Look.Foreground = n - 90 + 8;
    } else if (n >= 100 && n <= 107) {
      Look.Background = n - 100 + 8;
    } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
      (n == 38 ? Look.Foreground : Look.Background) = numbers[i + 2];
      // Skips the 5 and the index, which would otherwise be read as style numbers of their own. In
      // "38;5;208;1" the loop goes on with the 1.
      i += 2;
    } else {
      Failure = "SGR " + std::to_string(n);
      return false;
    }
  }
  return true;
}

// Carries out one sequence whose final byte is `final`. A case that finds parameters it does not
// support breaks out of the switch and so reaches the failure at the end.
bool TerminalReplay::Control(std::string_view sequence, char final, std::string_view parameters) {
  const bool moves = final == 'H' || final == 'A' || final == 'B' || final == 'C' || final == 'D' ||
                     final == 'G' || final == 'd';
  if (moves && Wrapping) {
    // A relative move from the wrap's place is not one a frame can count on.
    if (final != 'H' && final != 'G' && final != 'd') {
      Failure = "a relative move while waiting to wrap";
      return false;
    }
    // An absolute address ends the pending wrap without carrying it out, so 'G' stays on the same
    // line.
    Wrapping = false;
  }
  const std::vector<int> numbers = Numbers(parameters);
  const int count = CountOf(parameters);
  switch (final) {
    case 'H':
      Line = std::clamp((numbers[0] == 0 ? 1 : numbers[0]) - 1, 0, Lines - 1);
      Column = std::clamp((numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 1) - 1, 0, Columns - 1);
      return true;
    case 'A': Line = std::max(Line - count, 0); return true;
    case 'B': Line = std::min(Line + count, Lines - 1); return true;
    case 'C': Column = std::min(Column + count, Columns - 1); return true;
    case 'D': Column = std::max(Column - count, 0); return true;
    case 'G': Column = std::clamp(count - 1, 0, Columns - 1); return true;
    case 'd': Line = std::clamp(count - 1, 0, Lines - 1); return true;
    case 'X': Erase(Line, Column, Column + count); return true;
    case 'K':
      if (numbers[0] != 0) break;
      Erase(Line, Column, Columns);
      return true;
    case 'J':
      if (numbers[0] != 2) break;
      for (int line = 0; line < Lines; ++line) Erase(line, 0, Columns);
      return true;
    case 'm': return Style(parameters);
    case 't': return true;  // the window's title saved or restored
    case 'l':                 // insert mode off
      if (numbers[0] != 4) break;
      return true;
    case 'r':  // the scrolling region, taken only as the whole screen; the cursor goes home
      if (numbers[0] > 1 || (numbers.size() > 1 && numbers[1] != 0 && numbers[1] != Lines)) break;
      Line = Column = 0;
      Wrapping = false;
      return true;
    default: break;
  }
  Failure = "the sequence ESC " + std::string(sequence);
  return false;
}

bool TerminalReplay::Play(std::string_view bytes) {
  Failure.clear();
  // Control and Print report only through Failure; their callers below go straight back to this
  // test, which ends the loop.
  for (std::size_t i = 0; i < bytes.size() && Failure.empty();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b) {
      if (i + 1 >= bytes.size()) {
        Failure = "an escape cut off";
        break;
      }
      const char next = bytes[i + 1];
      if (next == '(' && i + 2 < bytes.size()) {  // the G0 character set
        // '0' picks the line drawing set and any other letter leaves it.
        LineSet = bytes[i + 2] == '0';
        i += 3;
        continue;
      }
      if (next == '=' || next == '>') {  // the keypad's mode
        i += 2;
        continue;
      }
      if (next != '[') {
        Failure = "ESC " + std::string(1, next);
        break;
      }
      std::size_t end = i + 2;
      const bool priv = end < bytes.size() && (bytes[end] == '?' || bytes[end] == '>');
      if (priv) ++end;
      const std::size_t from = end;
      while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
        ++end;
      const std::size_t digitsEnd = end;
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2f) ++end;  // intermediates
      if (end >= bytes.size()) {
        Failure = "a control sequence cut off";
        break;
      }
      const std::string_view parameters = bytes.substr(from, digitsEnd - from);
      const std::string_view sequence = bytes.substr(i + 1, end - i);
      const char final = bytes[end];
      // Set before the sequence is acted on, so that both ways out below continue after its final
      // byte.
      i = end + 1;
      if (priv || digitsEnd != end) {
        // Private modes and queries: only the cursor's visibility shows.
        if (priv && (final == 'h' || final == 'l') && parameters == "25") Visible = final == 'h';
        continue;
      }
      Control(sequence, final, parameters);
      continue;
    }
    if (byte == '\r') {
      Column = 0;
      Wrapping = false;
    } else if (byte == '\b') {
      if (Wrapping) {
        Failure = "a backspace while waiting to wrap";
        break;
      }
      Column = std::max(Column - 1, 0);
    } else if (byte == '\n') {
      // A line feed moves down only and keeps the column; the first column takes a '\r' as well.
      if (Line + 1 == Lines) {
        Failure = "a scroll at the screen's foot";
        break;
      }
      ++Line;
      Wrapping = false;
    } else if (byte < 0x20 || byte == 0x7f) {
      Failure = "the control " + std::to_string(byte);
      break;
    } else {
      // UTF-8: the lead byte gives the length.
      const std::size_t length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
      if (i + length > bytes.size()) {
        Failure = "a character cut off";
        break;
      }
      // The mask keeps the payload bits of the lead byte, and each further byte adds six. E2 94 80
      // goes from 2 to 0x94 to 0x2500.
      char32_t c = length == 1 ? byte : byte & (0x7f >> length);
      for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
      if (LineSet && c < 0x80) {
        Failure = "a character of the line set";
        break;
      }
      Print(c);
      i += length;
      continue;
    }
    ++i;
  }
  return Failure.empty();
}

// Goes through the cells line by line, then checks the cursor, and stops at the first difference.
// Positions in `why` count from 1. With a visible cursor, a pending wrap reads as -1 and so does
// not match a place on the grid.
bool TerminalReplay::Shows(const std::array<LookOf, 256>& looks, const TerminalGrid& grid,
                           std::string& why) const {
  if (grid.Lines != Lines || grid.Columns != Columns) {
    why = "a screen of another size";
    return false;
  }
  for (int line = 0; line < Lines; ++line) {
    for (int column = 0; column < Columns; ++column) {
      const bw::Cell& wanted = grid.At(line, column);
      const LookOf& look = looks[wanted.Attr];
      const ReplayedCell& shown = Cells[static_cast<std::size_t>(line * Columns + column)];
      const bool same = shown.Char == wanted.Char &&
                        (ShowsNoForeground(wanted.Char, look) && ShowsNoForeground(shown.Char, shown.Look)
                             ? shown.Look.Background == look.Background
                             : shown.Look == look);
      if (!same) {
        why = "the cell at line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1);
        return false;
      }
    }
  }
  if (grid.CursorVisible != Visible) {
    why = "the cursor's visibility";
    return false;
  }
  if (grid.CursorVisible && (CursorLine() != grid.CursorLine || CursorColumn() != grid.CursorColumn)) {
    why = "the cursor's place";
    return false;
  }
  return true;
}

}  // namespace bench
