#define NCURSES_WIDECHAR 1
#include "terminal/curses/curses_terminal.h"

#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>
#include <langinfo.h>
#include <pthread.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include "base/fatal_error.h"
#include "terminal/escape_delay.h"
#include "terminal/key_decode.h"
#include "terminal/synchronised_update.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace bw {
namespace {

constexpr int kTermEnter = 13;
// Mouse reports of presses and the wheel (1000) in the SGR form (1006),
// whose numbers have no limit; terminals without it send the X10 form.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

// Gives the number of writes it took.
std::size_t WriteAll(int fd, std::string_view bytes) {
  std::size_t writes = 0;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    ++writes;
    if (written <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return writes;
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

bool IsCapability(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(std::intptr_t{-1});
}

// A capability's text without its padding ("$<5>"), which is for tputs:
// written raw it would show.
std::string Unpadded(const char* value) {
  if (!IsCapability(value)) return {};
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

// A terminfo string capability, or empty when the terminal has none.
std::string Capability(const char* name) { return Unpadded(tigetstr(name)); }

// A parameterised capability with its numbers filled in.
std::string Parameterised(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return {};
  return Unpadded(tiparm(capability.c_str(), first, second));
}

// A parameterised capability filled in once for each pair of numbers asked
// and then remembered: the frame's encoder weighs several moves and colours
// for every run of cells it sends, and tiparm takes a microsecond each time.
// The numbers are places and colours, so the ones remembered are kept by
// them in a table that grows as far as they go (a few thousand at most).
std::function<std::string(int, int)> Remembered(std::string capability) {
  constexpr int kLargest = 4096;
  auto known = std::make_shared<std::vector<std::vector<std::optional<std::string>>>>();
  return [capability = std::move(capability), known](int first, int second) {
    if (first < 0 || second < 0 || first >= kLargest || second >= kLargest)
      return Parameterised(capability, first, second);
    const auto firstAt = static_cast<std::size_t>(first), secondAt = static_cast<std::size_t>(second);
    if (known->size() <= firstAt) known->resize(firstAt + 1);
    std::vector<std::optional<std::string>>& row = (*known)[firstAt];
    if (row.size() <= secondAt) row.resize(secondAt + 1);
    std::optional<std::string>& filled = row[secondAt];
    if (!filled) filled = Parameterised(capability, first, second);
    return *filled;
  };
}

// A capability of one number, or none when the terminal lacks it.
CountCode CountCapability(const char* name) {
  std::string capability = Capability(name);
  if (capability.empty()) return {};
  return [filled = Remembered(std::move(capability))](int count) { return filled(count, 0); };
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

}  // namespace

const char* FallbackTerminal(const char* term, const char* colourTerm) {
  const std::string_view name = term != nullptr ? term : "";
  const std::string_view colours = colourTerm != nullptr ? colourTerm : "";
  const bool many = name.find("256col") != std::string_view::npos ||
                    name.find("direct") != std::string_view::npos || colours == "truecolor" ||
                    colours == "24bit";
  return many ? "xterm-256color" : "xterm";
}

CursesTerminal::CursesTerminal(CursesOptions options)
    : TerminalCore(SIGHUP, PendingTermination), Options(std::move(options)) {}

// The terminal's size as curses will see it at take-over: LINES or COLUMNS
// from the environment first, then the terminal's own size, else `unknown`.
int SizeBeforeTakeOver(const char* variable, unsigned short winsize::*field, int unknown) {
  if (const char* fromEnvironment = std::getenv(variable); fromEnvironment != nullptr) {
    const int value = std::atoi(fromEnvironment);
    if (value > 0) return value;
  }
  winsize size{};
  if (::ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0 && size.*field > 0) return size.*field;
  return unknown;
}

// A terminal that tells no size (a pseudo-terminal left at 0x0): curses then
// takes the terminfo default, 24 lines for nearly every terminal, and the
// short screen fits it.
TerminalSize CursesTerminal::MeasureSize() {
  return TerminalSize{SizeBeforeTakeOver("LINES", &winsize::ws_row, kShortScreenRows),
                      SizeBeforeTakeOver("COLUMNS", &winsize::ws_col, kScreenColumns)};
}

CursesTerminal::~CursesTerminal() { Restore(); }

namespace {

// True when this system has a terminfo description of `name`. Asked before
// newterm, which keeps memory of a failed attempt.
bool Described(const char* name) {
  int error = 0;
  if (setupterm(name, fileno(stdout), &error) != OK) return false;
  del_curterm(cur_term);  // newterm reads it again
  return true;
}

// True when the description `name` can move the cursor to any cell, which
// every frame after the first needs ("dumb" cannot: each change would land
// where the last one ended). Asked before newterm, as Described.
bool AddressesCursor(const char* name) {
  int error = 0;
  if (setupterm(name, fileno(stdout), &error) != OK) return false;
  const char* move = tigetstr("cup");
  const bool addresses = move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return addresses;
}

bool Unnamed(const char* term) { return term == nullptr || *term == '\0'; }

}  // namespace

std::optional<std::string> CursorRefusal(const char* term) {
  if (Unnamed(term) || !Described(term) || AddressesCursor(term)) return std::nullopt;
  return std::string("Error: TERM=") + term +
         " cannot move the cursor, which this screen needs: set TERM to your terminal's "
         "name (such as TERM=xterm-256color, TERM=xterm or TERM=linux) and start again";
}

// The terminal's own description, else the fallback for a name this system
// has no description of, or for none at all.
bool CursesTerminal::OpenTerminal() {
  const char* term = std::getenv("TERM");
  const char* name = nullptr;  // the player's own
  if (Unnamed(term) || !Described(term)) {
    const char* fallback = FallbackTerminal(term, std::getenv("COLORTERM"));
    if (Described(fallback)) {
      name = fallback;
      Assumed = (Unnamed(term) ? std::string("TERM is not set")
                               : std::string("TERM=") + term + " is unknown here") +
                ": the screen was drawn as for " + fallback + ".";
    }
  }
  SCREEN* screen = newterm(name, stdout, stdin);
  if (screen == nullptr) Assumed.clear();
  CursesScreen = screen;
  return screen != nullptr;
}

void CursesTerminal::TakeOver() {
  if (Active) return;
  // Box glyphs need the user's locale; a program that chose one keeps it.
  const char* current = std::setlocale(LC_ALL, nullptr);
  if (current == nullptr || std::strcmp(current, "C") == 0) std::setlocale(LC_ALL, "");
  const bool utf8 = IsUtf8Codeset(nl_langinfo(CODESET));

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

  const std::optional<std::string> refusal = CursorRefusal(std::getenv("TERM"));
  if (refusal || !OpenTerminal()) {
    RemoveTerminalSignals(Signals);
    if (refusal) FatalError(*refusal);
    const char* term = std::getenv("TERM");
    FatalError(std::string("Error: cannot use the terminal (TERM=") + (term ? term : "") + ")");
  }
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
  // Curses' own output ends here: the blank screen it starts with, and the
  // keypad switched on by a first read (a key typed ahead is kept). The
  // frames are ours from now on, so curses' picture of the screen stays
  // untouched and it never draws over them.
  wrefresh(stdscr);
  if (Options.Mouse) {
    // The reports are decoded with the other sequences, in either form,
    // whatever the terminal description says: curses must not take them.
    keyok(KEY_MOUSE, FALSE);
    WriteCount += WriteAll(fileno(stdout), kMouseOn);
  }
  // A paste comes bracketed where the terminal can say so, and is then only
  // text: pasted lines never record steps.
  const std::string pasteOn = Capability("BE");
  PasteOff = Capability("BD");
  if (!pasteOn.empty()) WriteCount += WriteAll(fileno(stdout), pasteOn);

  restore.Bytes = (Options.Mouse ? std::string(kMouseOff) : std::string()) + PasteOff +
                  Capability("sgr0") + Capability("cnorm") + Capability("rmkx") +
                  Capability("rmcup");
  // No alternate screen to leave: what was drawn is cleared instead.
  if (Capability("rmcup").empty()) restore.Bytes += Capability("clear");
  // After a stop, the terminal is taken back as here: the program's line
  // settings, full-screen mode, the keypad and the mouse; the frame follows.
  restore.ResumeBytes = Capability("smcup") + Capability("smkx") +
                        (Options.Mouse ? std::string(kMouseOn) : std::string()) + pasteOn;
  restore.HasProgramSettings = tcgetattr(fileno(stdin), &restore.ProgramSettings) == 0;
  UpdateCrashRestore(restore);

  SetUpColours();
  Codes.LastCellSafe = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  Codes.Utf8 = utf8;
  for (int ch = 0; ch < 256; ++ch) {
    GlyphBytes& glyph = Codes.Glyphs[static_cast<std::size_t>(ch)];
    glyph = GlyphBytes{};
    glyph.Text.clear();
    if (utf8) {
      AppendUtf8(glyph.Text, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
      continue;
    }
    const AsciiGlyph ascii = Cp437ToAscii(static_cast<std::uint8_t>(ch));
    if (ascii.Line == LineGlyph::None) {
      glyph.Text = std::string(1, ascii.Ascii);
      continue;
    }
    // The line set where the terminal has one, else curses' ASCII stand-in.
    const chtype line = LineChar(ascii.Line);
    glyph.AltCharset = (line & A_ALTCHARSET) != 0 && !Codes.AltCharsetOn.empty();
    glyph.Text = std::string(1, static_cast<char>(line & A_CHARTEXT));
  }
  // Asked once, before the first frame (which covers anything a terminal
  // that knows no such question might show); the answer comes in with the
  // keys, and until it does each frame goes out as it is.
  if (Codes.BeginUpdate.empty() && UpdateMode == UpdateModeAnswer::NotAsked) {
    Send(std::string(kSynchronisedUpdateQuery));
    UpdateMode = UpdateModeAnswer::Asked;
  }
  LookUpRuntimeKeys();
  StartSize(LINES, COLS);
  ForgetShown();
  State = TerminalState{};
  Poll(0);
}

void CursesTerminal::SetUpColours() {
  const int colours = tigetnum("colors");
  const int pairs = tigetnum("pairs");
  const std::string setForeground = Capability("setaf");
  const std::string setBackground = Capability("setab");
  const bool hasColours = has_colors() && !setForeground.empty() && !setBackground.empty();
  Mode = ChooseColourMode(hasColours, hasColours ? colours : 0, hasColours ? pairs : 0,
                          Options.Theme);
  Codes.MoveTo = Remembered(Capability("cup"));
  // The line feed (cud1) is left out: the terminal may add a return to it.
  Codes.Home = Capability("home");
  Codes.CarriageReturn = Capability("cr");
  Codes.Right1 = Capability("cuf1");
  Codes.Left1 = Capability("cub1");
  Codes.Up1 = Capability("cuu1");
  Codes.Right = CountCapability("cuf");
  Codes.Left = CountCapability("cub");
  Codes.Up = CountCapability("cuu");
  Codes.Down = CountCapability("cud");
  Codes.ToColumn = CountCapability("hpa");
  Codes.ToLine = CountCapability("vpa");
  // Erasing blanks inside a line (ech) is left out: a terminal that keeps
  // its cells, as tmux does, keeps an erased blank in its own foreground
  // colour, so the screen it holds would no longer be the screen drawn.
  Codes.Foreground = [filled = Remembered(setForeground)](int colour) { return filled(colour, 0); };
  Codes.Background = [filled = Remembered(setBackground)](int colour) { return filled(colour, 0); };
  Codes.Reset = Capability("sgr0");
  Codes.Bold = Capability("bold");
  Codes.Reverse = Capability("rev");
  Codes.Underline = Capability("smul");
  Codes.HideCursor = Capability("civis");
  Codes.ShowCursor = Capability("cnorm");
  Codes.Clear = Capability("clear");
  // Sync (an extended capability) takes 1 to begin an update, 0 to end it.
  // A terminal whose description lacks it gets neither, unless it answers
  // the take-over's question that it has the mode.
  Codes.BeginUpdate.clear();
  Codes.EndUpdate.clear();
  if (const std::string sync = Capability("Sync"); !sync.empty()) {
    Codes.BeginUpdate = Parameterised(sync, 1);
    Codes.EndUpdate = Parameterised(sync, 0);
  } else if (UpdateMode == UpdateModeAnswer::Has) {
    UseSynchronisedUpdateMode(Codes);
  }
  Codes.ClearToEnd = Capability("el");
  Codes.EraseTakesBackground = tigetflag("bce") > 0;
  Codes.AltCharsetOn = Capability("smacs");
  Codes.AltCharsetOff = Capability("rmacs");

  // Pair 0 is white on black, whatever the terminal's own default.
  std::array<ColourPair, 256> byPair{};
  for (const ColourPair& pair : ColourPairTable(Mode))
    if (pair.Pair >= 0 && pair.Pair < 256) byPair[static_cast<std::size_t>(pair.Pair)] = pair;
  const bool coloured = Mode != ColourMode::Mono;
  const auto styleOf = [&](const CellStyle& cell) {
    DrawStyle style{cell.Bold, cell.Reverse, cell.Underline};
    if (coloured) {
      const ColourPair& pair = byPair[static_cast<std::size_t>(cell.Pair) & 0xFF];
      style.Foreground = cell.Pair == 0 ? COLOR_WHITE : pair.Foreground;
      style.Background = cell.Pair == 0 ? COLOR_BLACK : pair.Background;
    }
    return style;
  };
  const std::array<CellStyle, 256> styles = StyleTable(Mode);
  for (std::size_t attr = 0; attr < styles.size(); ++attr) Codes.Styles[attr] = styleOf(styles[attr]);
  Codes.NoticeStyle = styleOf(CellStyle{});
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
    if (!IsCapability(sequence)) return;
    const int code = key_defined(sequence);
    if (code > 0) runtime.Code = code;
  };
  for (const NamedKey& named : kCtrlKeys) lookUp(named.Name, Key(named.Scan, 0, kShiftCtrl));
  for (const KeypadKey& keypad : kKeypadKeys) {
    const std::optional<KeyPress> key = KeypadSequenceKey(keypad.Final);
    if (key) lookUp(keypad.Name, *key);
  }
}

void CursesTerminal::Send(const std::string& bytes) {
  if (!bytes.empty()) WriteCount += WriteAll(fileno(stdout), bytes);
}

void CursesTerminal::DrawFrame(const FrameUpdate& update) { Send(FrameBytes(Codes, update, State)); }

void CursesTerminal::DrawNotice(const std::vector<std::string>& text) {
  Send(NoticeBytes(Codes, text, LINES, COLS, State));
}

namespace {

// The signals that end a wait (a resize, the requests to stop), held back
// from the look at what has arrived until the wait itself lets them in:
// one that comes in between then ends the wait instead of being missed.
class HeldSignals {
public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    // A stop, too, is taken only while the wait can notice it.
    for (const int signal : {SIGWINCH, SIGHUP, SIGTERM, SIGINT, SIGTSTP}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &Before);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &Before, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  const sigset_t& During() const { return Before; }

private:
  sigset_t Before;
};

// How long curses may take over the rest of a key once the terminal has
// sent something (a character cut in two on a slow link).
constexpr int kRestOfKeyMs = 200;

}  // namespace

InputWait CursesTerminal::WaitForInput(int waitMs) {
  const HeldSignals held;
  // Stopped and continued: the terminal was the shell's meanwhile. A size
  // report, as after a resize, has the whole screen drawn again.
  const auto continued = [this] {
    if (!TakeContinued()) return false;
    State = TerminalState{};
    SizeChanged(LINES, COLS);
    return true;
  };
  if (continued()) return InputWait::Input;
  // What curses holds already comes first, a resize it noted among it.
  if (Poll(0)) return InputWait::Input;
  if (waitMs == 0 || PendingTermination() != 0) return InputWait::Quiet;
  // Then the keyboard, a wake-up and the signals, with no time limit but
  // the caller's: nothing wakes the program while nothing happens.
  const bool input = Waker.WaitForInput(fileno(stdin), waitMs, held.During());
  Waker.TakeWake();  // the core keeps the wake-up; the pipe is emptied
  if (continued()) return InputWait::Input;
  if (!input) return InputWait::Quiet;
  if (Poll(kRestOfKeyMs)) return InputWait::Input;
  // The terminal said it had something and gave nothing: it is gone (hung
  // up without SIGHUP reaching us).
  return InputWait::Failed;
}

bool CursesTerminal::Poll(int waitMs) {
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
  if (const std::optional<KeyPress> key = TypedKey(static_cast<char32_t>(ch))) QueueKey(*key);
  return true;
}

void CursesTerminal::HandleFunctionKey(int code) {
  if (code != KEY_RESIZE) {
    DecodeFunctionKey(code);
    return;
  }
  // Curses takes the new size in now, before the next frame, which is then
  // drawn whole and clears for itself: curses' own clear is left out.
  clearok(curscr, FALSE);
  wrefresh(stdscr);
  State = TerminalState{};
  SizeChanged(LINES, COLS);
}

void CursesTerminal::DecodeFunctionKey(int code) {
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
  if (key) QueueKey(*key);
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
  const ModeReported reported = [this](const ModeReport& report) { TakeModeReport(report); };
  for (const KeyPress& key : EscapeKeys(next, reported)) QueueDecoded(key);
  if (functionKey) HandleFunctionKey(*functionKey);
}

void CursesTerminal::TakeModeReport(const ModeReport& report) {
  if (report.Mode != kSynchronisedUpdateMode || UpdateMode != UpdateModeAnswer::Asked) return;
  UpdateMode = HasSynchronisedUpdates(report) ? UpdateModeAnswer::Has : UpdateModeAnswer::Lacks;
  if (UpdateMode == UpdateModeAnswer::Has) UseSynchronisedUpdateMode(Codes);
}

void CursesTerminal::QueueDecoded(KeyPress key) {
  if (IsMouseReport(key)) {
    // Reports name terminal cells; the screen may sit in the middle of a
    // larger terminal, and a report beside it is on no cell at all.
    const ScreenPlacement at = Placement();
    key.Row -= at.Top;
    key.Column -= at.Left;
    if (key.Row < 1 || key.Row > ModelRows() || key.Column < 1 || key.Column > kScreenColumns)
      return;
  }
  QueueKey(key);
}

void CursesTerminal::Restore() {
  if (!Active) return;
  // Curses never learnt of our colours and cursor: they are put back here,
  // the cursor on the bottom line where curses leaves it, whatever it thinks.
  std::string back = State.AltCharset ? Codes.AltCharsetOff : std::string();
  back += Codes.Reset + Codes.ShowCursor;
  if (Codes.MoveTo) back += Codes.MoveTo(LINES - 1, 0);
  if (Options.Mouse) back += kMouseOff;
  back += PasteOff;
  Send(back);
  // Without an alternate screen (the Linux console, vt100) the last frame
  // would stay, the shell's prompt on its bottom row: it is cleared, in the
  // terminal's own colours, and the prompt starts at the top.
  const std::string noAlternate =
      Capability("rmcup").empty() ? Codes.Reset + Codes.Clear : std::string();
  endwin();
  Send(noAlternate);
  delscreen(static_cast<SCREEN*>(CursesScreen));
  CursesScreen = nullptr;
  Active = false;
  RemoveTerminalSignals(Signals);
  std::fflush(stdout);
  ForgetAll();
  State = TerminalState{};
}

}  // namespace bw
