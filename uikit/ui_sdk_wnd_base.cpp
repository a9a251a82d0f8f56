/*
 * Runs a skinned page window. Create builds the window, then the items from the skin, then the
 * page's own additions. WindowProc sends size, paint and mouse messages to handlers that share the
 * item table, the off-screen buffer and the id of the hovered item. Painting fills the buffer in
 * layers (fill and frame, background, items in ascending id order, foreground) and then copies it
 * to the screen. The mouse handlers hit-test the table and set each item's state before they
 * forward the event to it.
 */
#include "uikit/ui_sdk_wnd_base.h"

#include "platform/ui/device_context.h"
#include "uikit/create_items_from_xml.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

UiSdkWndBase::UiSdkWndBase(std::string_view className, std::string_view elementName, Band band)
    : className(className), elementName(elementName), band(band) {}

// The window goes before the items, so that nothing reaches an item while the table empties.
UiSdkWndBase::~UiSdkWndBase() {
  if (Handle()) ui::DestroyWindow(Handle());
  itemTable.clear();
}

bool UiSdkWndBase::Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style) {
  // A second Create does not make a new window; it only rebuilds the buffer for the current size.
  if (Handle()) {
    OnSize();
    return true;
  }
  ui::CreateParams params;
  params.parent = parent;
  params.rect = rect;
  params.style = ui::WS_CHILD | ui::WS_CLIPSIBLINGS | style;
  // No background: the page paints every pixel itself, so an erase would only flicker.
  if (!ui::Window::Create(params)) return false;
  // With an empty element name no skin items are made; the owner adds them later through AddItem.
  if (!elementName.empty()) CreateItemsFrom(elementName);
  // This runs after the skin items exist, so the page can look them up by id here.
  OnCreateItems();
  Repaint();
  return true;
}

int32_t UiSdkWndBase::CreateItemsFrom(std::string_view name) {
  // The lambda routes each element through the virtual CreateItem, so a subclass's own item kinds
  // are used.
  return CreateItemsFromXml(itemTable, name, Handle(), [this](int32_t type, int32_t style) {
    return CreateItem(type, style);
  });
}

std::unique_ptr<UiItem> UiSdkWndBase::CreateItem(int32_t type, int32_t style) {
  return CreateItemOfType(type, style);
}

void UiSdkWndBase::OnCreateItems() {}

const tinyxml2::XMLElement* UiSdkWndBase::SkinElement() const {
  if (elementName.empty()) return nullptr;
  return SkinResources::Instance().GetResourceElement(elementName);
}

ui::Rect UiSdkWndBase::SkinPartRect(std::string_view part, const ui::Rect& fallback) const {
  return UiCtrl::SkinPartRect(elementName, part, fallback);
}

void UiSdkWndBase::ShowItem(int32_t id, bool show) {
  if (UiItem* item = GetItem(id)) item->Show(show);
}

ui::Rect UiSdkWndBase::ItemRect(int32_t id) const {
  UiItem* item = GetItem(id);
  return item ? item->GetRect() : ui::Rect{};
}

UiItem* UiSdkWndBase::AddItem(std::unique_ptr<UiItem> item) {
  if (!item) return nullptr;
  int32_t id = item->GetId();
  // If the hovered item is being replaced, the hover is cleared, so the next mouse move does not
  // reset the new item's state.
  if (id == hoveredId) hoveredId = 0;
  UiItem* added = item.get();
  // Assigning to an existing id destroys the old item.
  itemTable[id] = std::move(item);
  return added;
}

void UiSdkWndBase::DrawItem(int32_t id, ui::DeviceContext& dc) const {
  UiItem* item = GetItem(id);
  if (item && item->IsVisible()) item->Draw(dc);
}

int32_t UiSdkWndBase::ReloadLanguage() {
  return 0;
}

int32_t UiSdkWndBase::ReloadItemCaptions() {
  int32_t translated = 0;
  for (auto& [id, item] : itemTable) translated += item->ReloadCaption() ? 1 : 0;
  return translated;
}

UiItem* UiSdkWndBase::GetItem(int32_t id) const {
  auto found = itemTable.find(id);
  return found == itemTable.end() ? nullptr : found->second.get();
}

UiItem* UiSdkWndBase::HitTest(ui::Point point) const {
  for (const auto& [id, item] : itemTable) {
    // The map iterates in ascending id order, so where items overlap the smaller id is hit first.
    if (item->IsVisible() && item->GetRect().Contains(point)) return item.get();
  }
  return nullptr;
}

void UiSdkWndBase::Repaint() {
  ui::InvalidateRect(Handle(), ui::Erase::No);
}

void UiSdkWndBase::SetBandPictures(std::shared_ptr<const ui::Image> first,
                                   std::shared_ptr<const ui::Image> second) {
  bandPictures[0] = std::move(first);
  bandPictures[1] = std::move(second);
}

