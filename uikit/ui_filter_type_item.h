#pragma once

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/checkable_item.h"

namespace UiCtrl {

// A row of the file-type dialog (type 8): a check image, the category's name ("Maincaption",
// in "Maincolor") and, in "color" between parentheses, the category's extension list as the
// owner sets it with SetText (when no wider than the row less 10 pixels; cut with an ellipsis
// where the name leaves less room), or the translated "caption" when the list is empty or wider.
// The row is filled with "BrushColorHover" while hovered or selected, else "BrushColor".
// A press on the check image toggles the check state and posts (id, 1); a press elsewhere
// selects the row and posts (id, 0).
//
// "User" names the key of a name the user gave the row: when it has a text, that text takes the
// place of the translated "caption". Rename stores a new one. User texts live in the user text
// file (language_config.h) whatever the language.
class UIFilterTypeItem : public CheckableItem {
 public:
  void Draw(ui::DeviceContext& dc) override;
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void OnMouseLBtnDown(ui::WParam keyFlags, ui::Point point) override;
  void SetRect(const ui::Rect& newRect) override;
  bool ReloadCaption() override;

  bool IsSelected() const { return selected; }
  void SetSelected(bool select) { selected = select; }
  // Shows `name` in place of the caption and writes it under the "User" key. False when the
  // item has no "User" key or the file cannot be written (the name shows all the same).
  bool Rename(std::string_view name);
  // Where the check image is drawn: the part of the row that toggles the check state.
  ui::Rect CheckImageRect() const { return checkImageRect; }

 private:
  void Translate();
  void LayOutCheckImage();

  ui::ColorRef mainColor = 0;
  ui::ColorRef color = 0;
  ui::ColorRef brushColor = 0;
  ui::ColorRef brushColorHover = 0;
  ui::Image checkImage;
  ui::Image uncheckImage;
  std::string mainCaptionKey;
  std::string mainCaption;
  std::string userKey;  // empty: the row cannot be renamed
  bool selected = false;
  ui::Rect checkImageRect;
};

}  // namespace UiCtrl
