#include "uikit/ui_link_item.h"

#include "platform/fs/program_directory.h"
#include "platform/shell/open_document.h"
#include "platform/ui/device_context.h"
#include "platform/ui/window.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

ui::Font LinkFont() {
  return SkinResources::Instance().GetFont(16, 500, ui::Underline::Yes);
}

}  // namespace

bool UILinkItem::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                               const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  color = ReadHexColorAttribute(element, "color");
  overColor =
      HasAttribute(element, "over") ? ReadHexColorAttribute(element, "over") : kDefaultOverColor;
  TranslateCaptionKey(element);
  urlKey = ReadTextAttribute(element, "url");
  url = SkinResources::Instance().TranslateCaption(urlKey);
  maxRight = ReadIntAttribute(element, "MaxRight");
  FitToCaption();
  return true;
}

void UILinkItem::FitToCaption(ui::DeviceContext& dc) {
  ui::FontScope scope(dc, LinkFont());
  int32_t right = rect.left + dc.GetTextExtent(shownCaption).width;
  if (maxRight != 0 && right > maxRight) right = maxRight;
  rect.right = right;
}

void UILinkItem::FitToCaption() {
  // Measuring needs no pixels: a context over an empty surface measures all the same.
  ui::Surface none(0, 0);
  ui::DeviceContext dc(none);
  FitToCaption(dc);
}

void UILinkItem::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  FitToCaption(dc);
  ui::ColorRef textColor = state == ItemState::Over    ? overColor
                           : state == ItemState::Click ? kClickColor
                                                       : color;
  ui::FontScope scope(dc, LinkFont(), textColor);
  dc.DrawText(shownCaption, rect, ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
}

void UILinkItem::SetState(ItemState newState, ui::DeviceContext* dc) {
  // The hand shows while the link is hovered or held, and goes whichever way the mouse leaves.
  auto pointing = [](ItemState s) { return s == ItemState::Over || s == ItemState::Click; };
  if (pointing(newState) != pointing(state)) {
    ui::CursorKind cursor = pointing(newState) ? ui::CursorKind::Hand : ui::CursorKind::Arrow;
    ui::SetClassCursor(owner, cursor);
    ui::SetCursor(cursor);
  }
  UiItem::SetState(newState, dc);
}

void UILinkItem::OnMouseLBtnUp(ui::WParam, ui::Point) {
  // Every release posts and opens, disabled or not: for a link, enabling changes the look only
  // (one rule for all links; a link that must not act is hidden instead).
  PostCommand(0);
  if (!url.empty()) platform::OpenDocument(url, platform::ShippedFilesDirectory());
}

bool UILinkItem::ReloadCaption() {
  if (!TranslateAgain()) return false;
  url = SkinResources::Instance().TranslateCaption(urlKey);
  FitToCaption();
  return true;
}

}  // namespace UiCtrl
