#include "platform/process/crash_handler.h"

#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/engine/temp_tree.h"

// Every crash happens in a forked child, which installs the handler and crashes; the test
// looks at what it left: how it ended, the dump (with gdb, as a developer would), the
// semaphores and the out-of-memory box.

namespace {

namespace fs = std::filesystem;

std::string TestProgram() {
  return fs::read_symlink("/proc/self/exe").string();
}

bool HaveGdb() {
  return std::system("command -v gdb >/dev/null 2>&1") == 0;
}

// gdb's backtrace of `dump` against this test program.
std::string Backtrace(const std::string& dump, const TempTree& tree) {
  std::string output = tree.Path("gdb.txt");
  std::string command = "gdb -nx -batch -ex bt '" + TestProgram() + "' '" + dump + "' >'" + output +
                        "' 2>&1 </dev/null";
  if (std::system(command.c_str()) != 0) return "(gdb failed)\n" + ReadBytes(output);
  return ReadBytes(output);
}

// The box of the out-of-memory path, recorded instead of shown. The path is set before the
// child is forked, so recording needs nothing but a write.
char boxRecordPath[4096];
void RecordBox(const char* title, const char* text) {
  int descriptor = open(boxRecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) return;
  std::string record = std::string(title) + "|" + text;
  (void)!write(descriptor, record.data(), record.size());
  close(descriptor);
}

// A watcher's pair of semaphores, unique to one test.
class Semaphores {
 public:
  explicit Semaphores(const std::string& tag)
      : crashName("zz-test-crash-" + tag + "-" + std::to_string(getpid())),
        memoryName("zz-test-memory-" + tag + "-" + std::to_string(getpid())) {
    crash = sem_open(("/" + crashName).c_str(), O_CREAT, 0600, 0);
    memory = sem_open(("/" + memoryName).c_str(), O_CREAT, 0600, 0);
  }
  ~Semaphores() {
    sem_unlink(("/" + crashName).c_str());
    sem_unlink(("/" + memoryName).c_str());
  }
  Semaphores(const Semaphores&) = delete;
  Semaphores& operator=(const Semaphores&) = delete;

  static int Posts(sem_t* semaphore) {
    int posts = 0;
    while (semaphore != SEM_FAILED && sem_trywait(semaphore) == 0) ++posts;
    return posts;
  }

  std::string crashName;
  std::string memoryName;
  sem_t* crash = SEM_FAILED;
  sem_t* memory = SEM_FAILED;
};

// Runs `crash` in a child that installs the crash handler with `settings` first; returns the
// child's wait status, or -1 when it had to be killed (a hang: the watchdog fails the test).
int RunCrashingChild(const platform::CrashHandlerSettings& settings,
                     const std::function<void()>& beforeInstall,
                     const std::function<void()>& crash) {
  pid_t child = fork();
  if (child == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the system's own core file is not wanted here
    if (beforeInstall) beforeInstall();
    if (!platform::InstallCrashHandler(settings)) _exit(90);
    crash();
    _exit(91);  // survived the crash
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void ExpectPrivateCoreFile(const std::string& path) {
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0) << "no dump at " << path;
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "only the user may read a dump";
  std::string head = ReadBytes(path).substr(0, sizeof(Elf64_Ehdr));
  ASSERT_EQ(head.size(), sizeof(Elf64_Ehdr));
  Elf64_Ehdr elf;
  std::memcpy(&elf, head.data(), sizeof elf);
  EXPECT_EQ(std::memcmp(elf.e_ident, ELFMAG, SELFMAG), 0);
  EXPECT_EQ(elf.e_type, ET_CORE);
}

struct CrashCase {
  const char* trigger;
  int signal;
  const char* signalName;  // as gdb names it
  const char* frame;       // a function gdb must show on the crashing thread's stack
  bool outOfMemory;
};

class CrashTrigger : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashTrigger, LeavesADumpGdbReadsAndPostsTheSemaphore) {
  if (!HaveGdb()) GTEST_SKIP() << "gdb is not installed (scripts/install-deps installs it)";
  const CrashCase& c = GetParam();
  TempTree tree;
  Semaphores watcher(c.trigger);
  ASSERT_NE(watcher.crash, SEM_FAILED);
  ASSERT_NE(watcher.memory, SEM_FAILED);
  std::snprintf(boxRecordPath, sizeof boxRecordPath, "%s", tree.Path("box").c_str());

  platform::CrashHandlerSettings settings;
  settings.dumpFolder = tree.Path("state/zudiroroz");
  settings.outOfMemoryTitle = "Zudiroroz";
  settings.outOfMemoryText = "Out of memory.";
  settings.showOutOfMemoryBox = RecordBox;
  settings.crashEventName = watcher.crashName;
  settings.memoryCrashEventName = watcher.memoryName;
  int status = RunCrashingChild(settings, nullptr, [&] {
    setenv(platform::kTestCrashVariable, c.trigger, 1);
    platform::RunTestCrashTrigger();
  });

