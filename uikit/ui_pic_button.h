#pragma once

#include "platform/ui/color.h"
#include "uikit/skin_pictures.h"
#include "uikit/ui_item.h"

namespace UiCtrl {

// A button drawn only by its state pictures (type 6): "normal", "over", "click", "disable"
// bitmap ids, scaled into the rectangle with white as the transparent colour. A release over an
// enabled, visible button sets it back to hovered and posts (id, 0).
class UIPicButton : public UiItem {
 public:
  static constexpr ui::ColorRef kKeyColor = 0xFFFFFF;

  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;

 private:
  StateBitmaps pictures;
};

}  // namespace UiCtrl
