#pragma once

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Every save is committed by a rename; killing a writer just before the
// n-th rename and just after it covers every state the disk can be left in.
enum class KillMoment { kBeforeRename, kAfterRename };

inline bool IsRename(unsigned long long number) {
  if (number == SYS_renameat) return true;
#ifdef SYS_rename
  if (number == SYS_rename) return true;
#endif
#ifdef SYS_renameat2
  if (number == SYS_renameat2) return true;
#endif
  return false;
}

constexpr int kCannotTrace = 77;

// Whether this process may trace its children (a container may forbid it).
inline bool TracingAllowed() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : kCannotTrace);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Kills the traced process `child` and reaps it and each of its threads.
inline void KillAndReap(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(-1, &status, __WALL) > 0) {
  }
}

// Runs `body` in a child process this one traces, and kills the child with
// SIGKILL at its `nth` rename (counted from 1), made by any of its threads
// (a save may go to the disk on a thread of its own). True when it was
// killed there, false when the body finished with fewer renames. Like
// strace's fault injection, but without needing strace.
inline bool RunKilledAtRename(const std::function<void()>& body, int nth, KillMoment moment) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kCannotTrace);
    ::raise(SIGSTOP);
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
  int renames = 0;
  pid_t killAtReturnOf = 0;  // the thread whose rename is to end before the kill
  pid_t stopped = child;
  int signalToPass = 0;
  for (;;) {
    if (stopped) ::ptrace(PTRACE_SYSCALL, stopped, nullptr, signalToPass);
    signalToPass = 0;
    stopped = ::waitpid(-1, &status, __WALL);
    if (stopped < 0) return false;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      if (stopped == child) return false;
      stopped = 0;  // one of its threads ended: nothing to resume
      continue;
    }
    if (!WIFSTOPPED(status)) continue;
    const int stop = WSTOPSIG(status);
    if (stop != (SIGTRAP | 0x80)) {
      // The traps after an exec or a new thread, and a new thread's first
      // stop, are ours; any other signal is the child's.
      if (stop != SIGTRAP && stop != SIGSTOP) signalToPass = stop;
      continue;
    }
    __ptrace_syscall_info info{};
    ::ptrace(PTRACE_GET_SYSCALL_INFO, stopped, sizeof info, &info);
    bool killNow = false;
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY && IsRename(info.entry.nr) && ++renames == nth) {
      killNow = moment == KillMoment::kBeforeRename;
      if (!killNow) killAtReturnOf = stopped;
    } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && stopped == killAtReturnOf) {
      killNow = true;
    }
    if (killNow) {
      KillAndReap(child);
      return true;
    }
  }
}
