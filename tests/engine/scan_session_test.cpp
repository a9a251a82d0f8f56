#include "engine/scan_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/file_finder_model.h"
#include "engine/files_filter.h"
#include "engine/scan_state.h"
#include "temp_tree.h"

namespace {

using namespace std::chrono_literals;

bool ProxiesCleared() {
  return FileFinderFilterProxy::Instance().options == nullptr &&
         FileFinderModelProxy::Instance().filesFilter == nullptr;
}

// Holds the walk at its first file until the scan is asked to stop, so a test can act while
// the scan certainly runs. Stands in for the session's filter for the time of one test.
class HoldingFilter : public IFilesFilter {
 public:
  bool ShouldSkip(const FileRecord*) const override {
    reached = true;
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         ScanStopRequested.load() == 0 && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  bool WaitUntilReached() const {
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         !reached && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(1ms);
    }
    return reached;
  }
  mutable std::atomic<bool> reached{false};
};

class ScanSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tree.Root().empty());
    tree.Write("a/photo.jpg", "the same photo");
    tree.Write("b/photo copy.jpg", "the same photo");
    tree.Write("b/other.txt", "alone");
    tree.Write("b/empty.txt", "");
    lists.photo = ".jpg;";
  }
  TempTree tree;
  CategoryLists lists;
};

TEST_F(ScanSessionTest, RunsAScanFromRequestToGroupsAndCallsBackOnTheScanThread) {
  ASSERT_TRUE(ProxiesCleared());
  {
    ScanSession session;
    EXPECT_EQ(FileFinderFilterProxy::Instance().options, &session.Options());
    EXPECT_EQ(FileFinderModelProxy::Instance().filesFilter, &FileFinderFilterProxy::Instance());
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(session.IdleFlag().load(), 1);
    EXPECT_TRUE(session.WaitFor(0ms)) << "nothing to wait for before the first scan";

    ScanStopRequested = 1;  // left over from elsewhere: Start resets it
    std::promise<std::thread::id> callbackThread;
    std::promise<bool> runningInCallback;
    ASSERT_TRUE(session.Start(tree.Root(), lists, [&] {
      runningInCallback.set_value(session.IsRunning());
      callbackThread.set_value(std::this_thread::get_id());
    }));
    auto callback = callbackThread.get_future();
    ASSERT_EQ(callback.wait_for(20s), std::future_status::ready);
    EXPECT_NE(callback.get(), std::this_thread::get_id());
    EXPECT_FALSE(runningInCallback.get_future().get())
        << "a handler of the callback's message may start the next scan at once";
    ASSERT_TRUE(session.WaitFor(20s));

    EXPECT_FALSE(session.WasStopped());
    EXPECT_EQ(session.Location(), tree.Root());
    EXPECT_EQ(session.Index().RecordCount(), 3u);
    EXPECT_EQ(session.Results()[Category::Photo].totals.fileCount, 2);
    ScanProgress progress = session.Progress();
    EXPECT_EQ(progress.scannedBytes, 14 + 14 + 5);
    EXPECT_EQ(progress.candidateFiles, 1);
    EXPECT_TRUE(progress.walkCompleted);
    EXPECT_EQ(session.LeftOut().Count(LeftOutReason::EmptyFiles), 1);
  }
  EXPECT_TRUE(ProxiesCleared());
}

TEST_F(ScanSessionTest, AStartWhileRunningIsRefusedAndAStopEndsTheScanWithWhatItFound) {
  ScanSession session;
  HoldingFilter holding;
  FileFinderModelProxy::Instance().filesFilter = &holding;
  std::atomic<int> callbacks{0};
  ASSERT_TRUE(session.Start(tree.Root(), lists, [&] { ++callbacks; }));
  ASSERT_TRUE(holding.WaitUntilReached());
  EXPECT_TRUE(session.IsRunning());
  EXPECT_EQ(session.IdleFlag().load(), 0);
  EXPECT_FALSE(session.WaitFor(10ms));
  EXPECT_FALSE(session.Start(tree.Path("a"), lists)) << "one scan at a time";

  session.RequestStop();
  ASSERT_TRUE(session.WaitFor(20s));
  EXPECT_TRUE(session.WasStopped());
  EXPECT_EQ(session.Location(), tree.Root()) << "the refused start changed nothing";
  EXPECT_LE(session.Index().RecordCount(), 3u);
  FileFinderModelProxy::Instance().filesFilter = &FileFinderFilterProxy::Instance();

  // The next scan runs in full and calls its own callback.
  ASSERT_TRUE(session.Start(tree.Root(), lists, [&] { callbacks += 10; }));
  ASSERT_TRUE(session.WaitFor(20s));
  EXPECT_FALSE(session.WasStopped());
  EXPECT_EQ(session.Index().RecordCount(), 3u);
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       callbacks.load() != 11 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(callbacks.load(), 11);
}

