#pragma once

#include <cstdint>
#include <memory>

#include "engine/dialogs/filter_drop_wnd.h"

namespace UiCtrl {

// An entry of the unit drop-down: it reports its own id (100 KB, 101 MB, 102 GB, 103 TB).
class FilterKBMBItem : public FilterDropItem {};

// The unit drop-down of the size dialog (skin element "SetKBMBWnd"). Its owner hears
// WM_COMMAND (kDropChoice, baseId + entry id).
class FilterKBMBWnd : public FilterDropWnd {
 public:
  static constexpr int32_t kKB = 100;
  static constexpr int32_t kMB = 101;
  static constexpr int32_t kGB = 102;
  static constexpr int32_t kTB = 103;

  explicit FilterKBMBWnd(int32_t baseId) : FilterDropWnd("SetKBMBWnd", baseId) {}

 protected:
  std::unique_ptr<UiItem> CreateItem(int32_t, int32_t) override {
    return std::make_unique<FilterKBMBItem>();
  }
};

}  // namespace UiCtrl
