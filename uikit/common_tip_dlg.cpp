#include "uikit/common_tip_dlg.h"

#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr std::string_view kElement = "CommonTipDlg";
constexpr int32_t kTextFontHeight = 16;
constexpr int32_t kTextFontWeight = 400;
// Where the skin does not say: the spinner on the left, the text beside it.
constexpr Rect kDefaultAnimationPlace{26, 32, 62, 68};
constexpr Rect kDefaultTextPlace{78, 20, 360, 80};

}  // namespace

CommonTipDlg::CommonTipDlg(WindowHandle parent, std::string_view text,
                           const std::atomic<int32_t>* watched)
    : HomeBaseDialog(kPopupTemplate, parent), text(text), watched(watched) {}

CommonTipDlg::~CommonTipDlg() = default;

bool CommonTipDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(kElement);
  animationPlace = SkinPartRect(kElement, "Animation", kDefaultAnimationPlace);
  textPlace = SkinPartRect(kElement, "Message", kDefaultTextPlace);
  animation = SkinResources::LoadSkinImageFile("loading_common_tip.gif");
  frameCount = animation.FrameCount();
  // The program's name stands in the caption band.
  SetWindowText(Handle(), SkinResources::Instance().TranslateCaption("caption"));
  if (watched) {
    if (CaptionItem* close = GetCaptionItem(kCloseId)) close->Enable(false);
  }
  SetTimer(Handle(), kTimerId, kTickMs);
  return true;
}

LResult CommonTipDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    OnTick();
    return 0;
  }
  // The close button is off while a flag is watched; the window manager's close request is
  // turned down the same way.
  if (message == WM_CLOSE && watched) return 0;
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

void CommonTipDlg::OnTick() {
  frame = frameCount > 0 ? (frame + 1) % frameCount : 0;
  // Acquire: what the worker wrote before it set the flag is seen by the code that runs after
  // the dialog ends.
  if (watched && watched->load(std::memory_order_acquire) != 0) {
    KillTimer(Handle(), kTimerId);
    EndDialog(IDCANCEL);
  }
  InvalidateRect(ClientWindow(), Erase::No);
}

void CommonTipDlg::DrawClient(DeviceContext& dc, const Rect& client) {
  dc.FillRect(client, kBodyFill);
  if (frameCount > 0) {
    animation.SelectActiveFrame(frame);
    SkinResources::DrawSkinImage(animation, dc, animationPlace.left, animationPlace.top);
  }
  SkinResources::Instance().DrawSkinText(dc, text, kTextColor, kTextFontHeight, kTextFontWeight,
                                         textPlace, DT_WORDBREAK | DT_VCENTER);
}

intptr_t CommonTipDlg::Wait(WindowHandle parent, std::string_view text,
                            const std::atomic<int32_t>* watched) {
  return RunModalOnUiThread([&] {
    CommonTipDlg tip(parent, text, watched);
    return tip.DoModal();
  });
}
