#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include <string>

namespace bw {
namespace {

TEST(TerminalSignals, TerminationIsNotedAndHandlersGoBack) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);

  TerminalSignals signals;
  InstallTerminalSignals(signals, CrashRestore{});
  EXPECT_EQ(PendingTermination(), 0);
  std::raise(SIGHUP);  // would end the test binary without our handler
  EXPECT_EQ(PendingTermination(), SIGHUP);
  std::raise(SIGTERM);
  EXPECT_EQ(PendingTermination(), SIGTERM);
  RemoveTerminalSignals(signals);

  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  RemoveTerminalSignals(signals);  // twice is harmless
}

// A crash writes the prepared bytes to the terminal and still ends the
// process by the signal, so the shell reports it as it would have.
TEST(TerminalSignals, CrashWritesTheRestoreBytesAndDiesOfTheSignal) {
  // Ctrl+\ (SIGQUIT) and the signals whose default is to end the process
  // silently count as crashes too: none may leave the terminal in full-screen mode.
  for (const int crash : {SIGSEGV, SIGABRT, SIGFPE, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU}) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      TerminalSignals signals;
      CrashRestore restore;
      restore.Fd = pipeFds[1];
      restore.Bytes = "early";
      InstallTerminalSignals(signals, restore);
      restore.Bytes = "\x1b[m\x1b[?25h\x1b[?1049l";
      UpdateCrashRestore(restore);
      std::raise(crash);
      _exit(0);  // not reached
    }
    close(pipeFds[1]);
    std::string written;
    char buffer[64];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
      written.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(written, "\x1b[m\x1b[?25h\x1b[?1049l") << crash;
    ASSERT_TRUE(WIFSIGNALED(status)) << crash;
    EXPECT_EQ(WTERMSIG(status), crash);
  }
}

// A write over the file size limit or into a closed pipe must fail with an
// error the program can report, never end it without a word.
TEST(TerminalSignals, WritesOverTheSizeLimitOrIntoAClosedPipeFailInstead) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IgnoreWriteSignals();
    TerminalSignals signals;
    InstallTerminalSignals(signals, CrashRestore{});
    int pipeFds[2];
    if (pipe(pipeFds) != 0) _exit(10);
    close(pipeFds[0]);
    if (write(pipeFds[1], "x", 1) != -1 || errno != EPIPE) _exit(11);
    char name[] = "/tmp/bw-fsize-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) _exit(12);
    unlink(name);
    const rlimit limit{1, 1};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(13);
    if (write(fd, "xy", 2) != 1 || write(fd, "y", 1) != -1 || errno != EFBIG) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace bw
