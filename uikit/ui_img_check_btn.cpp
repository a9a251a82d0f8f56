/*
 * Builds and draws the image check box. CreateFromXml reads the gap, font size, alignment, colours
 * and both images. Draw fills the background, places the image on the left or right and puts the
 * caption beside it. A release inside the check area toggles the item through the shared helper.
 */
#include "uikit/ui_img_check_btn.h"

#include "platform/ui/device_context.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

bool UiImgCheckBtn::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                                  const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  TranslateCaptionKey(element);
  gapSize = ReadIntAttribute(element, "nGapSize");
  fontSize = ReadIntAttribute(element, "FontSize");
  imageAlign = ReadIntAttribute(element, "imgAlign");
  textColor = ReadHexColorAttribute(element, "TextColor");
  backgroundColor = ReadHexColorAttribute(element, "bgColor");
  checkImage = SkinResources::LoadSkinImageFile(ReadTextAttribute(element, "CheckImg"));
  uncheckImage = SkinResources::LoadSkinImageFile(ReadTextAttribute(element, "UnCheckImg"));
  return true;
}

void UiImgCheckBtn::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  dc.FillRect(rect, backgroundColor);
  // Only the size of "CheckImg" is used, so the unchecked image is drawn into a box of that size.
  ui::Size size = checkImage.GetSize();
  // With "imgAlign" set, the image sits flush right: for rect.right 300 and a 16-wide image, its
  // left edge is 284.
  int32_t imageLeft = imageAlign != 0 ? rect.right - size.width : rect.left;
  ui::Rect imageRect = ui::Rect::FromSize({imageLeft, rect.top}, size);
  SkinResources::DrawPicture(&dc, checked ? &checkImage : &uncheckImage, imageRect.left,
                             imageRect.top, imageRect.right, imageRect.bottom, 0);
  // One line beside the image, centred on it (on the item when there is no image).
  ui::Rect textRect{rect.left + size.width + gapSize, rect.top, rect.right,
                    size.height > 0 ? imageRect.bottom : rect.bottom};
  uint32_t format = ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS;
  if (imageAlign != 0) {
    textRect.left = rect.left;
    // With "imgAlign" set, the text runs from the item's left edge to gapSize pixels short of the
    // image, and is right-aligned.
    textRect.right = imageRect.left - gapSize;
    format |= ui::DT_RIGHT;
  }
  SkinResources::Instance().DrawSkinText(dc, shownCaption, textColor, fontSize, 400, textRect,
                                         format);
}

void UiImgCheckBtn::OnMouseLBtnUp(ui::WParam, ui::Point point) {
  // Toggles only when the release lands inside CheckArea, and posts the new check state.
  ToggleOnRelease(CheckArea(), point);
}

bool UiImgCheckBtn::ReloadCaption() {
  return TranslateAgain();
}

}  // namespace UiCtrl
