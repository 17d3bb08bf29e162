/*
 * Turns the cells of a screen model into strings that tests can compare, and describes how two
 * screens differ. The row readers rest on TextAt and Utf8At, which share one clipping rule: rows
 * and columns count from 1, a row off the screen gives an empty string, and columns off the screen
 * are left out. ScreenRestored uses DiffScreens to explain a mismatch.
 */
#include "support/screen_text.h"

#include <cstdio>

#include "base/utf8.h"
#include "text/cp437.h"

namespace bw {

std::string RowText(const ScreenModel& model, int row) {
  return TextAt(model, row, 1, kScreenColumns);
}

std::string TextAt(const ScreenModel& model, int row, int column, int length) {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    // Columns left of the screen still use up length: column -1 with length 4 gives only columns 1
    // and 2.
    if (c < 1) continue;
    const std::optional<std::uint8_t> byte = Cp437GlyphByte(model.At(row, c).Char);
    // One byte for each cell, so an offset in the string is a distance in columns; in the UTF-8
    // form it need not be.
    text.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return text;
}

std::string RowUtf8(const ScreenModel& model, int row) {
  return Utf8At(model, row, 1, kScreenColumns);
}

std::string Utf8At(const ScreenModel& model, int row, int column, int length) {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c)
    if (c >= 1) AppendUtf8(text, model.At(row, c).Char);
  return text;
}

std::uint8_t AttrAt(const ScreenModel& model, int row, int column) {
  return model.At(row, column).Attr;
}

std::string DumpScreen(const ScreenModel& model) {
  std::string dump;
  char label[64];
  for (int row = 1; row <= kScreenRows; ++row) {
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label;
    for (int column = 1; column <= kScreenColumns; ++column) {
      AppendUtf8(dump, model.At(row, column).Char);
    }
    dump += "|\n";
  }
  std::snprintf(label, sizeof label, "cursor %s at %d,%d\n",
                model.CursorVisible ? "shown" : "hidden", model.CursorRow, model.CursorColumn);
  dump += label;
  return dump;
}

std::string DiffScreens(const ScreenModel& expected, const ScreenModel& actual) {
  std::string diff;
  int shown = 0;
  char item[96];
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& want = expected.At(row, column);
      const Cell& got = actual.At(row, column);
      if (want == got) continue;
      // Counting goes on after 20 items, so the total is right: 25 differing cells list 20 and end
      // with "25 cells differ".
      if (++shown > 20) continue;
      std::snprintf(item, sizeof item, " %d,%d:(U+%04X/%d != U+%04X/%d)", row, column,
                    static_cast<unsigned>(want.Char), want.Attr, static_cast<unsigned>(got.Char),
                    got.Attr);
      diff += item;
    }
  if (shown > 20) diff += " ... " + std::to_string(shown) + " cells differ";
  // Equal screens give " none", so the message is never blank.
  return diff.empty() ? " none" : diff;
}

::testing::AssertionResult ScreenRestored(const Screen& screen, const ScreenModel& before,
                                          const Window& current) {
  // Only the cells are compared; a cursor that moved or changed visibility does not fail here.
  if (screen.Model.Cells != before.Cells) {
    return ::testing::AssertionFailure() << DiffScreens(before, screen.Model);
  }
  // Compared by address: the very same window object must be the only one left on the stack.
  if (screen.Stack.size() != 1 || screen.Stack.back() != &current) {
    return ::testing::AssertionFailure() << "the window shown before is not current again";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace bw
