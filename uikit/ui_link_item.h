#pragma once

#include <string>

#include "platform/ui/color.h"
#include "uikit/ui_item.h"

namespace UiCtrl {

// An underlined caption that opens a page (type 4). "color" and "over" (hexadecimal, "over"
// 0xFFA200 when missing) colour it normal and hovered; "url" (translated) is the page, and
// "MaxRight" (non-zero) the furthest its right edge may go. The item is as wide as its caption,
// so only the text takes clicks. A release posts (id, 0) and opens the page, if any: a web
// address in the browser, anything else as a document beside the program. The hand cursor shows
// while the mouse is over it.
class UILinkItem : public UiItem {
 public:
  static constexpr ui::ColorRef kDefaultOverColor = 0xFFA200;
  static constexpr ui::ColorRef kClickColor = 0x985404;

  void Draw(ui::DeviceContext& dc) override;
  void SetState(ItemState newState, ui::DeviceContext* dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override;

  const std::string& Url() const { return url; }

 private:
  // Sets the right edge from the caption's width, cut at "MaxRight".
  void FitToCaption(ui::DeviceContext& dc);
  void FitToCaption();

  ui::ColorRef color = 0;
  ui::ColorRef overColor = kDefaultOverColor;
  std::string urlKey;
  std::string url;
  int32_t maxRight = 0;  // 0: no limit
};

}  // namespace UiCtrl
