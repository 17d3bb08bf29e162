#define NCURSES_WIDECHAR 1
#include "terminal/curses/curses_terminal.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>
#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include "base/fatal_error.h"
#include "terminal/escape_delay.h"
#include "terminal/key_decode.h"
#include "terminal/screen_fit.h"
#include "text/cp437.h"

namespace bw {
namespace {

constexpr int kKeyWaitMs = 200;  // how often a waiting read looks for a stop request
constexpr int kTermEnter = 13;
// Reads that fail long before their time in a row: the terminal is gone
// (hung up without SIGHUP reaching us), which ends the run like SIGHUP.
constexpr int kDeadReadLimit = 50;
// Mouse reports of presses and the wheel (1000) in the SGR form (1006),
// whose numbers have no limit; terminals without it send the X10 form.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

KeyPress Key(std::uint8_t scanCode, std::uint8_t ch = 0, std::uint8_t shift = 0) {
  return KeyPress{scanCode, ch, shift};
}

// Ctrl with the navigation keys: terminfo names them, curses numbers them
// only at run time.
struct NamedKey {
  const char* Name;
  std::uint8_t Scan;
};
constexpr NamedKey kCtrlKeys[] = {
    {"kLFT5", scan::CtrlLeft}, {"kRIT5", scan::CtrlRight}, {"kPRV5", scan::CtrlPgUp},
    {"kNXT5", scan::CtrlPgDn}, {"kHOM5", scan::CtrlHome},  {"kEND5", scan::CtrlEnd},
    {"kUP5", scan::CtrlUp},    {"kDN5", scan::CtrlDown},
};

// The keypad in application mode, where the terminal description names its
// keys (xterm's does): curses then decodes ESC O x itself and numbers the key
// at run time. Each stands for the key its sequence gives when it arrives raw.
struct KeypadKey {
  const char* Name;
  char32_t Final;  // the letter after ESC O
};
constexpr KeypadKey kKeypadKeys[] = {
    {"ka2", 'x'},   {"kb1", 't'},   {"kb3", 'v'},   {"kc2", 'r'},   {"kpADD", 'k'},
    {"kpSUB", 'm'}, {"kpMUL", 'j'}, {"kpDIV", 'o'}, {"kpZRO", 'p'}, {"kpDOT", 'n'},
};

bool IsUtf8Codeset(const char* codeset) {
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

// A terminfo string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(std::intptr_t{-1})) return {};
  // Padding ("$<5>") is for tputs; written raw it would show.
  std::string text;
  for (std::string_view rest = value; !rest.empty();) {
    if (rest.starts_with("$<")) {
      const std::size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        rest.remove_prefix(end + 1);
        continue;
      }
    }
    text += rest.front();
    rest.remove_prefix(1);
  }
  return text;
}

chtype LineChar(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::Horizontal:
      return ACS_HLINE;
    case LineGlyph::Vertical:
      return ACS_VLINE;
    case LineGlyph::TopLeft:
      return ACS_ULCORNER;
    case LineGlyph::TopRight:
      return ACS_URCORNER;
    case LineGlyph::BottomLeft:
      return ACS_LLCORNER;
    case LineGlyph::BottomRight:
      return ACS_LRCORNER;
    case LineGlyph::LeftTee:
      return ACS_LTEE;
    case LineGlyph::RightTee:
      return ACS_RTEE;
    case LineGlyph::TopTee:
      return ACS_TTEE;
    case LineGlyph::BottomTee:
      return ACS_BTEE;
    case LineGlyph::Cross:
      return ACS_PLUS;
    case LineGlyph::Block:
      return ACS_BLOCK;
    case LineGlyph::Shade:
      return ACS_CKBOARD;
    case LineGlyph::LightShade:
      return ACS_BOARD;
    case LineGlyph::Bullet:
      return ACS_BULLET;
    case LineGlyph::Degree:
      return ACS_DEGREE;
    case LineGlyph::PlusMinus:
      return ACS_PLMINUS;
    case LineGlyph::ArrowLeft:
      return ACS_LARROW;
    case LineGlyph::ArrowRight:
      return ACS_RARROW;
    case LineGlyph::ArrowUp:
      return ACS_UARROW;
    case LineGlyph::ArrowDown:
      return ACS_DARROW;
    case LineGlyph::Diamond:
      return ACS_DIAMOND;
    case LineGlyph::LessEqual:
      return ACS_LEQUAL;
    case LineGlyph::GreaterEqual:
      return ACS_GEQUAL;
    case LineGlyph::Pi:
      return ACS_PI;
    case LineGlyph::Sterling:
      return ACS_STERLING;
    case LineGlyph::None:
      break;
  }
  return '?';
}

