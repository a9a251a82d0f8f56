#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/home_base_dialog.h"

// The wait shown while the results page is filled after a scan (skin element
// "StartAnalyeDlg"): the finished-scan picture, a sentence and an animation. It ends itself,
// with 2, at the first tick of its 100 ms timer after the watched flag (the results page's
// "list ready" flag) is no longer 0. Until then the user cannot close it: the close button is
// off and close requests are turned down, because the page behind it is still being filled.
// UI thread only.
class StartAnalyeDlg : public HomeBaseDialog {
 public:
  static constexpr uintptr_t kTimerId = 1;
  static constexpr uint32_t kTickMs = 100;
  static constexpr ui::ColorRef kBodyFill = 0x2B1F18;
  static constexpr ui::ColorRef kBandFill = 0x261B15;
  static constexpr int32_t kBandHeight = 68;
  static constexpr ui::ColorRef kTextColor = 0xF1CDC2;
  static constexpr ui::Point kAnimationPlace{238, 51};
  // Drawn when the language file has no "BuildingList".
  static constexpr const char* kFallbackText =
      "Scan completed! The program is intelligently building a new directory, please wait...";

  // `listReady` belongs to the caller (the worker that fills the page sets it, with release
  // order) and must outlive the dialog. No parent: the dialog is unowned.
  explicit StartAnalyeDlg(const std::atomic<int32_t>* listReady);
  ~StartAnalyeDlg() override;

  // The animation's frames (0 when "loading.gif" is missing) and the one shown next.
  int32_t FrameCount() const { return frameCount; }
  int32_t FrameIndex() const { return frameIndex; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;
  // One tick of the timer: the next frame, and the end once the list is ready.
  virtual void OnTick();

 private:
  bool ListReady() const;
  void Finish();

  const std::atomic<int32_t>* listReady = nullptr;  // owned by the caller
  ui::Image finishedPicture;
  ui::Image loading;
  int32_t frameIndex = 0;
  int32_t frameCount = 0;
};
