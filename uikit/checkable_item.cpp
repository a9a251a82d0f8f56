/*
 * Toggles an enabled check item on a release inside the given area, posting 1 or 0 for the new
 * state and asking for a repaint.
 */
#include "uikit/checkable_item.h"

namespace UiCtrl {

void CheckableItem::ToggleOnRelease(const ui::Rect& area, ui::Point point) {
  if (!enabled || !area.Contains(point)) return;
  checked = !checked;
  PostCommand(checked ? 1 : 0);
  Repaint();
}

}  // namespace UiCtrl
