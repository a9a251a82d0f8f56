#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Downloading a small file from the web into memory.

namespace platform {

struct DownloadLimits {
  int64_t connectTimeoutMs = 10000;
  // The whole transfer, redirects included.
  int64_t totalTimeoutMs = 30000;
  // A larger answer is no file the program asked for.
  size_t maxBytes = 64 * 1024;
};

enum class DownloadStatus {
  Done,
  Refused,    // not an http:// or https:// address
  Failed,     // no connection, a time-out, an HTTP error status, a broken transfer
  TooLarge,   // the answer passed DownloadLimits::maxBytes
  Cancelled,  // the cancel flag was set
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::Failed;
  std::string body;  // the whole answer when Done, else empty
};

// Fetches `address` with GET. Only http and https are spoken, also when the server redirects
// (at most 5 times). An HTTP status of 400 or more is a failure. `cancel`, when given, is read
// at least every 100 ms: once it is true the transfer stops and Cancelled comes back. Blocks
// until done: call it on a worker thread. Any thread.
DownloadResult DownloadToMemory(std::string_view address, const DownloadLimits& limits,
                                const std::atomic<bool>* cancel = nullptr);

}  // namespace platform
