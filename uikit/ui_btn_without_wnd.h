#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/color.h"
#include "uikit/skin_pictures.h"
#include "uikit/ui_item.h"

namespace UiCtrl {

// The skinned push button of every page and dialog (type 3). It draws its own state pictures
// ("normal", "over", "click", "disable" bitmap ids, used only when both "normal" and "over" are
// given) or else one of two shared sets, and its translated caption centred on one line.
// Buttons wider than the pictures are drawn in slices, so the rounded ends keep their shape.
// A release over an enabled button posts (id, 0).
//
// The style ("dUserDefine"): 1 is the primary button (set B, white caption, weight 600); 0 and
// 2 use set A and the state colours "nColor", "hColor", "pColor", "dColor" (decimal colour
// values, 0: white) with weight 500; 2 has a 30-pixel caption and is never sliced.
class UiBtnWithoutWnd : public UiItem {
 public:
  explicit UiBtnWithoutWnd(int32_t style = 0);

  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override;

  int32_t Style() const { return style; }
  // The width of the pictures' ends as the first drawn button fixed it for the process; 0 until
  // then.
  static int32_t CapWidth();

 private:
  // The picture for the current state: the button's own, else the shared set's.
  const ui::Image* StatePicture() const;
  void DrawSliced(ui::DeviceContext& dc, const ui::Image& picture, int32_t capWidth) const;

  int32_t style = 0;
  StateBitmaps ownPictures;
  std::array<ui::ColorRef, 4> stateColors{};
};

}  // namespace UiCtrl
