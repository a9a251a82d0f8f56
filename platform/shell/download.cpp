/*
 * Fetches a web address into memory with libcurl. DownloadToMemory checks the address with
 * IsWebAddress and sets up one easy handle with protocol, redirect, time and size limits. It
 * drives that handle through a multi handle, which wakes every kCancelPollMs to read the cancel
 * flag. Received collects the body through Receive and marks an answer that passes maxBytes. The
 * final status comes from the cancel flag, that mark and libcurl's result code.
 */
#include "platform/shell/download.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/shell/open_document.h"
#include "product_version.h"

namespace platform {
namespace {

struct CurlEasyReleaser {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlMultiReleaser {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
using UniqueCurl = std::unique_ptr<CURL, CurlEasyReleaser>;
using UniqueCurlMulti = std::unique_ptr<CURLM, CurlMultiReleaser>;

// How often a running transfer looks at the cancel flag.
constexpr long kCancelPollMs = 100;
constexpr long kMaxRedirects = 5;

// The write target of one transfer; body never grows past maxBytes, because Receive only appends a
// chunk that fits.
struct Received {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* received = static_cast<Received*>(user);
  size_t bytes = size * count;
  // body.size() never exceeds maxBytes, so the difference never wraps: with maxBytes 65536 and
  // 65000 bytes held, a chunk of 1000 is over the 536 left and ends the transfer.
  if (bytes > received->maxBytes - received->body.size()) {
    received->tooLarge = true;
    return 0;  // anything but `bytes` ends the transfer
  }
  received->body.append(data, bytes);
  return bytes;
}

// curl_global_init is not safe to race with itself or with a first curl_easy_init.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

DownloadResult DownloadToMemory(std::string_view address, const DownloadLimits& limits,
                                const std::atomic<bool>* cancel) {
  DownloadResult result;
  if (!IsWebAddress(address)) {
    result.status = DownloadStatus::Refused;
    return result;
  }
  InitialiseCurlOnce();
  UniqueCurl easy(curl_easy_init());
  UniqueCurlMulti multi(curl_multi_init());
  // The status stays Failed, its default, when libcurl cannot make a handle.
  if (!easy || !multi) return result;

  std::string url(address);
  std::string userAgent = std::string("Zudiroroz/") + kProductVersion;
  Received received;
  received.maxBytes = limits.maxBytes;
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutMs));
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  // Time-outs by signal would reach other threads of the program.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
  if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return result;

  // The multi interface hands control back at least every kCancelPollMs, so a cancel is seen
  // promptly even while a server sends nothing.
  bool cancelled = false;
  int running = 1;
  while (running) {
    if (cancel && cancel->load()) {
      cancelled = true;
      break;
    }
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running && curl_multi_poll(multi.get(), nullptr, 0, kCancelPollMs, nullptr) != CURLM_OK) {
      break;
    }
  }
  // Stays CURLE_FAILED_INIT, and so the status Failed, when the loop ended before libcurl reported
  // this transfer done.
  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) code = message->data.result;
  }
  // The easy handle leaves the multi handle before the unique pointers clean both up.
  curl_multi_remove_handle(multi.get(), handle);

  if (cancelled) {
    result.status = DownloadStatus::Cancelled;
  } else if (received.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.status = DownloadStatus::TooLarge;
  } else if (code == CURLE_OK && !running) {
    result.status = DownloadStatus::Done;
    result.body = std::move(received.body);
  }
  return result;
}

}  // namespace platform