attr_t CursesAttributes(const CellStyle& style) {
  attr_t attrs = A_NORMAL;
  if (style.Bold) attrs |= A_BOLD;
  if (style.Reverse) attrs |= A_REVERSE;
  if (style.Underline) attrs |= A_UNDERLINE;
  return attrs;
}

}  // namespace

CursesTerminal::CursesTerminal(CursesOptions options) : Options(options) {}

int CursesTerminal::Lines() {
  if (Active) return LINES;
  // As curses will see it: LINES from the environment first, then the
  // terminal's own size.
  if (const char* fromEnvironment = std::getenv("LINES"); fromEnvironment != nullptr) {
    const int value = std::atoi(fromEnvironment);
    if (value > 0) return value;
  }
  winsize size{};
  if (::ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  // A terminal that tells no size (a pseudo-terminal left at 0x0): curses
  // then takes the terminfo default, 24 lines for nearly every terminal, and
  // the short screen fits it.
  return kShortScreenRows;
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::TakeOver() {
  if (Active) return;
  // Box glyphs need the user's locale; a program that chose one keeps it.
  const char* current = std::setlocale(LC_ALL, nullptr);
  if (current == nullptr || std::strcmp(current, "C") == 0) std::setlocale(LC_ALL, "");
  Utf8 = IsUtf8Codeset(nl_langinfo(CODESET));

  // What the program printed so far must reach the shell before curses clears.
  std::fflush(stdout);
  // Keys from a pipe or a file would end at once and leave the loop spinning.
  if (isatty(fileno(stdin)) == 0 || isatty(fileno(stdout)) == 0) {
    FatalError("Error: the screen and the keyboard must be a terminal");
  }

  CrashRestore restore;
  restore.Fd = fileno(stdout);
  restore.HasLineSettings = tcgetattr(fileno(stdin), &restore.LineSettings) == 0;
  // Our handlers go in first, so curses leaves SIGINT and SIGTERM to us.
  InstallTerminalSignals(Signals, restore);

  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    RemoveTerminalSignals(Signals);
    const char* term = std::getenv("TERM");
    FatalError(std::string("Error: cannot use the terminal (TERM=") + (term ? term : "") + ")");
  }
  CursesScreen = screen;
  Active = true;

  // Raw: Ctrl+C, Ctrl+\ and Ctrl+Z reach the program as keys that type
  // nothing, which it drops like every Ctrl+letter, so a key pressed by habit
  // can never end the run and throw away the session. kill -INT still works.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // A player who set ESCDELAY (a slow link splits sequences) keeps it.
  set_escdelay(EscapeDelayMs(std::getenv("ESCDELAY")));
  if (Options.Mouse) {
    // The reports are decoded with the other sequences, in either form,
    // whatever the terminal description says: curses must not take them.
    keyok(KEY_MOUSE, FALSE);
    WriteAll(fileno(stdout), kMouseOn);
  }

  restore.Bytes = (Options.Mouse ? std::string(kMouseOff) : std::string()) + Capability("sgr0") +
                  Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  UpdateCrashRestore(restore);

  SetUpColours();
  LookUpRuntimeKeys();
  Shown.reset();
  ShownCursor = -1;
}

void CursesTerminal::SetUpColours() {
  const bool colours = has_colors();
  if (colours) start_color();
  Mode = ChooseColourMode(colours, colours ? COLORS : 0, colours ? COLOR_PAIRS : 0, Options.Theme);
  if (Mode != ColourMode::Mono) {
    // Pair 0 is white on black for us, whatever the terminal's own default.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (const ColourPair& pair : ColourPairTable(Mode)) {
      init_pair(pair.Pair, pair.Foreground, pair.Background);
    }
  }
  Styles = StyleTable(Mode);
}

