#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/sel_file_type_wnd.h"
#include "engine/files_filter.h"
#include "engine/scan_state.h"

// The home page with the two system questions answered by the test: the folder the picker
// returns and the used space of the location's file system.
class TestHomePage : public UiCtrl::SelFileTypeWnd {
 public:
  std::optional<std::string> picked;
  int64_t usedSpace = 1000;

 protected:
  int64_t MeasureExpectedBytes(const std::string&) const override { return usedSpace; }
  std::optional<std::string> PickFolder() override { return picked; }
};

// Holds every walker at its first file until the test opens the gate or the scan is asked to
// stop, so that a test acts while the scan certainly runs; then filters as the page's filter
// does. Stands in for the page's filter for the time of one test.
class GateFilter : public IFilesFilter {
 public:
  bool ShouldSkip(const FileRecord* record) const override {
    reached = true;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !open && ScanStopRequested.load() == 0 && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return FileFinderFilterProxy::Instance().ShouldSkip(record);
  }
  mutable std::atomic<bool> reached{false};
  std::atomic<bool> open{false};
};
