/*
 * Builds and draws the caption check box. CreateFromXml reads the caption and the box size, Draw
 * paints the check picture and the caption beside it, and a release toggles through
 * CheckableItem's shared helper.
 */
#include "uikit/ui_check_btn.h"

#include <algorithm>

#include "platform/ui/text_format.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

bool UiCheckBtn::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                               const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  TranslateCaptionKey(element);
  // "nSize" is read only when "bUser" is positive; otherwise the box keeps the 13-pixel default.
  boxSize =
      ReadIntAttribute(element, "bUser") > 0 ? ReadIntAttribute(element, "nSize") : kDefaultBoxSize;
  return true;
}

void UiCheckBtn::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  SkinResources& skin = SkinResources::Instance();
  auto box = skin.LoadBitmapResource(SkinResources::kBitmapType, checked ? 195 : 193);
  SkinResources::DrawPicture(&dc, box.get(), rect.left, rect.top, rect.left + boxSize,
                             rect.top + boxSize, 0);
  // The caption's line is centred on the box (or on the check area's height, if taller).
  ui::Rect textRect{rect.left + boxSize + 8, rect.top, rect.right,
                    rect.top + std::max(boxSize, kCheckAreaHeight)};
  skin.DrawSkinText(dc, shownCaption, kTextColor, 16, 400, textRect,
                    ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
}

void UiCheckBtn::OnMouseLBtnUp(ui::WParam, ui::Point point) {
  // Only a release inside CheckArea toggles the box, not a release anywhere in the item.
  ToggleOnRelease(CheckArea(), point);
}

bool UiCheckBtn::ReloadCaption() {
  return TranslateAgain();
}

}  // namespace UiCtrl