void CursesTerminal::LookUpRuntimeKeys() {
  static_assert(std::size(kCtrlKeys) + std::size(kKeypadKeys) ==
                std::tuple_size_v<decltype(RuntimeKeys)>);
  std::size_t i = 0;
  const auto lookUp = [this, &i](const char* name, KeyPress key) {
    RuntimeKey& runtime = RuntimeKeys[i++];
    runtime = RuntimeKey{};
    runtime.Key = key;
    const char* sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(std::intptr_t{-1})) return;
    const int code = key_defined(sequence);
    if (code > 0) runtime.Code = code;
  };
  for (const NamedKey& named : kCtrlKeys) lookUp(named.Name, Key(named.Scan, 0, kShiftCtrl));
  for (const KeypadKey& keypad : kKeypadKeys) {
    const std::optional<KeyPress> key = KeypadSequenceKey(keypad.Final);
    if (key) lookUp(keypad.Name, *key);
  }
}

ScreenPlacement CursesTerminal::Placement() const {
  return PlaceScreen(LINES, COLS, Wanted ? Wanted->Rows : kScreenRows);
}

bool CursesTerminal::FitsModel() const { return Placement().Fits; }

void CursesTerminal::Present(const ScreenModel& model) {
  TakeOver();
  if (!Wanted) Wanted = std::make_unique<ScreenModel>();
  *Wanted = model;
  if (!FitsModel()) {
    DrawNotice();
  } else if (!Shown) {
    Repaint();
  } else {
    const ScreenPlacement at = Placement();
    for (int row = 1; row <= model.Rows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = model.At(row, column);
        if (cell == Shown->At(row, column)) continue;
        DrawCell(at, row, column, cell);
        Shown->At(row, column) = cell;
      }
    }
    PlaceCursor();
  }
  wrefresh(stdscr);
}

void CursesTerminal::Repaint() {
  wclear(stdscr);  // the next refresh sends every cell, whatever was there
  if (!Shown) Shown = std::make_unique<ScreenModel>();
  const ScreenPlacement at = Placement();
  // A larger terminal shows the screen in its middle, the rest blank in the
  // background colour.
  if (LINES > Wanted->Rows || COLS > kScreenColumns) {
    const CellStyle& style = Styles[kAttrBackground];
    const chtype blank =
        ' ' | CursesAttributes(style) | static_cast<chtype>(COLOR_PAIR(style.Pair));
    for (int line = 0; line < LINES; ++line) {
      const bool screenLine = line >= at.Top && line < at.Top + Wanted->Rows;
      for (int column = 0; column < COLS; ++column) {
        if (screenLine && column >= at.Left && column < at.Left + kScreenColumns) continue;
        mvwaddch(stdscr, line, column, blank);
      }
    }
  }
  for (int row = 1; row <= Wanted->Rows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      DrawCell(at, row, column, Wanted->At(row, column));
    }
  }
  Shown->Cells = Wanted->Cells;
  PlaceCursor();
}

void CursesTerminal::DrawCell(const ScreenPlacement& at, int row, int column, const Cell& cell) {
  const int line = at.Top + row - 1;
  const int col = at.Left + column - 1;
  const CellStyle& style = Styles[cell.Attr];
  const attr_t attrs = CursesAttributes(style);
  if (Utf8) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.Char)), L'\0'};
    cchar_t wide{};
    setcchar(&wide, text, attrs, style.Pair, nullptr);
    mvwadd_wch(stdscr, line, col, &wide);
  } else {
    const AsciiGlyph glyph = Cp437ToAscii(cell.Char);
    const chtype ch = glyph.Line != LineGlyph::None
                          ? LineChar(glyph.Line)
                          : static_cast<chtype>(static_cast<unsigned char>(glyph.Ascii));
    mvwaddch(stdscr, line, col, ch | attrs | static_cast<chtype>(COLOR_PAIR(style.Pair)));
  }
}

void CursesTerminal::DrawNotice() {
  werase(stdscr);
  const std::vector<std::string> notice = SmallTerminalNoticeLines(
      LINES, COLS, Wanted ? Wanted->Rows : kScreenRows, AskingToQuit, Options.QuitNote);
  for (std::size_t i = 0; i < notice.size() && static_cast<int>(i) < LINES; ++i)
    mvwaddnstr(stdscr, static_cast<int>(i), 0, notice[i].c_str(), COLS);
  Shown.reset();  // the model must be painted in full once there is room
  if (ShownCursor != 0) curs_set(0);
  ShownCursor = 0;
  leaveok(stdscr, TRUE);
}

