/*
 * Runs the test server script under python3 as a child process connected by two pipes. The
 * constructor reads the port from the first line of the child's output. The destructor closes the
 * child's standard input and waits for it to exit. Address builds loopback URLs on that port.
 * UnusedAddress binds a socket to a system-chosen loopback port, reads the port back and closes
 * the socket. The port stays 0, and IsRunning false, when pipe, fork or the server start fails.
 */
#include "http_test_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

HttpTestServer::HttpTestServer() {
  int toServer[2];
  int fromServer[2];
  // On failure pid stays -1 and port stays 0, so the destructor has nothing to close or wait for.
  if (pipe(toServer) != 0) return;
  if (pipe(fromServer) != 0) {
    close(toServer[0]);
    close(toServer[1]);
    return;
  }
  pid = fork();
  if (pid == 0) {
    // In the child, all four original ends are closed after dup2; if the child kept its own write
    // end of toServer, it would never see end-of-file when the parent closes input.
    dup2(toServer[0], STDIN_FILENO);
    dup2(fromServer[1], STDOUT_FILENO);
    close(toServer[0]);
    close(toServer[1]);
    close(fromServer[0]);
    close(fromServer[1]);
    execlp("python3", "python3", ZZ_HTTP_TEST_SERVER, folder.Root().c_str(),
           static_cast<char*>(nullptr));
    // Reached only when execlp fails; _exit leaves the parent's exit handlers and buffers alone in
    // the child.
    _exit(127);
  }
  close(toServer[0]);
  // The parent must drop the write end of fromServer, or the read loop below would never see
  // end-of-file if the child died silently.
  close(fromServer[1]);
  // Kept even when fork failed, so that the destructor still closes it.
  input = toServer[1];
  if (pid < 0) {
    close(fromServer[0]);
    return;
  }
  // The first line is the port; an empty read means the server did not start.
  std::string line;
  char c = 0;
  while (read(fromServer[0], &c, 1) == 1 && c != '\n') line += c;
  close(fromServer[0]);
  // An empty line gives atoi 0, which IsRunning reads as not started; "8123" gives port 8123.
  port = std::atoi(line.c_str());
}

HttpTestServer::~HttpTestServer() {
  if (input >= 0) close(input);
  // Blocks until the server, having seen its input closed, exits.
  if (pid > 0) waitpid(pid, nullptr, 0);
}

std::string HttpTestServer::Address(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

std::string UnusedAddress(std::string_view path) {
  // A port the system just handed out and took back: nothing listens there.
  int socketHandle = socket(AF_INET, SOCK_STREAM, 0);
  // sin_port is left 0, so bind picks any free port.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (socketHandle >= 0 && bind(socketHandle, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (socketHandle >= 0) close(socketHandle);
  // If socket or bind failed, the URL carries port 0.
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}
