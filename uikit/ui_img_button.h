#pragma once

#include "uikit/skin_pictures.h"
#include "uikit/ui_item.h"

namespace UiCtrl {

// A button drawn by its state images (type 9): "normal", "over", "click", "disable" image files,
// at their own size at the item's top-left corner. A release over an enabled, visible
// button sets it back to hovered and posts (id, 0).
class UIImgButton : public UiItem {
 public:
  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;

 private:
  StateImages images;
};

}  // namespace UiCtrl