void CursesTerminal::PlaceCursor() {
  const int visible = Wanted->CursorVisible ? 1 : 0;
  if (visible != ShownCursor) curs_set(visible);
  ShownCursor = visible;
  // A hidden cursor need not be moved: that saves bytes on every frame.
  leaveok(stdscr, visible == 0);
  if (visible != 0) {
    const ScreenPlacement at = Placement();
    const int row = std::clamp(Wanted->CursorRow, 1, Wanted->Rows);
    const int column = std::clamp(Wanted->CursorColumn, 1, kScreenColumns);
    wmove(stdscr, at.Top + row - 1, at.Left + column - 1);
  }
}

bool CursesTerminal::KeyWaiting() {
  TakeOver();
  while (Pending.empty() && Poll(0)) {
    DropKeysWhileTooSmall();
  }
  return !Pending.empty();
}

KeyPress CursesTerminal::ReadKey() {
  TakeOver();
  int deadReads = 0;
  for (;;) {
    if (const int signal = PendingTermination(); signal != 0) throw TerminationRequested{signal};
    DropKeysWhileTooSmall();
    if (QuitAnswered) {
      QuitAnswered = false;
      AskingToQuit = false;
      throw QuitRequested{};
    }
    if (!Pending.empty()) break;
    if (Waker.TakeWake()) return KeyPress{scan::Wake, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    if (Poll(kKeyWaitMs)) {
      deadReads = 0;
    } else if (std::chrono::steady_clock::now() - start <
               std::chrono::milliseconds(kKeyWaitMs / 4)) {
      if (++deadReads >= kDeadReadLimit) throw TerminationRequested{SIGHUP};
    } else {
      deadReads = 0;
    }
  }
  const KeyPress key = Pending.front();
  Pending.pop_front();
  return key;
}

// While only the notice is shown the player cannot see what a key would do,
// so keys typed then are dropped rather than carried out unseen; only the
// way out the notice names is open.
void CursesTerminal::DropKeysWhileTooSmall() {
  if (FitsModel()) {
    AskingToQuit = false;
    return;
  }
  const auto redraw = [this] {
    DrawNotice();
    wrefresh(stdscr);
  };
  if (TakeNoticeKeys(Pending, AskingToQuit, redraw)) QuitAnswered = true;
}

bool CursesTerminal::Poll(int waitMs) {
  if (waitMs > 0) {
    // What curses holds already comes first; then the keyboard and a
    // wake-up are waited for together.
    if (Poll(0)) return true;
    if (!Waker.WaitForInput(fileno(stdin), waitMs)) return false;
  }
  wtimeout(stdscr, waitMs);
  wint_t ch = 0;
  const int result = wget_wch(stdscr, &ch);
  if (result == ERR) return false;
  if (result == KEY_CODE_YES) {
    HandleFunctionKey(static_cast<int>(ch));
    return true;
  }
  if (ch == 27) {
    DecodeEscape();
    return true;
  }
  if (const std::optional<KeyPress> key = TypedKey(static_cast<char32_t>(ch)))
    Pending.push_back(*key);
  return true;
}

void CursesTerminal::HandleFunctionKey(int code) {
  if (code != KEY_RESIZE) {
    DecodeFunctionKey(code);
    return;
  }
  if (!FitsModel()) {
    DrawNotice();
  } else if (Wanted) {
    AskingToQuit = false;
    Repaint();
  } else {
    werase(stdscr);
  }
  wrefresh(stdscr);
}

bool CursesTerminal::DecodeFunctionKey(int code) {
  std::optional<KeyPress> key;
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    key = Key(static_cast<std::uint8_t>(scan::F1 + (code - KEY_F(1))));
  } else {
    switch (code) {
      case KEY_F(11):
        key = Key(scan::F11);
        break;
      case KEY_F(12):
        key = Key(scan::F12);
        break;
      case KEY_UP:
        key = Key(scan::Up);
        break;
      case KEY_DOWN:
        key = Key(scan::Down);
        break;
      case KEY_LEFT:
        key = Key(scan::Left);
        break;
      case KEY_RIGHT:
        key = Key(scan::Right);
        break;
      case KEY_HOME:
      case KEY_A1:
        key = Key(scan::Home);
        break;
      case KEY_END:
      case KEY_C1:
        key = Key(scan::End);
        break;
      case KEY_PPAGE:
      case KEY_A3:
        key = Key(scan::PgUp);
        break;
      case KEY_NPAGE:
      case KEY_C3:
        key = Key(scan::PgDn);
        break;
      case KEY_B2:
        key = Key(scan::Keypad5);
        break;
      case KEY_IC:
        key = Key(scan::Insert);
        break;
      case KEY_DC:
        key = Key(scan::Delete);
        break;
      case KEY_SR:
        key = Key(scan::Up, 0, kShiftLeftShift);
        break;
      case KEY_SF:
        key = Key(scan::Down, 0, kShiftLeftShift);
        break;
      case KEY_SLEFT:
        key = Key(scan::Left, 0, kShiftLeftShift);
        break;
      case KEY_SRIGHT:
        key = Key(scan::Right, 0, kShiftLeftShift);
        break;
      case KEY_SHOME:
        key = Key(scan::Home, 0, kShiftLeftShift);
        break;
      case KEY_SEND:
        key = Key(scan::End, 0, kShiftLeftShift);
        break;
      case KEY_SPREVIOUS:
        key = Key(scan::PgUp, 0, kShiftLeftShift);
        break;
      case KEY_SNEXT:
        key = Key(scan::PgDn, 0, kShiftLeftShift);
        break;
      case KEY_ENTER:
        key = Key(scan::Enter, kTermEnter);
        break;
      case KEY_BTAB:
        key = Key(scan::Tab, 0, kShiftLeftShift);
        break;
      case KEY_BACKSPACE:
        key = Key(scan::Backspace, 8);
        break;
      default:
        // Any other key curses knows (Shift+F1 is KEY_F(13), ...) is still a
        // key press, one that types nothing and has no name, as on the PC.
        key = Key(0);
        for (const RuntimeKey& runtime : RuntimeKeys) {
          if (runtime.Code == code) key = runtime.Key;
        }
        break;
    }
  }
  if (key) Pending.push_back(*key);
  return key.has_value();
}

