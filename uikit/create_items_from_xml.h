#pragma once

#include <cstdint>
#include <functional>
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

// Makes the item of a skin "type" with the push button's `style`; null skips the element.
using ItemFactory = std::function<std::unique_ptr<UiItem>(int32_t type, int32_t style)>;

// Fills `table` with the items of the skin element `elementName`, in document order, owned by
// `owner` (which receives their commands), each made by `make` (CreateItemOfType when empty).
// An element whose "id" is missing or 0, or for whose "type" `make` gives nothing, makes no
// item; an item with the id of an earlier one replaces it. Numbers that are not numbers read as
// 0. Returns -1 when the skin has no such element, else 0. Windows call it through
// UiSdkWndBase::Create, which fills their own table.
int32_t CreateItemsFromXml(ItemTable& table, std::string_view elementName, ui::WindowHandle owner,
                           const ItemFactory& make = {});

// The rectangle of the first child element named `part` of the skin element `elementName` (a
// part a window draws or creates itself, written without an "id"), or `fallback` when the skin
// lacks either.
ui::Rect SkinPartRect(std::string_view elementName, std::string_view part,
                      const ui::Rect& fallback);

}  // namespace UiCtrl
