#pragma once

#include <string>
#include <string_view>

#include "tests/engine/temp_tree.h"

// A small HTTP server on 127.0.0.1 for one test (fixtures/http_test_server.py on python3): it
// serves the files written with Write under /files/, and /slow, /big, /redirect/NAME,
// /redirect-file and /status/CODE (see the script). It stops when the object goes.
class HttpTestServer {
 public:
  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // False when python3 or the script could not be started.
  bool IsRunning() const { return port > 0; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Address(std::string_view path) const;
  // Writes a file served as /files/<name>.
  void Write(std::string_view name, std::string_view content) const { folder.Write(name, content); }

 private:
  TempTree folder;
  int pid = -1;
  int input = -1;  // the server's standard input: closing it stops the server
  int port = 0;
};

// "http://127.0.0.1:<port>/..." of a port where nothing listens.
std::string UnusedAddress(std::string_view path);
