#pragma once
// The real program run in a pseudo-terminal of 80x25, in a game directory,
// for the benchmarks that measure it as a process: its memory as the kernel
// counts it (/proc/PID/status) and the processor time it has used.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pty_drain.h"
#include "terminal/cell.h"

namespace bench {

// What the kernel counts of a process's memory, in KiB: resident now, and
// the most it has been resident since its program started (the count begins
// afresh at exec, so nothing of the benchmark that forked it is in it).
struct ProcessMemory {
  long ResidentKib = 0;
  long PeakKib = 0;
};

// False when /proc cannot tell (no such process, no /proc).
inline bool ReadProcessMemory(pid_t pid, ProcessMemory& memory) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  if (!status) return false;
  memory = {};
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    long kib = 0;
    fields >> name >> kib;
    if (name == "VmRSS:") memory.ResidentKib = kib;
    if (name == "VmHWM:") memory.PeakKib = kib;
  }
  return memory.ResidentKib > 0 && memory.PeakKib > 0;
}

// The processor time (user and system) a process has used, in clock ticks;
// -1 when /proc cannot tell.
inline long ProcessorTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1;
  // The command's name in parentheses may hold spaces: count after it.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

class PtyProgram {
public:
  // Starts the program in `directory` with `args` (after the program's name).
  PtyProgram(const std::filesystem::path& directory, const std::vector<std::string>& args) {
    winsize size{};
    size.ws_row = bw::kScreenRows;
    size.ws_col = bw::kScreenColumns;
    Pid = ::forkpty(&Master, nullptr, nullptr, &size);
    if (Pid < 0) throw std::runtime_error("forkpty failed");
    if (Pid == 0) {
      if (::chdir(directory.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      std::vector<char*> argv{const_cast<char*>("brindlewortheram")};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(BW_BINARY, argv.data());
      ::_exit(127);
    }
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;
  ~PtyProgram() {
    if (Pid > 0) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, nullptr, 0);
    }
    if (Master >= 0) ::close(Master);
  }

  void Type(std::string_view bytes) const {
    if (::write(Master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write to the pseudo-terminal");
    }
  }
  // Reads what the program sends until it is quiet for `quietMs`; the bytes.
  std::string Drain(int quietMs) const {
    std::string text;
    DrainUntilQuiet(Master, quietMs, &text);
    return text;
  }
  // Waits until the program uses no processor time for `quietMs` (drawing
  // what it sends meanwhile into `sent`); false when it still works after
  // `limit`.
  bool WaitUntilIdle(int quietMs, std::chrono::seconds limit, std::string& sent) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    long ticks = ProcessorTicks(Pid);
    while (std::chrono::steady_clock::now() < end) {
      sent += Drain(quietMs);
      const long now = ProcessorTicks(Pid);
      if (now < 0) return false;
      if (now == ticks) return true;
      ticks = now;
    }
    return false;
  }
  bool Memory(ProcessMemory& memory) const { return ReadProcessMemory(Pid, memory); }
  // Waits for the program's end: its exit code (128 + the signal that ended it).
  int Wait() {
    int status = 0;
    if (::waitpid(Pid, &status, 0) != Pid) return -1;
    Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

private:
  pid_t Pid = -1;
  int Master = -1;
};

}  // namespace bench