  ASSERT_NE(status, -1) << "the crash path hung";
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended with " << status;
  EXPECT_EQ(WTERMSIG(status), c.signal) << "the signal's own default action ends the process";

  struct stat folder {};
  ASSERT_EQ(stat(settings.dumpFolder.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  std::string dump = settings.dumpFolder + "/Kestdump0.dmp";
  ExpectPrivateCoreFile(dump);
  std::string trace = Backtrace(dump, tree);
  EXPECT_NE(trace.find(std::string("Program terminated with signal ") + c.signalName),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(c.frame), std::string::npos) << trace;

  EXPECT_EQ(Semaphores::Posts(watcher.crash), c.outOfMemory ? 0 : 1);
  EXPECT_EQ(Semaphores::Posts(watcher.memory), c.outOfMemory ? 1 : 0);
  EXPECT_EQ(ReadBytes(tree.Path("box")), c.outOfMemory ? "Zudiroroz|Out of memory." : "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CrashTrigger,
    ::testing::Values(CrashCase{"segv", SIGSEGV, "SIGSEGV", "CrashBySegmentationFault", false},
                      CrashCase{"bus", SIGBUS, "SIGBUS", "CrashByBusError", false},
                      CrashCase{"ill", SIGILL, "SIGILL", "CrashByIllegalInstruction", false},
                      CrashCase{"fpe", SIGFPE, "SIGFPE", "CrashByDivisionByZero", false},
                      CrashCase{"abort", SIGABRT, "SIGABRT", "CrashByAbort", false},
                      CrashCase{"terminate", SIGABRT, "SIGABRT", "ThrowOutOfThread", false},
                      CrashCase{"oom", SIGABRT, "SIGABRT", "CrashByOutOfMemory", true}),
    [](const ::testing::TestParamInfo<CrashCase>& info) {
      return std::string(info.param.trigger);
    });

// What the handler needs is prepared when it is installed: the dump folder is the one the
// environment named then, whatever it says at the crash; an older dump of the same name is
// replaced by a new file only the user can read.
TEST(CrashHandler, TheDumpFolderIsFixedAtInstallAndAnOldDumpIsReplaced) {
  TempTree tree;
  std::string old = tree.Write("at-start/zudiroroz/Kestdump0.dmp", "an older dump");
  chmod(old.c_str(), 0644);
  Semaphores watcher("install");
  platform::CrashHandlerSettings settings;  // dumps where XDG_STATE_HOME says
  settings.crashEventName = watcher.crashName;
  settings.memoryCrashEventName = watcher.memoryName;
  int status = RunCrashingChild(
      settings, [&] { setenv("XDG_STATE_HOME", tree.Path("at-start").c_str(), 1); },
      [&] {
        setenv("XDG_STATE_HOME", tree.Path("later").c_str(), 1);
        setenv(platform::kTestCrashVariable, "segv", 1);
        platform::RunTestCrashTrigger();
      });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  ExpectPrivateCoreFile(old);
  EXPECT_FALSE(fs::exists(tree.Path("later")));
  EXPECT_EQ(Semaphores::Posts(watcher.crash), 1);
}

// glibc finds the double free with its arena locked and aborts: a crash path that allocated or
// ran the fork handlers would wait for that lock forever.
[[gnu::noinline]] void FreeTwiceWhileAnotherThreadRuns() {
  pthread_t other;
  pthread_create(
      &other, nullptr,
      [](void*) -> void* {
        pause();
        return nullptr;
      },
      nullptr);
  // Too large for the thread cache and the fast bins: freed under the arena's lock.
  void* volatile block = std::malloc(4096);
  void* volatile guard = std::malloc(64);  // keeps the block away from the top chunk
  std::free(block);
  std::free(block);
  std::free(guard);
}

TEST(CrashHandler, ACrashInsideTheAllocatorStillLeavesItsDump) {
  if (!HaveGdb()) GTEST_SKIP() << "gdb is not installed (scripts/install-deps installs it)";
  TempTree tree;
  Semaphores watcher("allocator");
  platform::CrashHandlerSettings settings;
  settings.dumpFolder = tree.Path("dumps");
  settings.crashEventName = watcher.crashName;
  settings.memoryCrashEventName = watcher.memoryName;
  int status = RunCrashingChild(settings, nullptr, FreeTwiceWhileAnotherThreadRuns);
  ASSERT_NE(status, -1) << "the crash path hung";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
  std::string dump = tree.Path("dumps/Kestdump0.dmp");
  ExpectPrivateCoreFile(dump);
  std::string trace = Backtrace(dump, tree);
  EXPECT_NE(trace.find("FreeTwiceWhileAnotherThreadRuns"), std::string::npos) << trace;
  EXPECT_EQ(Semaphores::Posts(watcher.crash), 1);
}

}  // namespace
