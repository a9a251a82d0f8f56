/*
 * Builds the skinned dialog from the dialog window and two child windows, each a DialogPart that
 * holds items read from the skin. The caption band and the dialog share DrawFrame, and the band's
 * coordinates equal the window's, so the frame lines up under the buttons. The client pane paints
 * its fill, DrawClient, then its items. Item commands and notifications climb from either part to
 * the dialog's WindowProc, where ids 133 to 148 go to OnCaptionCommand. OnInitDialog must create
 * the parts before any item lookup or layout. LayoutChildren repeats the layout on every size
 * change and after maximize or restore.
 */
#include "uikit/home_base_dialog.h"

#include <tinyxml2.h>

#include "platform/fs/program_directory.h"
#include "platform/process/usage_report.h"
#include "platform/shell/open_document.h"
#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/create_items_from_xml.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

using namespace ui;
using UiCtrl::ItemState;

namespace {

// The pop-ups' close button, whatever ids the skin names: normal, over, click.
constexpr int32_t kPopupCloseNormal = 550;
constexpr int32_t kPopupCloseOver = 549;
constexpr int32_t kPopupCloseClick = 551;

// The title: cached font of this height and weight, cut with an ellipsis before the buttons.
constexpr int32_t kTitleFontHeight = 15;
constexpr int32_t kTitleFontWeight = 500;
// The right value is subtracted from the window's right edge: a window 400 wide gets a title from
// x 6 to 330. The bottom value is not read; the title ends at kCaptionHeight.
constexpr Rect kTitleMargins{6, 8, 70, 0};  // left, top, right (from the right edge)
// The accent runs from y 36 to kCaptionHeight, so it is two pixels tall.
constexpr int32_t kAccentTop = 36;

std::shared_ptr<const Image> Bitmap(int32_t id) {
  return SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, id);
}

// A part of the dialog's surface that holds items (the caption band, the client area): the
// items post their commands to the part, which hands them, and its children's notifications, on
// to the dialog.
class DialogPart : public UiCtrl::UiSdkWndBase {
 public:
  // Its items come from the dialog (no element of its own).
  explicit DialogPart(std::string_view className) : UiSdkWndBase(className, {}) {}
  using UiSdkWndBase::CreateItemsFrom;

 protected:
  // SendMessage waits for the dialog, so the sender gets the dialog's own result. The dialog sees
  // these messages as if its direct children had sent them.
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    if (message == WM_COMMAND || message == WM_NOTIFY) {
      return SendMessage(GetParent(Handle()), message, wParam, lParam);
    }
    return UiSdkWndBase::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

// The caption band: the top kCaptionHeight pixels of the dialog, holding the caption buttons.
// Its coordinates are the dialog's window coordinates. It hands the buttons hover, press and
// release as any skinned page does, drags the dialog from anywhere else, and shows the buttons'
// hints.
class HomeBaseDialog::CaptionBand : public DialogPart {
 public:
  explicit CaptionBand(HomeBaseDialog& dialog)
      : DialogPart("HomeBaseDialogCaption"), dialog(dialog) {}

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    if (message == WM_NCHITTEST) {
      // Pressed outside the buttons, the band moves the window.
      return HitTest(ScreenToClient(Handle(), UnpackPoint(lParam))) ? HTCLIENT : HTCAPTION;
    }
    return DialogPart::WindowProc(message, wParam, lParam);
  }

  // Comparing the hovered item before and after the base handles the move updates the hint only
  // when the item under the mouse changes, not on every move.
  LResult OnMouseMove(WParam keyFlags, Point point) override {
    UiCtrl::UiItem* before = HoveredItem();
    LResult result = DialogPart::OnMouseMove(keyFlags, point);
    UiCtrl::UiItem* now = HoveredItem();
    if (now != before) ShowHint(now);
    return result;
  }

  LResult OnMouseLeave() override {
    // This is read before the base clears hovering; afterwards it would always be null.
    bool hinted = HoveredItem() != nullptr;
    LResult result = DialogPart::OnMouseLeave();
    if (hinted) ShowHint(nullptr);
    return result;
  }

  LResult OnPaint() override {
    PaintStruct paint;
    if (DeviceContext* dc = BeginPaint(Handle(), paint)) dialog.DrawFrame(*dc);
    EndPaint(Handle(), paint);
    return 1;
  }

 private:
  // A null item or one without text hides the hint. Otherwise the hint is anchored at the middle
  // of the button's bottom edge. That is in window coordinates, since Layout has placed caption
  // items there.
  void ShowHint(const UiCtrl::UiItem* item) {
    if (!item || item->GetText().empty()) {
      dialog.ShowTrackingTip(0, 0, Tip::Hide, {}, TipPlace::Below);
      return;
    }
    Rect rect = item->GetRect();
    dialog.ShowTrackingTip((rect.left + rect.right) / 2, rect.bottom, Tip::Show, item->GetText(),
                           TipPlace::Below);
  }

