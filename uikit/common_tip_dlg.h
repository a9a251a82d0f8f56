#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/home_base_dialog.h"

// The "please wait" tip (skin element "CommonTipDlg"): an animated spinner beside a text, shown
// modally while a worker thread runs. It ends itself, with 2, at the first tick of its 100 ms
// timer after the watched flag is no longer 0; the worker sets the flag when it is done (a
// store with release order, or sequentially consistent). While it watches a flag the user
// cannot close it: the work behind it is not stopped by closing, and the caller must not go on
// before the worker has finished. Without a flag it is an ordinary dialog with a close
// button. UI thread only; Wait shows one from any thread.
class CommonTipDlg : public HomeBaseDialog {
 public:
  static constexpr uintptr_t kTimerId = 1;
  static constexpr uint32_t kTickMs = 100;
  static constexpr ui::ColorRef kBodyFill = 0x2B1F18;
  static constexpr ui::ColorRef kTextColor = 0xF6C5C5;

  // `watched` belongs to the caller and must outlive the dialog; null watches nothing.
  CommonTipDlg(ui::WindowHandle parent, std::string_view text, const std::atomic<int32_t>* watched);
  ~CommonTipDlg() override;

  // The animation's frames (0 when "loading_common_tip.gif" is missing) and the one shown.
  int32_t FrameCount() const { return frameCount; }
  int32_t CurrentFrame() const { return frame; }

  // Shows a tip owned by `parent` until `watched` is set; returns 2 (or 0 when the window
  // system stops first). Any thread: a worker's call runs on the UI thread and waits.
  static intptr_t Wait(ui::WindowHandle parent, std::string_view text,
                       const std::atomic<int32_t>* watched);

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;
  // One tick of the timer: the next frame, and the end once the flag is set.
  virtual void OnTick();

 private:
  std::string text;
  const std::atomic<int32_t>* watched = nullptr;  // owned by the caller
  ui::Image animation;
  int32_t frameCount = 0;
  int32_t frame = 0;
  ui::Rect animationPlace;
  ui::Rect textPlace;
};
