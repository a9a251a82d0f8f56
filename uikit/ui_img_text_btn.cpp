/*
 * Reads a check button's layout and colours from its skin element, draws it from the image of its
 * current state plus its caption, and turns a left-button release into a toggle. CreateFromXml has
 * to run before Draw, because Draw indexes the state images and uses the gap, alignment and offset
 * that CreateFromXml fills in. The owner page calls Draw and the mouse handlers; the toggle itself
 * is left to CheckableItem.
 */
#include "uikit/ui_img_text_btn.h"

#include "platform/ui/device_context.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

bool UiImgTextBtn::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                                 const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  TranslateCaptionKey(element);
  gapSize = ReadIntAttribute(element, "nGapSize");
  fontSize = ReadIntAttribute(element, "FontSize");
  imageAlign = ReadIntAttribute(element, "imgAlign");
  // Any non-zero value of "isBgImg" counts as set.
  backgroundImage = ReadIntAttribute(element, "isBgImg") != 0;
  textColor = ReadHexColorAttribute(element, "TextColor");
  textColorOver = ReadHexColorAttribute(element, "TextColorOver");
  imageOffset = static_cast<int32_t>(ReadHexColorAttribute(element, "icotoTop"));
  backgroundColor = ReadHexColorAttribute(element, "bgColor");
  images = LoadStateImages(element);
  return true;
}

void UiImgTextBtn::Draw(ui::DeviceContext& dc) {
  if (!visible) return;
  dc.FillRect(rect, backgroundColor);
  // The state's integer value picks the image: Normal 0, Over 1, Click 2, Disable 3.
  const ui::Image& image = images[static_cast<size_t>(state)];
  ui::Size size = image.GetSize();
  // Example: top 10, height 40, image height 24 and offset 2 give y = 10 + 8 + 2 = 20.
  ui::Point imageAt{rect.left, rect.top + (rect.Height() - size.height) / 2 + imageOffset};
  // With alignment 1 the image is not centred vertically; it sits at the top, moved down only by
  // the offset.
  if (imageAlign == 1) imageAt = {rect.right - size.width, rect.top + imageOffset};
  SkinResources::DrawSkinImage(image, dc, imageAt.x, imageAt.y);

  // Example: left 0, image width 20 and gap 6 start the caption at x = 26.
  ui::Rect textRect{backgroundImage ? rect.left : rect.left + size.width + gapSize,
                    rect.top + (rect.Height() - gapSize) / 2, rect.right, rect.bottom};
  uint32_t format = ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS;
  int32_t weight = 400;
  if (imageAlign == 1) {
    textRect.left = rect.left;
    // The caption ends gapSize pixels before the image's left edge, so right-aligned text stops
    // short of the image.
    textRect.right = imageAt.x - gapSize;
    format |= ui::DT_RIGHT;
  } else if (imageAlign == 2) {
    weight = 700;
    format |= ui::DT_CENTER;
  }
  // A hover colour of 0 is treated as unset, so pure black cannot serve as a hover colour.
  ui::ColorRef color = state == ItemState::Over && textColorOver != 0 ? textColorOver : textColor;
  SkinResources::Instance().DrawSkinText(dc, shownCaption, color, fontSize, weight, textRect,
                                         format);
}

void UiImgTextBtn::OnMouseLBtnUp(ui::WParam, ui::Point point) {
  // With a background image the whole rectangle takes the release; otherwise only CheckArea does.
  ToggleOnRelease(backgroundImage ? rect : CheckArea(), point);
}

bool UiImgTextBtn::ReloadCaption() {
  return TranslateAgain();
}

}  // namespace UiCtrl