  HomeBaseDialog& dialog;  // owns the band
};

// The client area below the caption band, inside the border: the dialog's client items and
// controls, in client coordinates.
class HomeBaseDialog::ClientPane : public DialogPart {
 public:
  explicit ClientPane(HomeBaseDialog& dialog)
      : DialogPart("HomeBaseDialogClient"), dialog(dialog) {}

 protected:
  // The dialog paints the client area itself, then its items.
  LResult OnPaint() override {
    // The order keeps the items on top: the fill, then the dialog's own drawing, then the visible
    // items.
    PaintStruct paint;
    if (DeviceContext* dc = BeginPaint(Handle(), paint)) {
      Rect area = GetClientRect(Handle());
      dc->FillRect(area, dialog.home ? kHomeFill : kPopupFill);
      dialog.DrawClient(*dc, area);
      for (auto& [id, item] : Items()) {
        if (item->IsVisible()) item->Draw(*dc);
      }
    }
    EndPaint(Handle(), paint);
    return 1;
  }

 private:
  HomeBaseDialog& dialog;  // owns the pane
};

// The skin rectangle is kept apart from rect, because Layout rebuilds rect from it at each width.
// The translated caption becomes the text that ShowHint shows. Always returns true.
bool HomeBaseDialog::CaptionItem::CreateFromXml(WindowHandle newOwner, int32_t newId,
                                                const Rect& newRect,
                                                const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  skinRect = newRect;
  pictures = UiCtrl::LoadStateBitmaps(element);
  visible = UiCtrl::ReadIntAttribute(element, "show") != 0;
  catalog = UiCtrl::ReadTextAttribute(element, "Catalog");
  TranslateCaptionKey(element);
  text = shownCaption;
  return true;
}

void HomeBaseDialog::CaptionItem::Layout(int32_t windowWidth) {
  // For example, a right-anchored button written from -60 to -30 lands at 740 to 770 in a window
  // 800 wide.
  rect = IsRightAnchored() ? skinRect.Offset(windowWidth, 0) : skinRect;
}

void HomeBaseDialog::CaptionItem::Draw(DeviceContext& dc) {
  if (!visible) return;
  // The index comes from both the state and whether the item is enabled. A null picture pointer is
  // passed on as null.
  const auto& picture = pictures[UiCtrl::StatePictureIndex(state, enabled)];
  SkinResources::DrawPicture(&dc, picture.get(), rect.left, rect.top, rect.right, rect.bottom, 0);
}

void HomeBaseDialog::CaptionItem::SetState(ItemState newState, DeviceContext* dc) {
  state = newState;
  // With a null context only the state changes, and the button shows it at the next paint.
  if (dc) Draw(*dc);
}

void HomeBaseDialog::CaptionItem::OnMouseLBtnUp(WParam, Point) {
  // Releasing over a hidden or disabled button sends nothing.
  if (enabled && visible) PostCommand(0);
}

bool HomeBaseDialog::CaptionItem::ReloadCaption() {
  // When the new translation fails, the old text stays.
  if (!TranslateAgain()) return false;
  text = shownCaption;
  return true;
}

// `home` depends only on the template. The parts are objects here, but their windows exist only
// after OnInitDialog.
HomeBaseDialog::HomeBaseDialog(int32_t templateId, WindowHandle parent, Accent accent)
    : templateId(templateId),
      home(templateId == kHomeTemplate),
      accent(accent),
      parent(parent),
      caption(std::make_unique<CaptionBand>(*this)),
      client(std::make_unique<ClientPane>(*this)) {}

HomeBaseDialog::~HomeBaseDialog() = default;

CreateParams HomeBaseDialog::DialogParams() {
  CreateParams params = Dialog::DialogParams();
  // Only the main window starts at its restored size; a pop-up keeps the size its parameters give.
  if (home) params.rect = {0, 0, kRestoredWidth, kRestoredHeight};
  return params;
}

bool HomeBaseDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  Rect window = GetClientRect(Handle());
  // The band needs a window before BuildCaptionItems, which gives it to each button as owner.
  // LayoutChildren then places right-anchored buttons for the current width.
  caption->Create(Handle(), {0, 0, window.Width(), kCaptionHeight}, WS_VISIBLE);
  client->Create(Handle(), ClientArea(), WS_VISIBLE);
  BuildCaptionItems();
  LayoutChildren();
  return true;
}

