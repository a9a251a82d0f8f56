#pragma once

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/checkable_item.h"

namespace UiCtrl {

// A check or radio item drawn with two images (type 10): "CheckImg" or "UnCheckImg" at the
// top-left corner (the top-right one with a non-zero "imgAlign"), at the size of "CheckImg",
// over a fill of "bgColor". The translated caption, in "TextColor" at "FontSize", starts
// "nGapSize" pixels beside the image (and ends there, right-aligned, with "imgAlign"). A
// release inside the check area (160 x 16 from the top-left corner) toggles it and posts
// (id, new check state).
class UiImgCheckBtn : public CheckableItem {
 public:
  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override;

 private:
  int32_t gapSize = 0;
  int32_t fontSize = 0;
  int32_t imageAlign = 0;  // 0: image on the left; else on the right
  ui::ColorRef textColor = 0;
  ui::ColorRef backgroundColor = 0;
  ui::Image checkImage;
  ui::Image uncheckImage;
};

}  // namespace UiCtrl
