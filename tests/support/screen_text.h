#pragma once
// Reading the screen model back in tests.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "terminal/cell.h"
#include "textui/screen.h"

namespace bw {

// The 80 characters of a row (1-based), as code page 437 bytes ('?' for a
// character the page lacks).
std::string RowText(const ScreenModel& model, int row);
// `length` characters from (row, column), cut at the end of the row, as
// code page 437 bytes.
std::string TextAt(const ScreenModel& model, int row, int column, int length);
// The same as the letters they are (UTF-8).
std::string RowUtf8(const ScreenModel& model, int row);
std::string Utf8At(const ScreenModel& model, int row, int column, int length);
std::uint8_t AttrAt(const ScreenModel& model, int row, int column);
// The whole screen, one numbered line a row, with the cursor, for failure messages.
std::string DumpScreen(const ScreenModel& model);
// The cells that differ between two screens, as "row,col" items, for failure messages.
std::string DiffScreens(const ScreenModel& expected, const ScreenModel& actual);
// After a window closed: every cell as `before`, and `current`, the only
// window under it, current again.
::testing::AssertionResult ScreenRestored(const Screen& screen, const ScreenModel& before,
                                          const Window& current);

}  // namespace bw