void HomeBaseDialog::BuildCaptionItems() {
  const tinyxml2::XMLElement* element =
      SkinResources::Instance().GetResourceElement(home ? "HomeCaption" : "PopBaseCaption");
  if (!element) return;
  for (const tinyxml2::XMLElement* button = element->FirstChildElement(); button;
       button = button->NextSiblingElement()) {
    int32_t id = UiCtrl::ReadIntAttribute(*button, "id");
    // Buttons with id 0 are skipped.
    if (id == 0) continue;
    auto item = std::make_unique<CaptionItem>();
    item->CreateFromXml(caption->Handle(), id, UiCtrl::ReadRectAttributes(*button), *button);
    if (!home) {
      // Pop-ups draw every button with the fixed close pictures, whatever the skin names; their
      // disable picture is null.
      item->SetPictures(
          {Bitmap(kPopupCloseNormal), Bitmap(kPopupCloseOver), Bitmap(kPopupCloseClick), nullptr});
    }
    caption->AddItem(std::move(item));
  }
}

WindowHandle HomeBaseDialog::ClientWindow() const {
  return client->Handle();
}

Rect HomeBaseDialog::ClientArea() const {
  Rect window = GetClientRect(Handle());
  // For a 400 × 300 window this is {1, 38, 399, 299}: no border under the caption band.
  return {kBorder, kCaptionHeight, window.right - kBorder, window.bottom - kBorder};
}

HomeBaseDialog::CaptionItem* HomeBaseDialog::GetCaptionItem(int32_t id) const {
  // The band holds only what BuildCaptionItems adds, all CaptionItems, so the cast holds for items
  // found here.
  return static_cast<CaptionItem*>(caption->GetItem(id));
}

UiCtrl::UiItem* HomeBaseDialog::GetClientItem(int32_t id) const {
  return client->GetItem(id);
}

const UiCtrl::ItemTable& HomeBaseDialog::CaptionItems() const {
  return caption->Items();
}

const UiCtrl::ItemTable& HomeBaseDialog::ClientItems() const {
  return client->Items();
}

UiCtrl::UiItem* HomeBaseDialog::AddClientItem(std::unique_ptr<UiCtrl::UiItem> item) {
  return client->AddItem(std::move(item));
}

// Only texts change; nothing is laid out again.
void HomeBaseDialog::ReloadCaptions() {
  for (auto& [id, item] : caption->Items()) item->ReloadCaption();
  for (auto& [id, item] : client->Items()) item->ReloadCaption();
  RedrawCaption();
  InvalidateRect(ClientWindow(), Erase::No);
}

void HomeBaseDialog::RedrawCaption() {
  InvalidateRect(caption->Handle(), Erase::No);
}

