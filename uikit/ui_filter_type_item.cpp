/*
 * Builds and draws a row of the file-type dialog. CreateFromXml reads colours, two check images
 * and three text keys. Translate resolves the captions, preferring the user's own name.
 * LayOutCheckImage centres the current check image vertically, 10 pixels in from the left. Draw
 * redoes that layout on every paint, then writes the name and a parenthesised second text. Presses
 * are split by the check image's rect.
 */
#include "uikit/ui_filter_type_item.h"

#include <algorithm>

#include "platform/ui/device_context.h"
#include "uikit/language_config.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

constexpr int32_t kImageLeft = 10;
constexpr int32_t kTextGap = 8;
constexpr int32_t kParenthesisGap = 5;
constexpr uint32_t kFormat = ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS;

}  // namespace

bool UIFilterTypeItem::CreateFromXml(ui::WindowHandle newOwner, int32_t newId,
                                     const ui::Rect& newRect, const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  mainColor = ReadHexColorAttribute(element, "Maincolor");
  color = ReadHexColorAttribute(element, "color");
  brushColor = ReadHexColorAttribute(element, "BrushColor");
  brushColorHover = ReadHexColorAttribute(element, "BrushColorHover");
  checkImage = SkinResources::LoadSkinImageFile(ReadTextAttribute(element, "checkImg"));
  uncheckImage = SkinResources::LoadSkinImageFile(ReadTextAttribute(element, "nocheckImg"));
  mainCaptionKey = ReadTextAttribute(element, "Maincaption");
  captionKey = ReadTextAttribute(element, "caption");
  userKey = ReadTextAttribute(element, "User");
  Translate();
  // Needs the rect that UiItem::CreateFromXml has just stored.
  LayOutCheckImage();
  return true;
}

void UIFilterTypeItem::SetRect(const ui::Rect& newRect) {
  UiItem::SetRect(newRect);
  LayOutCheckImage();
}

void UIFilterTypeItem::LayOutCheckImage() {
  // Takes its size from the image for the current check state, since the two images may differ in
  // size.
  ui::Size size = (checked ? checkImage : uncheckImage).GetSize();
  checkImageRect = ui::Rect::FromSize(
      {rect.left + kImageLeft, rect.top + (rect.Height() - size.height) / 2}, size);
}

void UIFilterTypeItem::Translate() {
  SkinResources& skin = SkinResources::Instance();
  mainCaption = skin.TranslateCaption(mainCaptionKey);
  std::string userName = skin.TranslateUserCaption(userKey);
  shownCaption = userName.empty() ? skin.TranslateCaption(captionKey) : userName;
}

bool UIFilterTypeItem::ReloadCaption() {
  Translate();
  return true;
}

bool UIFilterTypeItem::Rename(std::string_view name) {
  // The name shows even when there is no key or the write fails.
  shownCaption = std::string(name);
  if (userKey.empty()) return false;
  return WriteUserText(userKey, name);
}

void UIFilterTypeItem::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  bool hovered = state == ItemState::Over || state == ItemState::Click;
  dc.FillRect(rect, hovered || selected ? brushColorHover : brushColor);

  const ui::Image& image = checked ? checkImage : uncheckImage;
  // Laid out again on each draw because toggling swaps the image without recalculating the rect.
  LayOutCheckImage();
  SkinResources::DrawSkinImage(image, dc, checkImageRect.left, checkImageRect.top);

  SkinResources& skin = SkinResources::Instance();
  ui::FontScope scope(dc, skin.GetFont(16, 400, ui::Underline::No), mainColor);
  // The text starts at least 18 pixels in: with an empty image the rect's right edge is left + 10,
  // and the 8-pixel gap is added to that.
  int32_t x = std::max(checkImageRect.right, rect.left + kImageLeft) + kTextGap;
  dc.DrawText(mainCaption, ui::Rect{x, rect.top, rect.right, rect.bottom}, kFormat);
  x += dc.GetTextExtent(mainCaption).width + kTextGap;

  dc.SetTextColor(color);
  dc.DrawText("(", ui::Rect{x, rect.top, rect.right, rect.bottom}, kFormat);
  x += dc.GetTextExtent("(").width;
  int32_t closing = dc.GetTextExtent(")").width;
  // The right edge keeps room for ")" plus 10 pixels, and never falls left of x, so the rect is
  // never inverted.
  ui::Rect secondRect{x, rect.top, std::max(x, rect.right - kImageLeft - closing), rect.bottom};
  // The owner's list whenever it has one no wider than the row less 10 pixels, so the user
  // sees what the row filters (ending in an ellipsis where the name leaves less room); only a
  // longer list gives way to the caption.
  int32_t listWidth = text.empty() ? 0 : dc.GetTextExtent(text).width;
  // In a 300-pixel row, a 290-pixel list is shown, while a 291-pixel list gives way to the
  // caption.
  bool showList = !text.empty() && listWidth <= rect.Width() - 10;
  const std::string& second = showList ? text : shownCaption;
  dc.DrawText(second, secondRect, kFormat);
  // The end of the drawn text is clipped at the rect's right edge. The address test tells whether
  // the list was drawn, and only then is the 5-pixel gap added before ")".
  int32_t end = std::min(x + dc.GetTextExtent(second).width, secondRect.right);
  if (&second == &text) end += kParenthesisGap;
  dc.DrawText(")", ui::Rect{end, rect.top, rect.right, rect.bottom}, kFormat);
}

void UIFilterTypeItem::OnMouseLBtnDown(ui::WParam, ui::Point point) {
  // The hit area extends 2 pixels past the image on each side.
  if (checkImageRect.Inflate(2, 2).Contains(point)) {
    checked = !checked;
    PostCommand(1);
  } else {
    selected = true;
    PostCommand(0);
  }
}

}  // namespace UiCtrl
