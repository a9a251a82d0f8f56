#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/grouping.h"
#include "uikit/ui_sdk_wnd_base.h"

// FIXME: the main window's results page until the real one is built: it lays itself out from its
// skin element, takes a fill as done at once and shows nothing of it.

class ResultsPageStandIn : public UiCtrl::UiSdkWndBase {
 public:
  ResultsPageStandIn() : UiSdkWndBase("ScanResultPageWnd", "ScanResultPageWnd") {}

  int32_t ReloadLanguage() override { return ReloadItemCaptions(); }
  void StartFill(const CategoryResults&, std::string) { listReady = 1; }
  void ClearResults() {}
  const std::atomic<int32_t>& ListReady() const { return listReady; }

 private:
  std::atomic<int32_t> listReady{1};
};
