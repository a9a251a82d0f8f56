#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/window_handle.h"
#include "uikit/ui_sdk_wnd_base.h"

namespace UiCtrl {

// Item types, the "type" attribute of an item element.
enum ItemType : int32_t {
  kCheckBtnWithoutWnd = 2,
  kBtnWithoutWnd = 3,
  kLinkItem = 4,
  kStaticItem = 5,
  kPicButton = 6,
  kCheckBtn = 7,
  kFilterTypeItem = 8,
  kImgButton = 9,
  kImgCheckBtn = 10,
  kImgTextBtn = 11,
};

// A new item of `type` (2 to 11); `style` is the push button's style ("dUserDefine"). Null for
// any other type.
std::unique_ptr<UiItem> CreateItemOfType(int32_t type, int32_t style);

// Fills `table` with the items of the skin element `elementName`, in document order, owned by
// `owner` (which receives their commands). An element whose "id" is missing or 0, or whose
// "type" is not 2 to 11, makes no item; an item with the id of an earlier one replaces it.
// Numbers that are not numbers read as 0. Returns -1 when the skin has no such element, else 0.
int32_t CreateItemsFromXml(ItemTable& table, std::string_view elementName, ui::WindowHandle owner);

}  // namespace UiCtrl
