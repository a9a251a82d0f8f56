#pragma once

#include <memory>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/checkable_item.h"

namespace UiCtrl {

// A check or radio entry of a light list (type 2), drawn by embedded pictures: "normal" is the
// unchecked box and, with a non-zero "bUser", "press" the checked and "disable" the disabled
// one (the shared boxes 193 and 195 stand in for what is not given). While hovered the entry is
// framed and lit and shows the "over" picture beneath its box; a checked radio entry ("radio"
// non-zero) stays lit. "caption1" is drawn beside the box and "caption2" right-aligned. "root"
// is kept for the owner. A press toggles the check state and posts (id, 0).
class UiCheckBtnWithoutWnd : public CheckableItem {
 public:
  static constexpr ui::ColorRef kHoverFrame = 0xFBD6B8;
  static constexpr ui::ColorRef kHoverFill = 0xFFF8F3;
  static constexpr ui::ColorRef kRadioFrame = 0xDDAC84;
  static constexpr ui::ColorRef kRadioFill = 0xFFF5ED;
  static constexpr ui::ColorRef kKeyColor = 0xFFFFFF;

  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnDown(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override;

  bool IsRadio() const { return radio; }
  int32_t Root() const { return root; }
  const std::string& SecondCaption() const { return secondCaption; }

 private:
  std::string secondCaptionKey;
  std::string secondCaption;
  std::shared_ptr<const ui::Image> overPicture;
  std::shared_ptr<const ui::Image> uncheckedPicture;
  std::shared_ptr<const ui::Image> checkedPicture;
  std::shared_ptr<const ui::Image> disabledPicture;
  bool radio = false;
  int32_t root = 0;
};

}  // namespace UiCtrl