// Esc came in. Alone it is the Esc key; followed at once by more it is Alt
// with a key, or a sequence curses does not know (Ctrl with the cursor keys
// where the terminal description leaves them out, the keypad in application
// mode, Ctrl+Enter from terminals that report modifiers).
void CursesTerminal::DecodeEscape() {
  wtimeout(stdscr, 0);
  // A key curses decoded itself ends the sequence; it is handled after it.
  std::optional<int> functionKey;
  const NextInput next = [&functionKey]() -> std::optional<char32_t> {
    if (functionKey) return std::nullopt;
    wint_t ch = 0;
    const int result = wget_wch(stdscr, &ch);
    if (result == ERR) return std::nullopt;
    if (result == KEY_CODE_YES) {
      functionKey = static_cast<int>(ch);
      return std::nullopt;
    }
    return static_cast<char32_t>(ch);
  };
  for (const KeyPress& key : EscapeKeys(next)) QueueKey(key);
  if (functionKey) HandleFunctionKey(*functionKey);
}

void CursesTerminal::QueueKey(KeyPress key) {
  if (IsMouseReport(key)) {
    // Reports name terminal cells; the screen may sit in the middle of a
    // larger terminal, and a report beside it is on no cell at all.
    const ScreenPlacement at = Placement();
    key.Row -= at.Top;
    key.Column -= at.Left;
    const int rows = Wanted ? Wanted->Rows : kScreenRows;
    if (key.Row < 1 || key.Row > rows || key.Column < 1 || key.Column > kScreenColumns) return;
  }
  Pending.push_back(key);
}

void CursesTerminal::Restore() {
  if (!Active) return;
  if (Options.Mouse) {
    std::fflush(stdout);
    WriteAll(fileno(stdout), kMouseOff);
  }
  endwin();
  delscreen(static_cast<SCREEN*>(CursesScreen));
  CursesScreen = nullptr;
  Active = false;
  RemoveTerminalSignals(Signals);
  std::fflush(stdout);
  Shown.reset();
  ShownCursor = -1;
  Pending.clear();
  AskingToQuit = false;
  QuitAnswered = false;
}

}  // namespace bw
