#pragma once

#include "platform/ui/color.h"
#include "uikit/ui_item.h"

namespace UiCtrl {

// A translated caption on one line (type 5): "color" (hexadecimal), "FontSize", weight 400,
// centred vertically and cut with an ellipsis. It takes no clicks.
class UIStaticItem : public UiItem {
 public:
  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  bool ReloadCaption() override;

 private:
  ui::ColorRef color = 0;
  int32_t fontSize = 0;
};

}  // namespace UiCtrl
