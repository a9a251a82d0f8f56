#include "platform/process/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// The conversation: the first instance greets every caller of its own user; a caller that
// wants the window raised says so and gets a confirmation. Anything else is ignored.
constexpr std::string_view kGreeting = "zudiroroz\n";
constexpr std::string_view kRaiseRequest = "raise\n";
constexpr std::string_view kConfirmation = "ok\n";
constexpr int kBacklog = 8;
constexpr int kClaimAttempts = 3;

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// Abstract: the name starts with a NUL and is not a file.
bool MakeAddress(const std::string& name, SocketAddress& out) {
  if (name.empty() || name.size() + 1 > sizeof out.address.sun_path) return false;
  out.address.sun_family = AF_UNIX;
  out.address.sun_path[0] = '\0';
  std::memcpy(out.address.sun_path + 1, name.data(), name.size());
  out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return true;
}

const sockaddr* AsSocketAddress(const SocketAddress& address) {
  return reinterpret_cast<const sockaddr*>(&address.address);
}

bool PeerIsThisUser(const UniqueDescriptor& connection) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  return getsockopt(connection.Get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
         length == sizeof credentials && credentials.uid == geteuid();
}

bool SendAll(const UniqueDescriptor& connection, std::string_view text) {
  while (!text.empty()) {
    ssize_t sent = send(connection.Get(), text.data(), text.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    text.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// One line (up to and with '\n', at most a few bytes) within `timeout`; empty when none came.
std::string ReceiveLine(const UniqueDescriptor& connection, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  while (line.size() < 32 && (line.empty() || line.back() != '\n')) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd wait{connection.Get(), POLLIN, 0};
    int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    char buffer[32];
    ssize_t got = recv(connection.Get(), buffer, sizeof buffer - line.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return {};
    line.append(buffer, static_cast<size_t>(got));
  }
  return line;
}

enum class Reach { Answered, Refused, Silent, Stranger };

// Calls the instance at `address`; on Answered, `connection` is open and greeted.
Reach Call(const SocketAddress& address, std::chrono::milliseconds timeout,
           UniqueDescriptor& connection) {
  UniqueDescriptor call(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!call) return Reach::Refused;
  if (connect(call.Get(), AsSocketAddress(address), address.length) != 0) {
    // A full backlog: somebody holds the name and does not take calls.
    return errno == EAGAIN ? Reach::Silent : Reach::Refused;
  }
  // The listener's credentials are those it had when it started listening.
  if (!PeerIsThisUser(call)) return Reach::Stranger;
  if (ReceiveLine(call, timeout) != kGreeting) return Reach::Silent;
  connection = std::move(call);
  return Reach::Answered;
}

}  // namespace

std::string SingleInstanceSocketName(std::string_view name, uint32_t uid) {
  return std::string(name) + "." + std::to_string(uid);
}

SingleInstance::SingleInstance(std::string_view name, std::chrono::milliseconds answerTimeout)
    : socketName(SingleInstanceSocketName(name, geteuid())), answerTimeout(answerTimeout) {
  SocketAddress address;
  if (!MakeAddress(socketName, address)) return;
  // A first instance that is just ending may refuse the call and free the name a moment
  // later: then the name is tried again.
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    UniqueDescriptor socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socketFd) return;
    if (bind(socketFd.Get(), AsSocketAddress(address), address.length) == 0 &&
        listen(socketFd.Get(), kBacklog) == 0) {
      int wake[2];
      if (pipe2(wake, O_CLOEXEC) != 0) return;
      listener = std::move(socketFd);
      wakeRead.Reset(wake[0]);
      wakeWrite.Reset(wake[1]);
      listenerThread = std::thread([this] { Listen(); });
      return;
    }
    if (errno != EADDRINUSE) return;
    UniqueDescriptor connection;
    Reach reach = Call(address, answerTimeout, connection);
    if (reach == Reach::Answered) {
      role = Role::Second;
      return;
    }
    if (reach != Reach::Refused) return;  // silent or not ours: run alone
  }
}

SingleInstance::~SingleInstance() {
  if (listenerThread.joinable()) {
    char stop = 1;
    while (write(wakeWrite.Get(), &stop, 1) < 0 && errno == EINTR) {
    }
    listenerThread.join();
  }
}

void SingleInstance::SetRaiseHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> guard(handlerLock);
  raiseHandler = std::move(handler);
  if (raiseHandler && raisePending) {
    raisePending = false;
    raiseHandler();
  }
}

bool SingleInstance::RequestRaise() {
  SocketAddress address;
  UniqueDescriptor connection;
  if (role != Role::Second || !MakeAddress(socketName, address) ||
      Call(address, answerTimeout, connection) != Reach::Answered) {
    return false;
  }
  return SendAll(connection, kRaiseRequest) &&
         ReceiveLine(connection, answerTimeout) == kConfirmation;
}

// Ends when the wake pipe gets a byte. Calls are served one at a time, each for at most the
// answer time-out, so a caller that says nothing cannot stop the others for long.
void SingleInstance::Listen() {
  pollfd waits[2] = {{listener.Get(), POLLIN, 0}, {wakeRead.Get(), POLLIN, 0}};
  for (;;) {
    int ready = poll(waits, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || waits[1].revents != 0) return;
    if (waits[0].revents & POLLIN) {
      UniqueDescriptor connection(
          accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (connection) Serve(connection);
    }
  }
}

void SingleInstance::Serve(const UniqueDescriptor& connection) {
  if (!PeerIsThisUser(connection)) return;  // never act for another user
  if (!SendAll(connection, kGreeting)) return;
  if (ReceiveLine(connection, answerTimeout) != kRaiseRequest) return;  // a probe, or garbage
  {
    std::lock_guard<std::mutex> guard(handlerLock);
    if (raiseHandler)
      raiseHandler();
    else
      raisePending = true;
  }
  SendAll(connection, kConfirmation);
}

}  // namespace platform
