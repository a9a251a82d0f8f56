#include "engine/scan_session.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/file_finder_model.h"
#include "engine/files_filter.h"
#include "engine/scan_run.h"
#include "engine/scan_state.h"

namespace {

// The session that owns the process-wide pointers; null when none lives.
std::atomic<ScanSession*> liveSession{nullptr};

}  // namespace

ScanSession::ScanSession() {
  ScanSession* none = nullptr;
  if (!liveSession.compare_exchange_strong(none, this)) {
    // The proxies hold one options pointer: a second session would silently steal it.
    std::fputs("zudiroroz: a second scan session was created while one exists\n", stderr);
    std::abort();
  }
  FileFinderFilterProxy::Instance().options = &options;
  FileFinderModelProxy::Instance().filesFilter = &FileFinderFilterProxy::Instance();
}

ScanSession::~ScanSession() {
  callbackWanted = false;
  if (scanThread.joinable()) {
    RequestStop();
    scanThread.join();
  }
  FileFinderModelProxy::Instance().filesFilter = nullptr;
  FileFinderFilterProxy::Instance().options = nullptr;
  liveSession = nullptr;
}

bool ScanSession::Start(std::string newLocation, CategoryLists newLists,
                        std::function<void()> newOnFinished) {
  if (IsRunning()) return false;
  // The previous scan thread has set the idle flag and is at most finishing its callback.
  if (scanThread.joinable()) scanThread.join();

  location = std::move(newLocation);
  lists = std::move(newLists);
  onFinished = std::move(newOnFinished);
  stopped = false;
  ResetScanState();
  scanIdle = 0;
  scanThread = std::thread(&ScanSession::RunScanThread, this);
  return true;
}

void ScanSession::RequestStop() {
  ScanStopRequested = 1;
}

bool ScanSession::WaitFor(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(finishLock);
  return finishChanged.wait_for(lock, limit, [this] { return !IsRunning(); });
}

ScanProgress ScanSession::Progress() const {
  ScanProgress progress;
  progress.scannedBytes = ScannedByteTotal.load();
  progress.candidateFiles = CandidateFileCount.load();
  progress.walkCompleted = ScanCompleted.load() != 0;
  progress.confirmBytes = ConfirmByteTotal.load();
  progress.confirmedBytes = ConfirmedByteTotal.load();
  return progress;
}

LeftOutFigures ScanSession::LeftOut() const {
  return ScanLeftOut.Snapshot();
}

void ScanSession::RunScanThread() {
  RunScanThreadSteps(location, index, lists, results, contentCheck);
  stopped = ScanStopRequested.load() != 0;
  {
    // Under the lock, so that WaitFor cannot miss the change between its test and its wait.
    std::lock_guard<std::mutex> guard(finishLock);
    scanIdle = 1;
  }
  finishChanged.notify_all();
  if (callbackWanted && onFinished) onFinished();
}
