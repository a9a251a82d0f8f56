#include "platform/process/crash_handler.h"

#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/fs/user_folders.h"
#include "platform/process/allocation.h"
#include "platform/process/core_file.h"

namespace platform {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr const char* kDumpFilePrefix = "Kestdump";
constexpr long kWaitStepNanoseconds = 10'000'000;

// Everything the signal handler touches is prepared by InstallCrashHandler and lives in static
// storage, so that a crash needs neither the heap nor a lock.
char dumpPathPrefix[PATH_MAX];  // the dump folder + "Kestdump"; empty: no dump
sem_t* crashEvent = SEM_FAILED;
sem_t* memoryCrashEvent = SEM_FAILED;
std::atomic<bool> installed{false};
std::atomic<int32_t> DumpCounter{0};
std::atomic<pid_t> crashingThread{0};     // the first thread that entered the handler
std::atomic<pid_t> outOfMemoryThread{0};  // the first thread whose allocation failed

// The out-of-memory box is shown outside the signal handler, in the failing thread's normal
// state; the lock only keeps a second InstallCrashHandler from changing the texts under it.
std::mutex boxLock;
char boxTitle[256];
char boxText[4096];
OutOfMemoryBox showBox = nullptr;

template <size_t size>
void CopyText(char (&to)[size], const std::string& from) {
  size_t length = std::min(from.size(), size - 1);
  std::memcpy(to, from.data(), length);
  to[length] = '\0';
}

sem_t* OpenEvent(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return SEM_FAILED;
  // The watcher may have created it already; then it is posted all the same.
  return sem_open(("/" + name).c_str(), O_CREAT, 0600, 0);
}

// --- In the signal handler: async-signal-safe calls only ---------------------------------------

// The signal's default action, now: the process ends as it would have without the handler.
[[noreturn]] void EndWithDefaultAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);  // pending while the handler blocks it
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  _exit(128 + signal);  // not reached
}

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// True when `child` ended within the limit; otherwise it is killed (the dump may then be cut
// short) and reaped.
bool WaitAtMost(pid_t child, int milliseconds) {
  int64_t deadline = MonotonicNanoseconds() + int64_t{milliseconds} * 1'000'000;
  for (;;) {
    int status = 0;
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return false;
    if (MonotonicNanoseconds() >= deadline) break;
    timespec step{0, kWaitStepNanoseconds};
    nanosleep(&step, nullptr);
  }
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return false;
}

// Appends the decimal `number` (not negative) to the text at `to`; returns the new end.
char* AppendNumber(char* to, int32_t number) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) *to++ = digits[--count];
  return to;
}

// Writes "Kestdump<n>.dmp" in a forked child, which holds a copy of this process's memory;
// waits for it at most kDumpWaitMilliseconds. True when the dump was written whole.
bool WriteCrashDump(int signal, const siginfo_t* info, const void* context) {
  if (dumpPathPrefix[0] == '\0') return false;
  char path[sizeof dumpPathPrefix + 16];
  size_t prefixLength = std::strlen(dumpPathPrefix);
  std::memcpy(path, dumpPathPrefix, prefixLength);
  char* end = AppendNumber(path + prefixLength, DumpCounter.fetch_add(1));
  std::memcpy(end, ".dmp", 5);

  CrashedThread crashed{signal, info, context, getpid(), getppid(), gettid()};
  // _Fork, not fork: fork runs the fork handlers, which take the allocator's locks, and the
  // crash may have happened while this thread held one.
  pid_t child = _Fork();
  if (child < 0) return false;
  if (child == 0) {
    // A fresh file, so that an older dump's readers and permissions carry nothing over.
    unlink(path);
    int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) _exit(2);
    bool written = WriteCoreFile(descriptor, crashed);
    if (close(descriptor) != 0) written = false;
    _exit(written ? 0 : 1);
  }
  return WaitAtMost(child, kDumpWaitMilliseconds);
}

void CrashFilter(int signal, siginfo_t* info, void* context) {
  pid_t self = gettid();
  pid_t first = 0;
  if (!crashingThread.compare_exchange_strong(first, self)) {
    if (first == self) EndWithDefaultAction(signal);  // the crash path itself failed
    // Another thread is writing its dump; it ends the process when done.
    for (;;) pause();
  }
  sem_t* event = outOfMemoryThread.load() == self ? memoryCrashEvent : crashEvent;
  if (event != SEM_FAILED) sem_post(event);
  WriteCrashDump(signal, info, context);
  EndWithDefaultAction(signal);
}

// --- Test crashes ------------------------------------------------------------------------------

[[gnu::noinline]] void CrashBySegmentationFault() {
  // An address the compiler cannot see is null, so that it keeps the write.
  volatile uintptr_t nowhere = 0;
  *reinterpret_cast<volatile int*>(nowhere) = 1;
}

