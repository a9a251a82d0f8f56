/*
 * Builds and runs the skinned message box. The setters fill in the message, title, type and button
 * texts before DoModal. OnInitDialog then lays the window out from the skin element "MessageBox",
 * picks the icon and arranges the buttons. DrawClient paints the body, message and icon on each
 * paint, and WindowProc ends the dialog with 1, 2 or 3 for the button clicked. Show runs this
 * whole sequence on the UI thread.
 */
#include "uikit/kest_message_box.h"

#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/create_items_from_xml.h"
#include "uikit/skin_resources.h"
#include "uikit/ui_btn_without_wnd.h"

using namespace ui;

namespace {

constexpr int32_t kQuestionPicture = 361;
constexpr int32_t kProgramPicture = 128;
constexpr int32_t kMessageFontHeight = 17;
constexpr int32_t kMessageFontWeight = 100;
// Keeps only the button bits of `type`, so MB_YESNO | MB_ICONQUESTION still counts as a two-button
// box.
constexpr uint32_t kButtonsMask = 0xF;

}  // namespace

KestMessageBox::KestMessageBox(WindowHandle parent, ColorRef color)
    : HomeBaseDialog(kPopupTemplate, parent), textColor(color ? color : kDefaultTextColor) {}

KestMessageBox::~KestMessageBox() = default;

void KestMessageBox::SetButtonTexts(std::string_view first, std::string_view second,
                                    std::string_view third) {
  buttonTexts = {std::string(first), std::string(second), std::string(third)};
}

bool KestMessageBox::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  // SetUpButtons finds the buttons by id among the items this layout creates and skips any it does
  // not find, so the layout must come first.
  LayoutFromSkin("MessageBox");
  // The question flag is tested first, so a type carrying both icon flags shows the question
  // badge.
  if (type & MB_ICONQUESTION) {
    icon =
        SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, kQuestionPicture);
  } else if (type & MB_ICONINFORMATION) {
    icon =
        SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, kProgramPicture);
  } else {
    icon = std::make_shared<const Image>(SkinResources::LoadSkinImageFile("warning.png"));
  }
  SetUpButtons();
  SetWindowText(Handle(), title);
  BringWindowToTop(Handle());
  SetActiveWindow(Handle());
  SetFocus(ClientWindow());
  return true;
}

void KestMessageBox::SetUpButtons() {
  UiCtrl::UiItem* first = GetClientItem(kFirstButtonId);
  UiCtrl::UiItem* second = GetClientItem(kSecondButtonId);
  // A third text makes three buttons whatever `type` says. If the layout lacks either button,
  // there is no third button and no captions.
  if (HasThreeButtons()) {
    if (!first || !second) return;
    // The third button takes the second one's place; the other two move one place left.
    Rect firstPlace = first->GetRect();
    Rect secondPlace = second->GetRect();
    first->SetRect(firstPlace.Offset(firstPlace.left - secondPlace.left, 0));
    second->SetRect(firstPlace);
    // The third button is made in the second's old place and handed over to the client's items by
    // AddClientItem. Here an empty first or second text is shown as it is, with no translated
    // default.
    auto third = std::make_unique<UiCtrl::UiBtnWithoutWnd>(0);
    third->Create(ClientWindow(), kThirdButtonId, UiCtrl::kBtnWithoutWnd, secondPlace);
    third->SetShownCaption(buttonTexts[2]);
    AddClientItem(std::move(third));
    first->SetShownCaption(buttonTexts[0]);
    second->SetShownCaption(buttonTexts[1]);
    return;
  }
  SkinResources& skin = SkinResources::Instance();
  // Any button bits other than MB_YESNO, MB_OK included, give a one-button box.
  bool twoButtons = (type & kButtonsMask) == MB_YESNO;
  if (first) {
    first->Show(true);
    std::string text = buttonTexts[0];
    // A lone button says "OK": a lone "Yes" would answer a question nobody asked.
    if (text.empty()) text = skin.TranslateCaption(twoButtons ? "YES" : "OK");
    first->SetShownCaption(text);
  }
  if (second) {
    second->SetShownCaption(buttonTexts[1].empty() ? skin.TranslateCaption("NO") : buttonTexts[1]);
    if (!twoButtons) {
      // One button stands where the last one stands.
      second->Show(false);
      if (first) first->SetRect(second->GetRect());
    }
  }
}

LResult KestMessageBox::WindowProc(uint32_t msg, WParam wParam, LParam lParam) {
  if (msg == WM_COMMAND) {
    switch (LoWord(wParam)) {
      case kFirstButtonId:
        EndDialog(1);
        return 0;
      case kSecondButtonId:
        EndDialog(2);
        return 0;
      case kThirdButtonId:
        EndDialog(3);
        return 0;
      case kCloseId:
        // Only a three-button box turns the caption's close into result 3 and records it.
        // Otherwise the close goes on to HomeBaseDialog's handling.
        if (HasThreeButtons()) {
          closedFromCaption = true;
          EndDialog(3);
          return 0;
        }
        break;
      default:
        break;
    }
  }
  return HomeBaseDialog::WindowProc(msg, wParam, lParam);
}

void KestMessageBox::DrawClient(DeviceContext& dc, const Rect& client) {
  // Shrinking by one pixel on the left and right keeps the fill off the client's side edges.
  dc.FillRect(client.Inflate(-1, 0), kBodyFill);
  {
    FontScope font(dc,
                   SkinResources::Instance().GetFont(kMessageFontHeight, kMessageFontWeight,
                                                     ui::Underline::No),
                   textColor);
    Rect measured = kWrappedRect;
    // DT_CALCRECT only measures, and the height it leaves in `measured` picks the rectangle. A
    // message measured 20 high goes to kOneLineRect; one 40 high stays in kWrappedRect.
    dc.DrawText(message, measured, DT_CALCRECT | DT_WORDBREAK | DT_VCENTER);
    messageRect = measured.Height() < kOneLineHeight ? kOneLineRect : kWrappedRect;
    dc.DrawText(message, messageRect, DT_WORDBREAK | DT_VCENTER);
  }
  if (!icon) return;
  // A picture within 52 by 52 is drawn at its own size. One larger on either side, say 64 by 48,
  // is scaled into the 52-pixel square at the same corner.
  if (icon->Width() <= kIconSize && icon->Height() <= kIconSize) {
    SkinResources::DrawSkinImage(*icon, dc, kIconPosition.x, kIconPosition.y);
  } else {
    dc.DrawImage(*icon, Rect{kIconPosition.x, kIconPosition.y, kIconPosition.x + kIconSize,
                             kIconPosition.y + kIconSize});
  }
}

intptr_t KestMessageBox::Show(WindowHandle parent, std::string_view message, std::string_view title,
                              uint32_t type, ColorRef textColor) {
  // The box is built inside the lambda, so it is made, run and destroyed on the UI thread. The
  // arguments are captured by reference for the time Show waits.
  return RunModalOnUiThread([&] {
    KestMessageBox box(parent, textColor);
    box.SetMessage(message);
    box.SetTitle(title);
    box.SetType(type);
    return box.DoModal();
  });
}
