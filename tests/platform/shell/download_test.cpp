/*
 * Checks DownloadToMemory against a local HttpTestServer. One table-driven test sends addresses
 * that reach a file, follow a redirect, hit error statuses, get an oversized or slow reply, find a
 * closed port or use a non-HTTP scheme, and it compares the status and body of each result. A
 * second test sets the cancel flag from the test thread while a worker thread waits on the slow
 * path. The fixture builds a fresh server for each test, and SetUp stops the test when python3
 * could not start it. Every case other than a successful one expects an empty body.
 */
#include "platform/shell/download.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "http_test_server.h"

namespace {

using platform::DownloadLimits;
using platform::DownloadStatus;
using platform::DownloadToMemory;

class DownloadTest : public ::testing::Test {
 protected:
  // The ASSERT aborts before the test body, so no case ever runs against port 0.
  void SetUp() override { ASSERT_TRUE(server.IsRunning()) << "python3 is needed"; }

  HttpTestServer server;
};

TEST_F(DownloadTest, AnswersEachKindOfAddressAndServer) {
  server.Write("version.ini", "[VERSION]\nProduct Version=1.2.3.4\n");
  DownloadLimits limits;
  // The one-second budget is what turns the /slow reply into Failed rather than a long wait.
  limits.totalTimeoutMs = 1000;
  // The 34-byte version file fits under this cap, while /big must exceed it and report TooLarge.
  limits.maxBytes = 4096;
  const struct {
    const char* name;
    std::string address;
    DownloadStatus status;
    const char* body;
  } cases[] = {
      {"a file", server.Address("/files/version.ini?k=12"), DownloadStatus::Done,
       "[VERSION]\nProduct Version=1.2.3.4\n"},
      {"redirected to a file", server.Address("/redirect/version.ini"), DownloadStatus::Done,
       "[VERSION]\nProduct Version=1.2.3.4\n"},
      {"missing file (404)", server.Address("/files/missing.ini"), DownloadStatus::Failed, ""},
      {"server error", server.Address("/status/500"), DownloadStatus::Failed, ""},
      {"redirected away from the web", server.Address("/redirect-file"), DownloadStatus::Failed,
       ""},
      {"larger than the cap", server.Address("/big"), DownloadStatus::TooLarge, ""},
      {"slower than the time-out", server.Address("/slow"), DownloadStatus::Failed, ""},
      {"nobody listening", UnusedAddress("/files/version.ini"), DownloadStatus::Failed, ""},
      {"a local file", "file:///etc/hostname", DownloadStatus::Refused, ""},
      {"another scheme", "ftp://127.0.0.1/version.ini", DownloadStatus::Refused, ""},
      {"no scheme", "127.0.0.1/version.ini", DownloadStatus::Refused, ""},
      {"empty", "", DownloadStatus::Refused, ""},
  };
  for (const auto& c : cases) {
    // Names the failing row in the output, since all rows share one test.
    SCOPED_TRACE(c.name);
    platform::DownloadResult result = DownloadToMemory(c.address, limits);
    EXPECT_EQ(result.status, c.status);
    // The body is compared for failing rows too: a refused, failed or too-large download must
    // leave it empty, never holding part of a reply.
    EXPECT_EQ(result.body, c.body);
  }
}

TEST_F(DownloadTest, ACancelStopsATransferThatWouldWaitForTheTimeOut) {
  DownloadLimits limits;
  // Ten minutes, so within the test only the cancel flag can end the transfer.
  limits.totalTimeoutMs = 600000;
  std::atomic<bool> cancel{false};
  std::atomic<bool> started{false};
  platform::DownloadResult result;
  std::thread worker([&] {
    // This only tells the main thread that the worker is running, not that the request has begun,
    // so the flag may be seen before or during the transfer; the test expects Cancelled either
    // way.
    started = true;
    result = DownloadToMemory(server.Address("/slow"), limits, &cancel);
  });
  while (!started) std::this_thread::yield();
  cancel = true;
  worker.join();  // a download that ignored the flag would run into the test's time-out here
  // A cancelled download reports Cancelled, not Failed, and keeps no partial body.
  EXPECT_EQ(result.status, DownloadStatus::Cancelled);
  EXPECT_TRUE(result.body.empty());
}

}  // namespace
