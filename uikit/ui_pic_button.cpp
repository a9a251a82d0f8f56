/*
 * Reads a picture button's four state bitmaps from the skin and draws the one for its state; a
 * release is handled by UiItem::ReleaseAsButton.
 */
#include "uikit/ui_pic_button.h"

#include "uikit/skin_resources.h"

namespace UiCtrl {

bool UIPicButton::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                                const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  pictures = LoadStateBitmaps(element);
  return true;
}

void UIPicButton::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  // The picture index comes from both the state and the enabled flag.
  const auto& picture = pictures[StatePictureIndex(state, enabled)];
  // The picture is stretched over the whole rectangle, and pixels in the key colour are left
  // undrawn.
  SkinResources::DrawPicture(&dc, picture.get(), rect.left, rect.top, rect.right, rect.bottom,
                             kKeyColor);
}

void UIPicButton::OnMouseLBtnUp(ui::WParam, ui::Point) {
  ReleaseAsButton();
}

}  // namespace UiCtrl
