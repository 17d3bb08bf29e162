#include "terminal/console/console_control.h"

#include <windows.h>

#include <csignal>

namespace bw {
namespace {

// How long a close request holds the system off while the key loop saves;
// Windows ends the process after about five seconds in any case.
constexpr DWORD kSaveWaitMs = 10000;

// The handler runs on a thread of the system's and the crash filter wherever
// the fault was, so this is the one static the console side has.
struct ControlState {
  volatile LONG Termination = 0;
  HANDLE Requested = nullptr;  // signalled when Termination is set
  HANDLE Finished = nullptr;   // signalled when the program let go of the console
  volatile LONG CtrlC = 0;     // Ctrl+C presses that came as signals
  HANDLE CtrlCPressed = nullptr;
  ConsoleRestore Restore;
  volatile LONG Installed = 0;
  LPTOP_LEVEL_EXCEPTION_FILTER PreviousFilter = nullptr;
};
ControlState state;

void PutShellConsoleBack() {
  if (state.Restore.ShellBuffer != nullptr) {
    SetConsoleActiveScreenBuffer(state.Restore.ShellBuffer);
    PutColourTableBack(state.Restore.ShellBuffer, state.Restore.ShellColours);
  }
  if (state.Restore.Input != nullptr) SetConsoleMode(state.Restore.Input, state.Restore.InputMode);
}

BOOL WINAPI OnConsoleControl(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT:
      InterlockedIncrement(&state.CtrlC);
      SetEvent(state.CtrlCPressed);
      return TRUE;
    case CTRL_BREAK_EVENT:
      return TRUE;  // a key pressed by habit never ends the run
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      InterlockedExchange(&state.Termination,
                          type == CTRL_CLOSE_EVENT ? kConsoleClosed : kSystemShutdown);
      SetEvent(state.Requested);
      // Returning lets the system end the process: first the key loop saves.
      WaitForSingleObject(state.Finished, kSaveWaitMs);
      return TRUE;
    default:
      return FALSE;
  }
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  PutShellConsoleBack();
  return state.PreviousFilter != nullptr ? state.PreviousFilter(exception)
                                         : EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void OnAbort(int signal) {
  PutShellConsoleBack();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void InstallConsoleControl(const ConsoleRestore& restore) {
  if (state.Installed != 0) return;
  if (state.Requested == nullptr) state.Requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (state.Finished == nullptr) state.Finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (state.CtrlCPressed == nullptr)
    state.CtrlCPressed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ResetEvent(state.Requested);
  ResetEvent(state.Finished);
  state.Termination = 0;
  state.CtrlC = 0;
  state.Restore = restore;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  state.PreviousFilter = SetUnhandledExceptionFilter(OnCrash);
  std::signal(SIGABRT, OnAbort);
  state.Installed = 1;
}

void RemoveConsoleControl() {
  if (state.Installed == 0) return;
  std::signal(SIGABRT, SIG_DFL);
  SetUnhandledExceptionFilter(state.PreviousFilter);
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  state.Restore = ConsoleRestore{};
  state.Installed = 0;
  SetEvent(state.Finished);
}

int PendingConsoleTermination() { return static_cast<int>(state.Termination); }

void* ConsoleTerminationEvent() { return state.Requested; }

int TakeConsoleCtrlC() { return static_cast<int>(InterlockedExchange(&state.CtrlC, 0)); }

void* ConsoleCtrlCEvent() { return state.CtrlCPressed; }

}  // namespace bw
