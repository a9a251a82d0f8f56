#pragma once

#include <cstdint>
#include <string>

#include "uikit/ui_sdk_wnd_base.h"

// FIXME: the main window's two pages until the home page and the results page are built: each
// lays itself out from its skin element and does nothing else.

class HomePageStandIn : public UiCtrl::UiSdkWndBase {
 public:
  enum class Layout { Idle, Scanning };

  HomePageStandIn() : UiSdkWndBase("SelFileTypeWnd", "SelFileType") {}

  int32_t ReloadLanguage() override { return ReloadItemCaptions(); }
  bool StartScan() { return false; }
  void SetScanningUi(Layout) {}
  void ResetPage() {}
  std::string LocationLabel() const { return {}; }
  void OnExitRequested() {}
  void SetLocationPath(std::string path) { locationPath = std::move(path); }
  const std::string& LocationPath() const { return locationPath; }

 private:
  std::string locationPath;
};

class ResultsPageStandIn : public UiCtrl::UiSdkWndBase {
 public:
  ResultsPageStandIn() : UiSdkWndBase("ScanResultPageWnd", "ScanResultPageWnd") {}

  int32_t ReloadLanguage() override { return ReloadItemCaptions(); }
  void ClearResults() {}
};
