/*
 * Runs the update check as a modal dialog. StartCheck starts a 100 ms timer that turns the
 * spinner, and a worker thread that fetches the version file, stores checkResult and posts
 * kMsgCheckDone unless cancelled. WindowProc passes that message to ShowResult on the UI thread,
 * which joins the worker, sets the message and buttons for the outcome, stops the timer and
 * repaints. DrawClient draws either the current spinner frame or the result picture, with the
 * message beside it. Finish and the destructor both go through StopCheck, which raises cancel and
 * joins, so the worker never runs past the members it uses.
 */
#include "app/check_update.h"

#include <chrono>

#include "platform/shell/open_document.h"
#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr std::string_view kElement = "CheckUpdate";
constexpr int32_t kAnimationBitmap = 347;
constexpr Size kAnimationFrame{30, 30};
constexpr ColorRef kAnimationKey = 0xFFFFFF;
constexpr int32_t kTextFontHeight = 17;
constexpr int32_t kTextFontWeight = 500;

SkinResources& Skin() {
  return SkinResources::Instance();
}

// Milliseconds of the steady clock, which never goes backwards. It is only passed to
// VersionFileAddress together with the translated address.
uint64_t TickCount() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

CheckUpdate::CheckUpdate(WindowHandle parent)
    : HomeBaseDialog(kPopupTemplate, parent, Accent::Yes) {}

CheckUpdate::~CheckUpdate() {
  // Joins the worker before the members it uses are destroyed; destroying a still-joinable
  // std::thread would call std::terminate.
  StopCheck();
}

bool CheckUpdate::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(kElement);
  SetWindowText(Handle(), Skin().TranslateCaption("TitleUpdate"));
  if (UiCtrl::UiItem* download = GetClientItem(kDownloadId)) download->Show(false);
  // If the strip fails to load, animation stays empty and DrawClient shows no spinner, because
  // frame is never below its size.
  if (auto strip = Skin().LoadBitmapResource(SkinResources::kBitmapType, kAnimationBitmap)) {
    for (const Image& cell : strip->Cells(kAnimationFrame)) {
      animation.push_back(cell.WithKeyColor(kAnimationKey));
    }
  }
  StartCheck();
  resultImage = SkinResources::LoadSkinImageFile("warning.png");
  return true;
}

void CheckUpdate::StartCheck() {
  SetTimer(Handle(), kTimerId, kTickMs);
  std::string address = VersionFileAddress(Skin().TranslateCaption("UpgradeIni"), TickCount());
  WindowHandle dialog = Handle();
  // Through this, the worker reads downloadLimits and cancel and writes checkResult, so it must be
  // joined before the dialog goes away; the handle and the address are held by the lambda itself.
  checkThread = std::thread([this, dialog, address = std::move(address)] {
    checkResult = RunUpdateCheck(address, downloadLimits, &cancel);
    if (!cancel) PostMessage(dialog, kMsgCheckDone);
  });
}

void CheckUpdate::ShowResult() {
  // A cancelled check ended with the dialog; its answer says nothing about the server.
  if (cancel) return;
  // The worker has posted its last word; joining makes what it wrote visible here.
  if (checkThread.joinable()) checkThread.join();
  outcome = checkResult.outcome;
  UiCtrl::UiItem* close = GetClientItem(kCloseButtonId);
  switch (outcome) {
    case UpdateOutcome::Newer:
      downloadAddress = checkResult.downloadAddress;
      message = Skin().TranslateCaption("Tip2Download");
      if (UiCtrl::UiItem* download = GetClientItem(kDownloadId)) {
        download->SetShownCaption(Skin().TranslateCaption("Update"));
        download->Show(true);
      }
      break;
    case UpdateOutcome::UpToDate:
      message = Skin().TranslateCaption("AlreadyBeNewest");
      if (close) close->SetShownCaption(Skin().TranslateCaption("OK"));
      break;
    case UpdateOutcome::Failed:
      message = Skin().TranslateCaption("NetFailed");
      if (close) close->SetShownCaption(Skin().TranslateCaption("OK"));
      break;
  }
  // resultShown switches DrawClient to the result picture; once the timer is killed, frame stops
  // advancing.
  resultShown = true;
  KillTimer(Handle(), kTimerId);
  busy = false;
  InvalidateRect(ClientWindow(), Erase::No);
}

LResult CheckUpdate::WindowProc(uint32_t msg, WParam wParam, LParam lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam != kTimerId) break;
      // Wraps after 12 ticks, so frame 11 becomes 0; with a strip of only 10 cells, frames 10 and
      // 11 draw no spinner.
      frame = (frame + 1) % kFrameCount;
      InvalidateRect(ClientWindow(), Erase::No);
      return 0;
    case kMsgCheckDone:
      ShowResult();
      return 0;
    case WM_COMMAND:
      // Ends the dialog with 1 whether or not a page was opened.
      if (LoWord(wParam) == kDownloadId) {
        // Only a web page, whatever the downloaded file said.
        if (!downloadAddress.empty() && platform::IsWebAddress(downloadAddress)) {
          platform::OpenDocument(downloadAddress, {});
        }
        Finish(1);
        return 0;
      }
      if (LoWord(wParam) == kCloseButtonId || LoWord(wParam) == IDCANCEL) {
        Finish(IDCANCEL);
        return 0;
      }
      break;
    default:
      break;
  }
  return HomeBaseDialog::WindowProc(msg, wParam, lParam);
}

void CheckUpdate::OnCaptionCommand(int32_t id) {
  if (id == kCloseId) {
    Finish(IDCANCEL);
    return;
  }
  HomeBaseDialog::OnCaptionCommand(id);
}

void CheckUpdate::Finish(intptr_t result) {
  EndDialog(result);
  StopCheck();
}

void CheckUpdate::StopCheck() {
  // Raised before the join so the download can stop early, no kMsgCheckDone is posted, and
  // ShowResult ignores one already queued.
  cancel = true;
  // The download looks at the flag at least every 100 ms.
  if (checkThread.joinable()) checkThread.join();
}

void CheckUpdate::DrawClient(DeviceContext& dc, const Rect& client) {
  dc.FillRect({client.left + 1, client.top, client.right - 1, client.bottom}, kBodyFill);
  if (resultShown) {
    // The width follows the image while the height is fixed: from y 45 to 97, 52 pixels.
    dc.DrawImage(resultImage, Rect{kPicturePosition.x, kPicturePosition.y,
                                   kPicturePosition.x + resultImage.Width(), kPictureBottom});
  } else if (busy && frame < static_cast<int32_t>(animation.size())) {
    dc.DrawImage(animation[frame], kPicturePosition);
  }
  Skin().DrawSkinText(dc, message.empty() ? Skin().TranslateCaption("Wait4Down") : message,
                      kTextColor, kTextFontHeight, kTextFontWeight, kMessageRect, DT_WORDBREAK);
}
