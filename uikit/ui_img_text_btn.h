#pragma once

#include "platform/ui/color.h"
#include "uikit/checkable_item.h"
#include "uikit/skin_pictures.h"

namespace UiCtrl {

// A button of a state image and a caption (type 11), the option buttons and tabs of the pages.
// It fills its rectangle with "bgColor" and draws the state's image ("normal", "over", "click",
// "disable" files) at its own size: at the left edge, centred vertically and moved down by
// "icotoTop", or with "imgAlign" 1 at the top-right corner. With "isBgImg" the image is the
// button's background and the caption starts at the item's left edge, else "nGapSize" pixels
// after the image. "imgAlign" 1 ends the caption before the image, right-aligned; 2 centres it
// in bold. The caption is "TextColor", or "TextColorOver" (when non-zero) while hovered, at
// "FontSize"; its line starts (height - "nGapSize") / 2 below the top. A release inside the
// check area (the whole item with "isBgImg", else 160 x 16 from the top-left corner) toggles
// the check state and posts (id, new check state).
class UiImgTextBtn : public CheckableItem {
 public:
  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override;

 private:
  int32_t gapSize = 0;
  int32_t fontSize = 0;
  int32_t imageAlign = 0;
  bool backgroundImage = false;
  int32_t imageOffset = 0;  // "icotoTop": pixels the image moves down
  ui::ColorRef textColor = 0;
  ui::ColorRef textColorOver = 0;  // 0: the hovered caption keeps textColor
  ui::ColorRef backgroundColor = 0;
  StateImages images;
};

}  // namespace UiCtrl