TEST_F(ScanSessionTest, DestroyingARunningSessionStopsAndJoinsWithoutCallingBack) {
  HoldingFilter holding;
  std::atomic<bool> calledBack{false};
  {
    ScanSession session;
    FileFinderModelProxy::Instance().filesFilter = &holding;
    ASSERT_TRUE(session.Start(tree.Root(), lists, [&] { calledBack = true; }));
    ASSERT_TRUE(holding.WaitUntilReached());
  }
  EXPECT_FALSE(calledBack.load());
  EXPECT_NE(ScanStopRequested.load(), 0);
  EXPECT_TRUE(ProxiesCleared());
}

// Stands for a front end that gives up half-way, as the command line does on a bad option.
bool SetUpAndGiveUp(bool giveUp) {
  ScanSession session;
  session.Options().keepHiddenFiles = false;
  if (giveUp) return false;
  session.Start("/nonexistent-folder", {});
  return session.WaitFor(20s);
}

TEST_F(ScanSessionTest, AnEarlyReturnLeavesNoPointerBehindAndSessionsMayFollowEachOther) {
  EXPECT_FALSE(SetUpAndGiveUp(true));
  EXPECT_TRUE(ProxiesCleared());
  EXPECT_TRUE(SetUpAndGiveUp(false));
  EXPECT_TRUE(ProxiesCleared());

  // Two sessions in a row, each with its own records; the second starts clean.
  {
    ScanSession first;
    ASSERT_TRUE(first.Start(tree.Root(), lists));
    ASSERT_TRUE(first.WaitFor(20s));
    EXPECT_EQ(first.Results()[Category::Photo].totals.fileCount, 2);
  }
  std::filesystem::remove(tree.Path("b/photo copy.jpg"));
  ScanSession second;
  EXPECT_EQ(FileFinderFilterProxy::Instance().options, &second.Options());
  ASSERT_TRUE(second.Start(tree.Root(), lists));
  ASSERT_TRUE(second.WaitFor(20s));
  EXPECT_EQ(second.Index().RecordCount(), 2u);
  EXPECT_EQ(second.Results()[Category::Photo].totals.fileCount, 0);
  EXPECT_EQ(second.Progress().candidateFiles, 0);
}

TEST_F(ScanSessionTest, RecordsStayValidUntilTheNextStart) {
  ScanSession session;
  ASSERT_TRUE(session.Start(tree.Root(), lists));
  ASSERT_TRUE(session.WaitFor(20s));
  const CategoryMembers& members = session.Results()[Category::Photo].members;
  ASSERT_EQ(members.size(), 2u);
  FileRecord* kept = members.begin()->second;  // as a results page keeps it
  std::string path = kept->FullPath();
  kept->flags |= kRecordRemoved;
  EXPECT_EQ(kept->FullPath(), path);
  EXPECT_TRUE(session.Index().RecordCount() > 0);

  ASSERT_TRUE(session.Start(tree.Root(), lists));
  ASSERT_TRUE(session.WaitFor(20s));
  for (const auto& [key, record] : session.Results()[Category::Photo].members) {
    EXPECT_EQ(record->flags, 0) << "a new scan makes new records";
  }
}

TEST(ScanSessionDeathTest, ASecondLiveSessionIsAProgrammerError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScanSession first;
  EXPECT_DEATH({ ScanSession second; }, "a second scan session");
}

}  // namespace
