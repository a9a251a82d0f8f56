#include "engine/dialogs/filter_drop_wnd.h"

#include <tinyxml2.h>

#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

// The check picture's left edge and the caption's, from the entry's left edge; the caption
// keeps a margin on the right.
constexpr int32_t kMarkLeft = 8;
constexpr int32_t kCaptionLeft = 30;
constexpr int32_t kCaptionRightMargin = 6;
constexpr int32_t kCaptionWeight = 400;

}  // namespace

bool FilterDropItem::CreateFromXml(ui::WindowHandle newOwner, int32_t newId,
                                   const ui::Rect& newRect, const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  type = ReadIntAttribute(element, "type");
  color = ReadHexColorAttribute(element, "color");
  hoverColor = ReadHexColorAttribute(element, "Hovercolor");
  brushColor = ReadHexColorAttribute(element, "BrushColor");
  brushColorHover = ReadHexColorAttribute(element, "BrushColorHover");
  fontSize = ReadIntAttribute(element, "FontSize", fontSize);
  std::string check = ReadTextAttribute(element, "checkImg");
  std::string uncheck = ReadTextAttribute(element, "nocheckImg");
  if (!check.empty()) checkImage = SkinResources::LoadSkinImageFile(check);
  if (!uncheck.empty()) uncheckImage = SkinResources::LoadSkinImageFile(uncheck);
  TranslateCaptionKey(element);
  return true;
}

void FilterDropItem::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  bool hovered = state == ItemState::Over || state == ItemState::Click;
  dc.FillRect(rect, hovered ? brushColorHover : brushColor);
  const ui::Image& mark = checked ? checkImage : uncheckImage;
  if (mark.IsValid()) {
    SkinResources::DrawSkinImage(mark, dc, rect.left + kMarkLeft,
                                 rect.top + (rect.Height() - mark.Height()) / 2);
  }
  SkinResources::Instance().DrawSkinText(
      dc, shownCaption, hovered ? hoverColor : color, fontSize, kCaptionWeight,
      {rect.left + kCaptionLeft, rect.top, rect.right - kCaptionRightMargin, rect.bottom},
      ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
}

void FilterDropItem::OnMouseLBtnUp(ui::WParam, ui::Point point) {
  if (!enabled || !visible || !rect.Contains(point)) return;
  // The window makes this the one checked entry when it takes the choice.
  ui::SendMessage(owner, kDropChoice, static_cast<ui::WParam>(ChoiceNumber()), 0);
}

FilterDropWnd::FilterDropWnd(std::string_view element, int32_t baseId)
    : UiSdkWndBase("FilterDropWnd", element), baseId(baseId) {}

FilterDropWnd::~FilterDropWnd() = default;

bool FilterDropWnd::Create(ui::WindowHandle newOwner, const ui::Rect& rect, uint32_t style) {
  if (Handle()) return true;
  ui::CreateParams params;
  params.parent = newOwner;
  params.rect = rect;
  params.style = ui::WS_POPUP;
  // A pop-up list, as a menu is one: no taskbar entry, left where it is put, and never the
  // active window, so that its owner keeps the keyboard of the desktop while it shows.
  params.exStyle = ui::WS_EX_TOOLWINDOW | ui::WS_EX_NOACTIVATE;
  params.text = ClassName();
  // The page buffer leaves the first column and the last row to the window's own fill.
  params.background = kBackground;
  // A pop-up rather than the base's child window; laid out from the skin the same way.
  if (!ui::Window::Create(params)) return false;
  owner = newOwner;
  SizeFromSkin();
  CreateItemsFrom(ElementName());
  OnCreateItems();
  if (style & ui::WS_VISIBLE) ShowAt({rect.left, rect.top});
  return true;
}

std::unique_ptr<UiItem> FilterDropWnd::CreateItem(int32_t, int32_t) {
  return std::make_unique<FilterDropItem>();
}

void FilterDropWnd::SizeFromSkin() {
  const tinyxml2::XMLElement* skin = SkinElement();
  const tinyxml2::XMLElement* size = skin ? skin->FirstChildElement() : nullptr;
  if (!size) return;
  int32_t width = ReadIntAttribute(*size, "width");
  int32_t height = ReadIntAttribute(*size, "height");
  if (width > 0 && height > 0) {
    ui::SetWindowPos(Handle(), ui::HWND_TOP, 0, 0, width, height,
                     ui::SWP_NOMOVE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
  }
}

int32_t FilterDropWnd::ReloadLanguage() {
  int32_t translated = ReloadItemCaptions();
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
  return translated;
}

void FilterDropWnd::ShowAt(ui::Point screen) {
  ui::SetWindowPos(Handle(), ui::HWND_TOP, screen.x, screen.y, 0, 0,
                   ui::SWP_NOSIZE | ui::SWP_SHOWWINDOW | ui::SWP_NOACTIVATE);
}

void FilterDropWnd::OnShown() {
  shown = true;
  // The list takes the keyboard and the mouse while it shows: a click anywhere else, Escape,
  // or the program losing either, closes it.
  ui::SetFocus(Handle());
  ui::SetCapture(Handle());
}

void FilterDropWnd::Hide() {
  if (!shown) return;
  shown = false;
  ui::ShowWindow(Handle(), ui::SW_HIDE);
  if (ui::GetCapture() == Handle()) ui::ReleaseCapture();
}

void FilterDropWnd::SetChoice(int32_t entryId) {
  for (const auto& [id, entry] : Items()) {
    if (auto* item = dynamic_cast<FilterDropItem*>(entry.get())) item->SetCheck(id == entryId);
  }
  Repaint();
}

int32_t FilterDropWnd::CheckedEntry() const {
  for (const auto& [id, entry] : Items()) {
    if (auto* item = dynamic_cast<const FilterDropItem*>(entry.get()); item && item->GetCheck()) {
      return id;
    }
  }
  return 0;
}

ui::LResult FilterDropWnd::WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case kDropChoice:
      OnChoice(static_cast<int32_t>(wParam));
      return 0;
    case ui::WM_ERASEBKGND:
      return DefWindowProc(message, wParam, lParam);
    case ui::WM_LBUTTONDOWN:
    case ui::WM_RBUTTONDOWN:
      // Held by the capture, a press outside the list dismisses it.
      if (!ui::GetClientRect(Handle()).Contains(ui::UnpackPoint(lParam))) {
        Hide();
        return 0;
      }
      break;
    case ui::WM_SHOWWINDOW:
      // However the owner shows it (ShowAt, SetWindowPos, ShowWindow).
      if (wParam != 0) OnShown();
      break;
    case ui::WM_KEYDOWN:
      if (wParam == ui::VK_ESCAPE) Hide();
      return 0;
    case ui::WM_KILLFOCUS:
    case ui::WM_CAPTURECHANGED:
      Hide();
      break;
    default:
      break;
  }
  return UiSdkWndBase::WindowProc(message, wParam, lParam);
}

void FilterDropWnd::OnChoice(int32_t number) {
  lastChoice = number;
  for (const auto& [id, entry] : Items()) {
    auto* item = dynamic_cast<FilterDropItem*>(entry.get());
    if (item && item->ChoiceNumber() == number) SetChoice(id);
  }
  Hide();
  ui::PostMessage(owner, ui::WM_COMMAND, kDropChoice, baseId + number);
}

void FilterDropWnd::DrawBackground(ui::DeviceContext& dc) {
  dc.FillRect(ui::GetClientRect(Handle()), kBackground);
}

}  // namespace UiCtrl
