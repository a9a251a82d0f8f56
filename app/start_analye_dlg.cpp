/*
 * Shows a modal wait that polls a caller-owned flag on a timer and ends itself once the flag is
 * set. OnInitDialog lays out the skin, loads the picture and the animation, disables the caption's
 * close item and starts the timer. Each WM_TIMER tick advances the animation frame, then either
 * calls Finish or asks for a repaint, which DrawClient serves with the body, band, picture,
 * translated sentence and current frame. WM_CLOSE and the cancel and close commands are swallowed
 * until the flag is set, so the dialog only ends through Finish, which stops the timer before
 * ending with IDCANCEL.
 */
#include "app/start_analye_dlg.h"

#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr int32_t kTextFontHeight = 18;
constexpr int32_t kTextFontWeight = 400;
constexpr Point kPicturePlace{20, 22};
constexpr int32_t kTextGap = 5;
constexpr int32_t kTextTop = 27;
constexpr int32_t kTextBottom = 67;
constexpr int32_t kTextRightMargin = 13;

}  // namespace

StartAnalyeDlg::StartAnalyeDlg(const std::atomic<int32_t>* listReady)
    : HomeBaseDialog(kPopupTemplate), listReady(listReady) {}

StartAnalyeDlg::~StartAnalyeDlg() = default;

bool StartAnalyeDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin("StartAnalyeDlg");
  SetWindowText(Handle(), SkinResources::Instance().TranslateCaption("caption"));
  finishedPicture = SkinResources::LoadSkinImageFile("remove_finished.png");
  loading = SkinResources::LoadSkinImageFile("loading.gif");
  frameCount = loading.FrameCount();
  if (CaptionItem* close = GetCaptionItem(kCloseId)) close->Enable(false);
  SetTimer(Handle(), kTimerId, kTickMs);
  return true;
}

bool StartAnalyeDlg::ListReady() const {
  // Acquire: the page the worker filled is seen whole once the flag is.
  return listReady && listReady->load(std::memory_order_acquire) != 0;
}

void StartAnalyeDlg::OnTick() {
  // Wraps around the animation, e.g. with 12 frames index 11 becomes 0; a missing "loading.gif"
  // gives 0 frames, and the index then stays 0 instead of dividing by zero.
  frameIndex = frameCount > 0 ? (frameIndex + 1) % frameCount : 0;
  if (ListReady()) {
    Finish();
    return;
  }
  // Not reached once Finish has run: the repaint only shows the next frame.
  InvalidateRect(ClientWindow(), Erase::No);
}

void StartAnalyeDlg::Finish() {
  KillTimer(Handle(), kTimerId);
  EndDialog(IDCANCEL);
}

LResult StartAnalyeDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_TIMER:
      // Other timers fall through to the base dialog.
      if (wParam != kTimerId) break;
      OnTick();
      return 0;
    case WM_CLOSE:
      // Closing before the page is full would show a page still being filled.
      if (ListReady()) Finish();
      return 0;
    case WM_COMMAND:
      // Only cancel and close are held back; returning 0 without calling the base drops them while
      // the flag is 0.
      if (LoWord(wParam) != IDCANCEL && LoWord(wParam) != kCloseId) break;
      if (ListReady()) Finish();
      return 0;
    default:
      break;
  }
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

void StartAnalyeDlg::DrawClient(DeviceContext& dc, const Rect& client) {
  Rect body{client.left + 1, client.top, client.right - 1, client.bottom};
  dc.FillRect(body, kBodyFill);
  // The band covers the bottom kBandHeight pixels of the body.
  dc.FillRect({body.left, body.bottom - kBandHeight, body.right, body.bottom}, kBandFill);
  SkinResources::DrawSkinImage(finishedPicture, dc, body.left + kPicturePlace.x,
                               body.top + kPicturePlace.y);
  SkinResources& skin = SkinResources::Instance();
  std::string text = skin.TranslateCaption("BuildingList");
  if (text.empty()) text = kFallbackText;
  // The text starts right of the picture, e.g. a 100-pixel picture puts its left edge at body.left
  // + 20 + 100 + 5 = body.left + 125.
  Rect textRect{body.left + kPicturePlace.x + finishedPicture.Width() + kTextGap,
                body.top + kTextTop, body.right - kTextRightMargin, body.top + kTextBottom};
  skin.DrawSkinText(dc, text, kTextColor, kTextFontHeight, kTextFontWeight, textRect,
                    DT_WORDBREAK | DT_VCENTER);
  if (frameCount > 0) {
    loading.SelectActiveFrame(frameIndex);
    // Placed from the client's origin, not offset from the body like the picture.
    SkinResources::DrawSkinImage(loading, dc, kAnimationPlace.x, kAnimationPlace.y);
  }
}
