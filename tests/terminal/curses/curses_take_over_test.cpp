// The curses backend taken over on a pseudo-terminal whose other side plays
// the terminal: it reads what the program sends and answers, or does not.
#include "terminal/curses/curses_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/stdio_pseudo_terminal.h"

namespace bw {
namespace {

constexpr std::string_view kQuery = "\x1b[?2026$p";
constexpr std::string_view kBegin = "\x1b[?2026h";
constexpr std::string_view kEnd = "\x1b[?2026l";

// The terminal's side of the pseudo-terminal the program's standard input
// and output are on.
class FakeTerminal {
public:
  // What the program sent, read until nothing more comes for a while.
  std::string Received() {
    std::string sent;
    char buffer[65536];
    pollfd fd{Pty.Master(), POLLIN, 0};
    while (::poll(&fd, 1, 30) > 0) {
      const ssize_t got = ::read(Pty.Master(), buffer, sizeof buffer);
      if (got <= 0) break;
      sent.append(buffer, static_cast<std::size_t>(got));
    }
    return sent;
  }

  // What the terminal sends: keys typed, answers.
  void Type(std::string_view bytes) {
    if (::write(Pty.Master(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("write to the pseudo-terminal");
  }

private:
  test::StdioPseudoTerminal Pty;
};

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

ScreenModel Filled(std::uint8_t ch) {
  ScreenModel model;
  for (Cell& cell : model.Cells) cell = Cell{ch, 0x07};
  return model;
}

// One run: the first frame, the terminal's input (its answer among the keys),
// then a frame after each key the program reads.
struct TakeOverRun {
  std::string FirstFrame;  // everything up to the answer: the take-over and the first frame
  std::string LaterFrames;
  std::vector<std::uint8_t> Keys;
};

TakeOverRun TakeOverAndAnswer(std::string_view input, std::size_t keys,
                              const char* term = "xterm-256color") {
  ::setenv("TERM", term, 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  TakeOverRun run;
  FakeTerminal fake;
  {
    CursesTerminal terminal;
    terminal.Present(Filled('a'));
    run.FirstFrame = fake.Received();
    fake.Type(input);
    for (std::size_t i = 0; i < keys; ++i) {
      run.Keys.push_back(terminal.ReadKey().Char);
      terminal.Present(Filled(static_cast<std::uint8_t>('b' + i)));
    }
    run.LaterFrames = fake.Received();
    terminal.Restore();
    fake.Received();
  }
  return run;
}

TEST(CursesTakeOver, SynchronisedUpdatesOnlyWhereTheTerminalSaysItHasThem) {
  struct Case {
    const char* What;
    std::string_view Input;  // what the terminal sends after the first frame
    std::vector<std::uint8_t> Keys;
    bool Bracketed;
  };
  const Case cases[] = {
      {"has the mode, reset", "\x1b[?2026;2$yx", {'x'}, true},
      {"has the mode, set", "\x1b[?2026;1$yx", {'x'}, true},
      {"knows no such mode", "\x1b[?2026;0$yx", {'x'}, false},
      {"has it reset for good", "\x1b[?2026;4$yx", {'x'}, false},
      {"answers about another mode", "\x1b[?2004;2$yx", {'x'}, false},
      {"does not answer", "x", {'x'}, false},
      {"answers after keys", "xy\x1b[?2026;2$yz", {'x', 'y', 'z'}, true},
  };
  for (const Case& c : cases) {
    const TakeOverRun run = TakeOverAndAnswer(c.Input, c.Keys.size());
    SCOPED_TRACE(c.What);
    // Asked once, before the first frame, which is not bracketed: no answer
    // has come yet.
    EXPECT_EQ(Count(run.FirstFrame, kQuery), 1U);
    EXPECT_LT(run.FirstFrame.find(kQuery), run.FirstFrame.find("aaaa"));
    EXPECT_EQ(Count(run.FirstFrame, kBegin), 0U);
    // The answer is no key: the keys read are the typed ones, in order.
    EXPECT_EQ(run.Keys, c.Keys);
    const std::string last(1, static_cast<char>('b' + c.Keys.size() - 1));
    const std::size_t lastFrame = run.LaterFrames.rfind(last);
    ASSERT_NE(lastFrame, std::string::npos);
    if (c.Bracketed) {
      // Every frame after the answer is one update, begun before its first
      // byte and ended after its last.
      const std::size_t begin = run.LaterFrames.rfind(kBegin, lastFrame);
      ASSERT_NE(begin, std::string::npos);
      EXPECT_EQ(run.LaterFrames.find(kEnd, begin), run.LaterFrames.size() - kEnd.size())
          << "the update ends the frame";
      EXPECT_EQ(Count(run.LaterFrames, kBegin), Count(run.LaterFrames, kEnd));
    } else {
      EXPECT_EQ(Count(run.LaterFrames, "\x1b[?2026"), 0U) << "nothing where it is not known";
    }
    EXPECT_EQ(Count(run.LaterFrames, kQuery), 0U) << "asked only once";
  }
}

// A description that has Sync says it all: the terminal is not asked, and
// every frame, the first too, is bracketed with the description's codes.
TEST(CursesTakeOver, ADescriptionWithSyncIsNotAsked) {
  const std::string directory = ::testing::TempDir() + "terminfo-sync";
  const std::string source = directory + ".src";
  std::FILE* file = std::fopen(source.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("xterm-sync|xterm with synchronised updates,\n"
             "\tSync=\\E[?2026%?%p1%{1}%-%tl%eh%;,\n\tuse=xterm-256color,\n",
             file);
  std::fclose(file);
  const std::string compile = "tic -x -o '" + directory + "' '" + source + "' 2>/dev/null";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "no tic to compile a description";
  ::setenv("TERMINFO", directory.c_str(), 1);
  const TakeOverRun run = TakeOverAndAnswer("x", 1, "xterm-sync");
  ::unsetenv("TERMINFO");
  EXPECT_EQ(Count(run.FirstFrame, kQuery), 0U);
  EXPECT_TRUE(run.FirstFrame.ends_with(kEnd));
  EXPECT_EQ(Count(run.FirstFrame, kBegin), 1U);
  EXPECT_TRUE(run.LaterFrames.starts_with(kBegin));
  EXPECT_TRUE(run.LaterFrames.ends_with(kEnd));
  EXPECT_EQ(run.Keys, std::vector<std::uint8_t>{'x'});
}

}  // namespace
}  // namespace bw
