/*
 * Loads the four state images and draws the one StatePictureIndex picks for the state and enabled
 * flag, unscaled at the top-left corner. A release is handled by ReleaseAsButton.
 */
#include "uikit/ui_img_button.h"

#include "uikit/skin_resources.h"

namespace UiCtrl {

bool UIImgButton::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                                const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  images = LoadStateImages(element);
  return true;
}

void UIImgButton::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  SkinResources::DrawSkinImage(images[StatePictureIndex(state, enabled)], dc, rect.left, rect.top);
}

void UIImgButton::OnMouseLBtnUp(ui::WParam, ui::Point) {
  ReleaseAsButton();
}

}  // namespace UiCtrl
