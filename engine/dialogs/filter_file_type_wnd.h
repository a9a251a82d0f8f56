#pragma once

#include <cstdint>
#include <memory>

#include "engine/dialogs/filter_drop_wnd.h"

namespace UiCtrl {

// An entry of the view drop-down: entry 100 + view reports 200 + view, so that the owner's
// command reads as the view's own number (200 all files, 201 to 205 the categories).
class FilterFileTypeItem : public FilterDropItem {
 public:
  static constexpr int32_t kChoiceOffset = 100;

  int32_t ChoiceNumber() const override { return GetId() + kChoiceOffset; }
};

// The view drop-down of the results page (skin element "SetFilterFileTypeWnd"), base id 0:
// its owner hears WM_COMMAND (kDropChoice, 200 + view index). It starts with "All files"
// (entry 100) checked, the view a results page starts on.
class FilterFileTypeWnd : public FilterDropWnd {
 public:
  static constexpr int32_t kAllFilesEntry = 100;

  FilterFileTypeWnd() : FilterDropWnd("SetFilterFileTypeWnd", 0) {}

  bool Create(ui::WindowHandle owner, const ui::Rect& rect, uint32_t style = 0) override {
    if (!FilterDropWnd::Create(owner, rect, style)) return false;
    if (CheckedEntry() == 0) SetChoice(kAllFilesEntry);
    return true;
  }

 protected:
  std::unique_ptr<UiItem> CreateItem(int32_t, int32_t) override {
    return std::make_unique<FilterFileTypeItem>();
  }
};

}  // namespace UiCtrl
