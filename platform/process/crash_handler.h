#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What happens when the program crashes. A fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) on any thread ends in one handler, `CrashFilter`. std::terminate ends in SIGABRT
// (an exception that leaves a thread's function, a noexcept violation), so it takes the same
// path; so does an allocation that fails, after the "WithoutMem" box. The handler:
//   1. posts the named semaphore of the crash (the out-of-memory one after a failed
//      allocation), which an outside watcher may wait on;
//   2. forks a child that writes "Kestdump<n>.dmp" (n counts from 0 in every process) into the
//      dump folder: an ELF core file that `gdb PROGRAM DUMP -batch -ex bt` opens with the
//      crashing thread's stack (core_file.h); the file is the user's only (mode 0600);
//   3. waits at most 10 s for the child, then ends it;
//   4. ends the process with the signal's default action.
//
// In the handler only async-signal-safe calls run: everything it needs (the dump folder, the
// semaphores, the out-of-memory text) is prepared by InstallCrashHandler, and the handler
// itself only posts, forks (_Fork, which runs no fork handlers and so takes no allocator lock),
// waits with a bounded sleep and re-raises. The child writes the dump without using the heap.
// A second thread that crashes meanwhile waits for the first to end the process.

namespace platform {

// The names of the semaphores (POSIX named semaphores, "/" + name) that a crash posts.
inline constexpr std::string_view kCrashEventName =
    "Kest_Crash_{FC1A0E29-3523-4152-B110-3340363E5DB7}";
inline constexpr std::string_view kMemoryCrashEventName =
    "Kest_Memory_Crash_{c3d61a40-a3e6-402b-b373-fd90d30893c8}";

// The code of a crash from a failed allocation (`OutOfMemoryException`).
inline constexpr uint32_t kOutOfMemoryCode = 0xE0000001;

// How long a crash waits for its dump to be written.
inline constexpr int kDumpWaitMilliseconds = 10000;

// Shows the out-of-memory message and returns when the user has closed it (the program passes
// one that calls ui::ShowPlainMessageBox). It runs on the thread whose allocation failed, in
// the program's normal state, not in a signal handler; it may allocate: an allocation that
// fails inside it skips the box.
using OutOfMemoryBox = void (*)(const char* title, const char* text);

struct CrashHandlerSettings {
  // Where dumps go, created (private to the user) when missing. Empty: UserStateDirectory().
  std::string dumpFolder;
  // The out-of-memory box: the product's name as its title and the translated "WithoutMem".
  // Without `showOutOfMemoryBox` no box is shown.
  std::string outOfMemoryTitle;
  std::string outOfMemoryText;
  OutOfMemoryBox showOutOfMemoryBox = nullptr;
  // Other names let tests run side by side without posting the program's semaphores.
  std::string crashEventName{kCrashEventName};
  std::string memoryCrashEventName{kMemoryCrashEventName};
};

// Installs the crash path for the whole process, once, at start-up before any other thread is
// started (the alternate signal stack that lets a stack overflow be reported is the calling
// thread's). Opens (creating when missing) both semaphores, creates the dump folder and copies
// the texts; a part that cannot be prepared is left out (no semaphore, no dump), the rest still
// works. A later call only replaces the texts and the box. False when the signal handlers
// could not be installed.
bool InstallCrashHandler(const CrashHandlerSettings& settings);

// The name of the environment variable that makes RunTestCrashTrigger crash the program.
inline constexpr const char* kTestCrashVariable = "ZUDIROROZ_TEST_CRASH";

// For tests of the installed crash path: when ZUDIROROZ_TEST_CRASH is set, crashes the way it
// names and does not return: "segv" (a write through a null pointer), "bus" (a read past the
// end of a mapped file), "ill" (an illegal instruction), "fpe" (an integer division by zero),
// "abort", "terminate" (an exception leaving a second thread's function) or "oom" (an
// allocation that cannot be satisfied). Returns at once when the variable is unset or names
// nothing known. Start-up calls it right after InstallCrashHandler.
void RunTestCrashTrigger();

// Called by the program's global operator new when malloc fails and no new-handler helps: shows
// the out-of-memory box and takes the crash path with kOutOfMemoryCode. Returns only when the
// crash handler is not installed (operator new then throws std::bad_alloc).
void OnOutOfMemory();

}  // namespace platform