ui::LResult UiSdkWndBase::WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case ui::WM_SIZE:
      OnSize();
      break;
    case ui::WM_PAINT:
      return OnPaint();
    case ui::WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so the system does not clear it before the
      // buffered paint.
      return 1;
    case ui::WM_MOUSEMOVE:
      OnMouseMove(wParam, ui::UnpackPoint(lParam));
      break;
    case ui::WM_LBUTTONDOWN:
      OnLButtonDown(wParam, ui::UnpackPoint(lParam));
      break;
    case ui::WM_LBUTTONUP:
      OnLButtonUp(wParam, ui::UnpackPoint(lParam));
      break;
    case ui::WM_MOUSEWHEEL:
      OnMouseWheel(wParam, lParam);
      break;
    case ui::WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    default:
      break;
  }
  // Every message except WM_PAINT and WM_ERASEBKGND also reaches DefWindowProc after it is handled
  // here.
  return DefWindowProc(message, wParam, lParam);
}

ui::LResult UiSdkWndBase::OnSize() {
  ui::Rect client = ui::GetClientRect(Handle());
  // A minimised or zero-sized window keeps its old buffer.
  if (client.Width() < 1 || client.Height() < 1) return 0;
  buffer = std::make_unique<ui::Surface>(client.Width(), client.Height());
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
  return 1;
}

ui::LResult UiSdkWndBase::OnPaint() {
  ui::PaintStruct paint;
  ui::DeviceContext* dc = ui::BeginPaint(Handle(), paint);
  // Before the first usable WM_SIZE there is no buffer, so nothing is drawn, but EndPaint still
  // runs.
  if (dc && buffer && buffer->IsValid()) {
    ui::Rect client = ui::GetClientRect(Handle());
    ui::DeviceContext bufferDc(*buffer);
    bufferDc.FillRect(client, kWindowFill);
    bufferDc.FrameRect(client, kWindowFrame);
    DrawBackground(bufferDc);
    for (auto& [id, item] : itemTable) {
      if (item->IsVisible()) item->Draw(bufferDc);
    }
    DrawForeground(bufferDc);
    // One pixel to the right, without the last column and row: the place the skin's page
    // layouts were drawn for.
    dc->BitBlt(1, 0, client.Width() - 2, client.Height() - 1, bufferDc, 0, 0);
  }
  // EndPaint is always called so that the paint cycle is closed.
  ui::EndPaint(Handle(), paint);
  return 1;
}

void UiSdkWndBase::DrawBackground(ui::DeviceContext& dc) {
  if (band != Band::Gradient) return;
  ui::Rect client = ui::GetClientRect(Handle());
  // Example: a client height of 400 gives a band from y = 350 to 400.
  dc.GradientFillVertical({0, client.bottom - kBandHeight, client.Width(), client.bottom}, 0xFF0000,
                          0x0000FF);
}

void UiSdkWndBase::DrawForeground(ui::DeviceContext& dc) {
  // The default draws only the first band picture.
  if (!bandPictures[0]) return;
  ui::Rect client = ui::GetClientRect(Handle());
  SkinResources::DrawPicture(&dc, bandPictures[0].get(), 0, client.bottom - kBandHeight,
                             client.Width(), client.bottom, kWindowFill);
}

ui::LResult UiSdkWndBase::OnMouseMove(ui::WParam keyFlags, ui::Point point) {
  // Mouse-leave tracking is requested once per entry; OnMouseLeave clears the flag so that the
  // next move requests it again.
  if (!tracking) {
    ui::TrackMouseEvent(Handle());
    tracking = true;
  }
  UiItem* hit = HitTest(point);
  UiItem* hovered = HoveredItem();
  // When the mouse moves within the same item, only that item hears of it and nothing is
  // repainted.
  if (hit && hit == hovered) {
    hit->OnMouseMove(keyFlags, point);
    return 1;
  }
  // The previously hovered item goes back to Normal even if it was pressed.
  if (hovered) hovered->SetState(ItemState::Normal, nullptr);
  hoveredId = hit ? hit->GetId() : 0;
  // A pressed or disabled item keeps its state under the mouse.
  bool lit = hit && hit->GetState() == ItemState::Normal;
  if (lit) hit->SetState(ItemState::Over, nullptr);
  // The window repaints only when an item's look may have changed.
  if (lit || hovered) Repaint();
  return 1;
}

ui::LResult UiSdkWndBase::OnMouseLeave() {
  tracking = false;
  if (UiItem* hovered = HoveredItem()) {
    hovered->SetState(ItemState::Normal, nullptr);
    Repaint();
  }
  hoveredId = 0;
  return 1;
}

ui::LResult UiSdkWndBase::OnLButtonDown(ui::WParam keyFlags, ui::Point point) {
  // Focus is taken so that later keyboard input comes to the page.
  ui::SetFocus(Handle());
  UiItem* hit = HitTest(point);
  // Disabled items are hit but are never pressed.
  if (hit && hit->IsEnabled()) {
    hit->SetState(ItemState::Click, nullptr);
    hit->OnMouseLBtnDown(keyFlags, point);
    Repaint();
  }
  return 1;
}

ui::LResult UiSdkWndBase::OnLButtonUp(ui::WParam keyFlags, ui::Point point) {
  if (UiItem* hit = HitTest(point)) {
    // The release goes to the item under the mouse at release time, which need not be the one that
    // was pressed: pressing item 5 and releasing over item 7 delivers the release to item 7.
    hit->OnMouseLBtnUp(keyFlags, point);
    Repaint();
  }
  return 1;
}

ui::LResult UiSdkWndBase::OnMouseWheel(ui::WParam, ui::LParam) {
  return 1;
}

}  // namespace UiCtrl