[[gnu::noinline]] void CrashByBusError() {
  // Reading a shared mapping past the end of its (empty) file.
  int descriptor = memfd_create("zudiroroz-crash", MFD_CLOEXEC);
  void* page =
      descriptor < 0 ? MAP_FAILED : mmap(nullptr, 4096, PROT_READ, MAP_SHARED, descriptor, 0);
  if (page != MAP_FAILED) (void)*static_cast<volatile char*>(page);
  raise(SIGBUS);
}

[[gnu::noinline]] void CrashByIllegalInstruction() {
  __builtin_trap();
}

[[gnu::noinline]] void CrashByDivisionByZero() {
  // Both sides unknown: 1 / x alone compiles to a comparison, without a division.
  volatile int one = 1;
  volatile int zero = 0;
  volatile int quotient = one / zero;
  (void)quotient;
  raise(SIGFPE);
}

[[gnu::noinline]] void CrashByAbort() {
  std::abort();
}

[[gnu::noinline]] void ThrowOutOfThread() {
  throw std::runtime_error("a test crash: an exception nobody catches");
}

[[gnu::noinline]] void CrashByTerminate() {
  std::thread worker([] { ThrowOutOfThread(); });
  worker.join();
}

// Where the block would be kept: the compiler may drop an allocation nobody can see.
char* volatile outOfMemoryBlock = nullptr;

[[gnu::noinline]] void CrashByOutOfMemory() {
  // More than the address space holds: malloc refuses it at once, without touching memory.
  volatile size_t huge = size_t{1} << 52;
  outOfMemoryBlock = new char[huge];
}

}  // namespace

bool InstallCrashHandler(const CrashHandlerSettings& settings) {
  UseProgramAllocation();
  {
    std::lock_guard<std::mutex> guard(boxLock);
    CopyText(boxTitle, settings.outOfMemoryTitle);
    CopyText(boxText, settings.outOfMemoryText);
    showBox = settings.showOutOfMemoryBox;
  }
  if (installed.exchange(true)) return true;

  std::string folder = settings.dumpFolder.empty() ? UserStateDirectory() : settings.dumpFolder;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  std::string prefix = folder + kDumpFilePrefix;
  if (!folder.empty() && prefix.size() < sizeof dumpPathPrefix && CreatePrivateFolder(folder)) {
    CopyText(dumpPathPrefix, prefix);
  }
  crashEvent = OpenEvent(settings.crashEventName);
  memoryCrashEvent = OpenEvent(settings.memoryCrashEventName);

  // A stack overflow leaves no stack to handle its SIGSEGV on: the handler runs on a stack of
  // its own (this thread's; other threads overflowing end without a dump).
  long minimum = sysconf(_SC_SIGSTKSZ);
  size_t stackBytes = std::max<size_t>(64 * 1024, minimum > 0 ? static_cast<size_t>(minimum) : 0);
  void* stack =
      mmap(nullptr, stackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (stack != MAP_FAILED) {
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = stackBytes;
    sigaltstack(&alternate, nullptr);
  }

  struct sigaction action {};
  action.sa_sigaction = CrashFilter;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // While one fatal signal is handled the others wait: a fault inside the handler then ends
  // the process at once instead of entering it again.
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) sigaddset(&action.sa_mask, signal);
  bool all = true;
  for (int signal : kFatalSignals) all = sigaction(signal, &action, nullptr) == 0 && all;
  return all;
}

void OnOutOfMemory() {
  if (!installed.load()) return;
  pid_t none = 0;
  // Only the first failure shows the box: one inside the box itself, or on another thread
  // meanwhile, goes straight on to the crash.
  if (outOfMemoryThread.compare_exchange_strong(none, gettid())) {
    std::lock_guard<std::mutex> guard(boxLock);
    if (showBox) showBox(boxTitle, boxText);
  }
  std::abort();
}

void RunTestCrashTrigger() {
  const char* kind = std::getenv(kTestCrashVariable);
  if (!kind) return;
  struct Trigger {
    const char* name;
    void (*crash)();
  };
  static constexpr Trigger kTriggers[] = {
      {"segv", CrashBySegmentationFault},
      {"bus", CrashByBusError},
      {"ill", CrashByIllegalInstruction},
      {"fpe", CrashByDivisionByZero},
      {"abort", CrashByAbort},
      {"terminate", CrashByTerminate},
      {"oom", CrashByOutOfMemory},
  };
  for (const Trigger& trigger : kTriggers) {
    if (std::strcmp(kind, trigger.name) == 0) {
      trigger.crash();
      std::abort();  // a crash that did not happen still ends the run
    }
  }
}

}  // namespace platform
