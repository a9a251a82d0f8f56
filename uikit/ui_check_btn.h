#pragma once

#include "platform/ui/color.h"
#include "uikit/checkable_item.h"

namespace UiCtrl {

// A check box with a caption (type 7): the shared check pictures 195 (checked) and 193 fill a
// box of "nSize" pixels when "bUser" is positive (13 otherwise) at the item's top-left corner;
// the translated caption follows 8 pixels to its right. A release inside the check area
// (160 x 16 from the top-left corner) toggles it and posts (id, new check state).
class UiCheckBtn : public CheckableItem {
 public:
  static constexpr ui::ColorRef kTextColor = 0xE78500;
  static constexpr int32_t kDefaultBoxSize = 13;

  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override;

 private:
  int32_t boxSize = kDefaultBoxSize;
};

}  // namespace UiCtrl
