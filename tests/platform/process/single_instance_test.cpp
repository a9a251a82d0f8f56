#include "platform/process/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

using namespace std::chrono_literals;
using Role = platform::SingleInstance::Role;

constexpr uid_t kNobody = 65534;

// A name of its own for every test, so that tests running side by side never meet.
std::string UniqueName(const char* test) {
  return std::string("zz-test-instance-") + test + "-" + std::to_string(getpid());
}

// A socket bound to the abstract name `name`, listening; -1 on failure.
int BindAbstract(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return -1;
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(descriptor, 4) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

int ConnectAbstract(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor >= 0 && connect(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

TEST(SingleInstance, ALaterStartFindsTheFirstAndAsksItToRaiseItsWindow) {
  std::string name = UniqueName("raise");
  std::atomic<int> raised{0};
  {
    platform::SingleInstance first(name);
    ASSERT_EQ(first.GetRole(), Role::First);
    ASSERT_TRUE(first.IsListening());
    EXPECT_FALSE(first.RequestRaise()) << "only a later start asks";

    // A request before the main window exists is kept for it.
    platform::SingleInstance early(name);
    ASSERT_EQ(early.GetRole(), Role::Second);
    EXPECT_FALSE(early.IsListening());
    EXPECT_TRUE(early.RequestRaise());
    first.SetRaiseHandler([&] { ++raised; });
    EXPECT_EQ(raised.load(), 1) << "handed over when the handler came";

    // The first confirms only after its handler ran.
    platform::SingleInstance later(name);
    ASSERT_EQ(later.GetRole(), Role::Second);
    EXPECT_TRUE(later.RequestRaise());
    EXPECT_EQ(raised.load(), 2);

    first.SetRaiseHandler({});
    EXPECT_TRUE(later.RequestRaise());
    EXPECT_EQ(raised.load(), 2) << "no handler, no call";
  }
  // The name goes with its holder: the next start is the first again.
  platform::SingleInstance next(name);
  EXPECT_EQ(next.GetRole(), Role::First);
  EXPECT_TRUE(next.IsListening());
}

TEST(SingleInstance, AHolderThatDoesNotAnswerLetsTheStartRunAlone) {
  std::string name = UniqueName("silent");
  int silent = BindAbstract(platform::SingleInstanceSocketName(name, geteuid()));
  ASSERT_GE(silent, 0);
  platform::SingleInstance start(name, 200ms);
  EXPECT_EQ(start.GetRole(), Role::First);
  EXPECT_FALSE(start.IsListening());
  close(silent);
}

// Runs `body` in a child process under the unprivileged user; returns its exit status.
template <typename Body>
pid_t AsNobody(Body body) {
  pid_t child = fork();
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(90);
    _exit(body());
  }
  return child;
}

TEST(SingleInstance, AnotherUsersCallsAndSocketsAreNeverTakenForOurs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a second user";
  std::string name = UniqueName("stranger");
  std::string socketName = platform::SingleInstanceSocketName(name, geteuid());

  // Another user calls our socket and asks for the window: not acted on.
  {
    platform::SingleInstance first(name);
    ASSERT_TRUE(first.IsListening());
    std::atomic<int> raised{0};
    first.SetRaiseHandler([&] { ++raised; });
    pid_t caller = AsNobody([&] {
      int connection = ConnectAbstract(socketName);
      if (connection < 0) return 1;
      send(connection, "raise\n", 6, MSG_NOSIGNAL);
      char answer[16];
      ssize_t got = recv(connection, answer, sizeof answer, 0);
      return got <= 0 ? 0 : 2;  // closed without a word
    });
    int status = 0;
    ASSERT_EQ(waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Calls are served in order: once ours is confirmed, the stranger's was handled before.
    platform::SingleInstance ours(name);
    ASSERT_EQ(ours.GetRole(), Role::Second);
    EXPECT_TRUE(ours.RequestRaise());
    EXPECT_EQ(raised.load(), 1);
  }

  // Another user holds our name and answers like a first instance: not ours, so this start
  // runs alone and asks nothing of it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t squatter = AsNobody([&] {
    int listener = BindAbstract(socketName);
    if (listener < 0) return 1;
    if (write(ready[1], "x", 1) != 1) return 2;
    for (;;) {
      int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) continue;
      send(connection, "zudiroroz\n", 10, MSG_NOSIGNAL);
      char request[16];
      if (recv(connection, request, sizeof request, 0) > 0) send(connection, "ok\n", 3, 0);
      close(connection);
    }
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  platform::SingleInstance start(name, 500ms);
  EXPECT_EQ(start.GetRole(), Role::First);
  EXPECT_FALSE(start.IsListening());
  EXPECT_FALSE(start.RequestRaise());
  kill(squatter, SIGKILL);
  waitpid(squatter, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
