#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/update_check.h"
#include "platform/shell/download.h"
#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/home_base_dialog.h"

// The update check (skin element "CheckUpdate"), run modally from the main menu:
//
//   CheckUpdate dialog(mainWindow);
//   dialog.DoModal();   // 1 after the download button, 2 after closing
//
// It downloads the version file named by the language file's "UpgradeIni" on a worker thread
// while a spinner turns, then says whether a newer version exists, the program is up to date, or
// the check failed. When a newer version is offered, the download button (800) opens its page
// in the browser (http and https pages only); the dialog itself never installs anything.
//
// The worker touches no window: it posts its result to the dialog, which shows it on the UI
// thread. Closing the dialog cancels a download in progress and waits for the worker before
// DoModal returns, so the worker never outlives the dialog. UI thread only.
class CheckUpdate : public HomeBaseDialog {
 public:
  static constexpr int32_t kDownloadId = 800;
  static constexpr int32_t kCloseButtonId = 801;
  static constexpr uintptr_t kTimerId = 1;
  static constexpr uint32_t kTickMs = 100;
  // Posted by the worker when its result is ready.
  static constexpr uint32_t kMsgCheckDone = 0x4420;
  static constexpr int32_t kFrameCount = 12;
  static constexpr ui::ColorRef kBodyFill = 0x2B1F18;
  static constexpr ui::ColorRef kTextColor = 0xDBBAAF;
  // The spinner or the result picture, and the message beside it, in client coordinates.
  static constexpr ui::Point kPicturePosition{34, 45};
  static constexpr int32_t kPictureBottom = 97;
  static constexpr ui::Rect kMessageRect{96, 55, 450, 90};

  explicit CheckUpdate(ui::WindowHandle parent);
  ~CheckUpdate() override;

  // The download's time-outs and size cap (tests shorten them). Before DoModal.
  void SetDownloadLimits(const platform::DownloadLimits& limits) { downloadLimits = limits; }

  // True while the worker runs: the spinner turns.
  bool IsBusy() const { return busy; }
  bool IsResultShown() const { return resultShown; }
  UpdateOutcome Outcome() const { return outcome; }
  // The text shown beside the picture: empty until the result is in (the translated
  // "Wait4Down" is shown then).
  const std::string& Message() const { return message; }
  // The page the download button opens; empty unless a newer version was offered.
  const std::string& DownloadAddress() const { return downloadAddress; }
  int32_t Frame() const { return frame; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void OnCaptionCommand(int32_t id) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  void StartCheck();
  void ShowResult();
  // Ends the dialog with `result`, stops the download and waits for the worker.
  void Finish(intptr_t result);
  void StopCheck();

  bool busy = true;
  int32_t frame = 0;
  std::string message;
  std::string downloadAddress;
  bool resultShown = false;
  UpdateOutcome outcome = UpdateOutcome::Failed;
  std::vector<ui::Image> animation;  // 30 × 30 frames of picture 347, white left out
  ui::Image resultImage;
  platform::DownloadLimits downloadLimits;

  std::thread checkThread;
  std::atomic<bool> cancel{false};
  // Written by the worker before it posts kMsgCheckDone; read on the UI thread after joining.
  UpdateCheckResult checkResult;
};