int32_t HomeBaseDialog::LayoutFromSkin(std::string_view elementName) {
  // The items are created whether or not the size attributes below exist, and their count or -1 is
  // returned as is.
  int32_t result = client->CreateItemsFrom(elementName);
  const tinyxml2::XMLElement* element = SkinResources::Instance().GetResourceElement(elementName);
  if (!element) return result;
  int32_t width = UiCtrl::ReadIntAttribute(*element, "width");
  int32_t height = UiCtrl::ReadIntAttribute(*element, "height");
  // Anything smaller could not hold the caption band and the border.
  if (width >= 2 * kBorder && height >= kCaptionHeight + kBorder) {
    SetWindowPos(Handle(), HWND_TOP, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  client->Repaint();
  return result;
}

Rect HomeBaseDialog::SkinPartRect(std::string_view elementName, std::string_view part,
                                  const Rect& fallback) {
  return UiCtrl::SkinPartRect(elementName, part, fallback);
}

void HomeBaseDialog::LayoutChildren() {
  // A WM_SIZE can arrive before OnInitDialog has created the band; there is nothing to lay out
  // then.
  if (!caption->Handle()) return;
  Rect window = GetClientRect(Handle());
  for (auto& [id, item] : caption->Items()) {
    static_cast<CaptionItem&>(*item).Layout(window.Width());
  }
  MoveWindow(caption->Handle(), {0, 0, window.Width(), kCaptionHeight});
  MoveWindow(client->Handle(), ClientArea());
  InvalidateRect(Handle(), Erase::No);
  RedrawCaption();
}

void HomeBaseDialog::DrawFrame(DeviceContext& dc) {
  // Nothing is painted while minimized.
  if (IsIconic(Handle())) return;
  Rect window = GetClientRect(Handle());
  dc.FillRect(window, home ? kHomeFill : kPopupFill);
  dc.FrameRect(window, home ? kHomeFrame : kPopupFrame);
  if (!home && accent == Accent::Yes)
    dc.FillRect({1, kAccentTop, window.right, kCaptionHeight}, kAccent);
  for (auto& [id, item] : caption->Items()) {
    if (item->IsVisible()) item->Draw(dc);
  }
  // The title is drawn last, over the fill, and is cut with an ellipsis before the buttons'
  // margin.
  SkinResources::Instance().DrawSkinText(
      dc, GetWindowText(Handle()), home ? kHomeTitle : kPopupTitle, kTitleFontHeight,
      kTitleFontWeight,
      {kTitleMargins.left, kTitleMargins.top, window.right - kTitleMargins.right, kCaptionHeight},
      DT_END_ELLIPSIS | DT_VCENTER | DT_SINGLELINE);
}

void HomeBaseDialog::DrawClient(DeviceContext&, const Rect&) {}

LResult HomeBaseDialog::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_SIZE:
      LayoutChildren();
      break;
    case WM_PAINT: {
      PaintStruct paint;
      if (DeviceContext* dc = BeginPaint(Handle(), paint)) DrawFrame(*dc);
      EndPaint(Handle(), paint);
      return 0;
    }
    // WM_PAINT covers the whole surface, so the background erase is skipped.
    case WM_ERASEBKGND:
      return 1;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_SETTEXT: {
      // The base handles these first. Afterwards the caption is repainted, because a new title or
      // activation changes what DrawFrame shows.
      LResult result = Dialog::WindowProc(message, wParam, lParam);
      RedrawCaption();
      return result;
    }
    case WM_COMMAND: {
      int32_t id = LoWord(wParam);
      // Any id in the range stops here, also one between the named four. OnCaptionCommand ignores
      // those by default.
      if (id >= kMaximizeId && id <= kCloseId) {
        OnCaptionCommand(id);
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return Dialog::WindowProc(message, wParam, lParam);
}

void HomeBaseDialog::OnCaptionCommand(int32_t id) {
  switch (id) {
    case kMaximizeId:
      SetMaximized(true);
      break;
    case kRestoreId:
      SetMaximized(false);
      break;
    case kMinimizeId:
      ShowWindow(Handle(), SW_SHOWMINIMIZED);
      break;
    case kCloseId:
      // The main window asks before it closes (its own handler).
      if (!home) EndDialog(IDCANCEL);
      break;
    default:
      break;
  }
}

void HomeBaseDialog::SetMaximized(bool maximize) {
  // Maximizing takes the whole usable area. For example, restoring on an area {0, 0, 1920, 1040}
  // gives {460, 196, 1460, 843}.
  Rect area = GetUsableScreenArea(Handle());
  Rect target = area;
  if (!maximize) {
    // Restoring always comes back to the one restored size, centred.
    int32_t left = area.left + (area.Width() - kRestoredWidth) / 2;
    int32_t top = area.top + (area.Height() - kRestoredHeight) / 2;
    target = {left, top, left + kRestoredWidth, top + kRestoredHeight};
  }
  maximized = maximize;
  // Exactly one of maximize and restore stays visible.
  if (CaptionItem* item = GetCaptionItem(kMaximizeId)) item->Show(!maximize);
  if (CaptionItem* item = GetCaptionItem(kRestoreId)) item->Show(maximize);
  // The button that was under the mouse is gone from there: none is hovered or pressed now.
  for (auto& [itemId, item] : caption->Items()) {
    // Disabled buttons keep their state. The others are redrawn at the LayoutChildren below.
    if (item->GetState() != ItemState::Disable) item->SetState(ItemState::Normal, nullptr);
  }
  // An empty usable area leaves the window where it is.
  if (!target.IsEmpty()) MoveWindow(Handle(), target);
  ShowWindow(Handle(), SW_SHOW);
  LayoutChildren();
}

bool HomeBaseDialog::PreTranslateMessage(const Message& message) {
  // Returning true swallows the key before the base dialog can act on it. Only key presses are
  // looked at.
  if (message.message != WM_KEYDOWN) return false;
  switch (message.wParam) {
    case VK_ESCAPE:
    case VK_RETURN:
      // A skinned dialog ends only by its own buttons.
      return true;
    case VK_F1:
      OpenHelp();
      return true;
    default:
      return false;
  }
}

void HomeBaseDialog::OpenHelp() {
  std::string address = SkinResources::Instance().TranslateCaption("helpUrl");
  // An empty translation opens nothing, but the usage event is reported either way.
  if (!address.empty()) platform::OpenDocument(address, platform::ShippedFilesDirectory());
  platform::UsageReportEvent(0x2103);
}

bool HomeBaseDialog::ShowTrackingTip(int32_t, int32_t, Tip, std::string_view, TipPlace) {
  return false;
}

// On another thread the lambda captures `dialog` by reference. This relies on the caller waiting
// until it has run.
intptr_t RunModalOnUiThread(const std::function<intptr_t()>& dialog) {
  if (IsUiThread()) return dialog();
  return CallOnUiThread([&] { return static_cast<LResult>(dialog()); });
}
