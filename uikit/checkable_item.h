#pragma once

#include "uikit/ui_item.h"

namespace UiCtrl {

// An item with a check state (check boxes, radio items, file-type rows, toggling buttons).
// The state starts unchecked and changes by clicks or through SetCheck.
class CheckableItem : public UiItem {
 public:
  // The part of a check item that takes clicks: a 160 x 16 strip at its top-left corner, the
  // box and the start of its caption.
  static constexpr int32_t kCheckAreaWidth = 160;
  static constexpr int32_t kCheckAreaHeight = 16;

  bool GetCheck() const { return checked; }
  void SetCheck(bool check) { checked = check; }

 protected:
  ui::Rect CheckArea() const {
    return {rect.left, rect.top, rect.left + kCheckAreaWidth, rect.top + kCheckAreaHeight};
  }
  // A release inside `area` of an enabled item: toggles, posts (id, new check state) and asks
  // for a repaint.
  void ToggleOnRelease(const ui::Rect& area, ui::Point point);

  bool checked = false;
};

}  // namespace UiCtrl
