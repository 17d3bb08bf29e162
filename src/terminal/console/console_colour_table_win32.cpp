#include <windows.h>

#include "terminal/console/console_colour_table.h"
#include "text/console_palette.h"

namespace bw {
namespace {

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

bool ReadInfo(HANDLE buffer, CONSOLE_SCREEN_BUFFER_INFOEX& info) {
  info = {};
  info.cbSize = sizeof info;
  return GetConsoleScreenBufferInfoEx(buffer, &info) != FALSE;
}

// The call that sets the table sets the window too, and some consoles take
// its size one cell short: the window read before is put back.
bool WriteTable(HANDLE buffer, const std::array<unsigned long, 16>& colours) {
  CONSOLE_SCREEN_BUFFER_INFOEX info;
  if (!ReadInfo(buffer, info)) return false;
  const SMALL_RECT window = info.srWindow;
  for (std::size_t i = 0; i < colours.size(); ++i) info.ColorTable[i] = colours[i];
  if (SetConsoleScreenBufferInfoEx(buffer, &info) == FALSE) return false;
  CONSOLE_SCREEN_BUFFER_INFOEX after;
  if (ReadInfo(buffer, after) &&
      (after.srWindow.Right - after.srWindow.Left != window.Right - window.Left ||
       after.srWindow.Bottom - after.srWindow.Top != window.Bottom - window.Top)) {
    SetConsoleWindowInfo(buffer, TRUE, &window);
  }
  return true;
}

}  // namespace

ConsoleColourTable ReadConsoleColourTable(void* buffer) {
  ConsoleColourTable table;
  CONSOLE_SCREEN_BUFFER_INFOEX info;
  if (!ReadInfo(Handle(buffer), info)) return table;
  for (std::size_t i = 0; i < table.Colours.size(); ++i) {
    table.Colours[i] = info.ColorTable[i];
    // A console that does not tell its colours gives all sixteen as black.
    table.Known = table.Known || info.ColorTable[i] != 0;
  }
  return table;
}

bool SetThemeColours(void* buffer, ThemeChoice theme) {
  if (theme != ThemeChoice::Default) return true;
  ConsoleColourTable table = ReadConsoleColourTable(buffer);
  for (const ConsoleColourSlot& slot : ConsoleDefaultColours()) {
    table.Colours[static_cast<std::size_t>(slot.Slot)] =
        RGB(slot.Colour.Red, slot.Colour.Green, slot.Colour.Blue);
  }
  return WriteTable(Handle(buffer), table.Colours);
}

void PutColourTableBack(void* buffer, const ConsoleColourTable& table) {
  if (!table.Known) return;
  const ConsoleColourTable now = ReadConsoleColourTable(buffer);
  if (now.Known && now.Colours == table.Colours) return;
  WriteTable(Handle(buffer), table.Colours);
}

}  // namespace bw
