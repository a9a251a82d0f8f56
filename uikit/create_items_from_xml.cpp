/*
 * Builds a window's windowless items from a skin XML element. Each child element's id, rectangle,
 * style and type are read; a factory, or the built-in type switch, makes the item; the item reads
 * the rest of its attributes; and the table keeps it under its id. SkinPartRect reads the
 * rectangle of a named child that is not an item.
 */
#include "uikit/create_items_from_xml.h"

#include <tinyxml2.h>

#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"
#include "uikit/ui_btn_without_wnd.h"
#include "uikit/ui_check_btn.h"
#include "uikit/ui_check_btn_without_wnd.h"
#include "uikit/ui_filter_type_item.h"
#include "uikit/ui_img_button.h"
#include "uikit/ui_img_check_btn.h"
#include "uikit/ui_img_text_btn.h"
#include "uikit/ui_link_item.h"
#include "uikit/ui_pic_button.h"
#include "uikit/ui_static_item.h"

namespace UiCtrl {

// Only the push button takes the style. Any type outside 2 to 11 gives null, which makes
// CreateItemsFromXml skip the element.
std::unique_ptr<UiItem> CreateItemOfType(int32_t type, int32_t style) {
  switch (type) {
    case kCheckBtnWithoutWnd:
      return std::make_unique<UiCheckBtnWithoutWnd>();
    case kBtnWithoutWnd:
      return std::make_unique<UiBtnWithoutWnd>(style);
    case kLinkItem:
      return std::make_unique<UILinkItem>();
    case kStaticItem:
      return std::make_unique<UIStaticItem>();
    case kPicButton:
      return std::make_unique<UIPicButton>();
    case kCheckBtn:
      return std::make_unique<UiCheckBtn>();
    case kFilterTypeItem:
      return std::make_unique<UIFilterTypeItem>();
    case kImgButton:
      return std::make_unique<UIImgButton>();
    case kImgCheckBtn:
      return std::make_unique<UiImgCheckBtn>();
    case kImgTextBtn:
      return std::make_unique<UiImgTextBtn>();
    default:
      return nullptr;
  }
}

int32_t CreateItemsFromXml(ItemTable& table, std::string_view elementName, ui::WindowHandle owner,
                           const ItemFactory& make) {
  const tinyxml2::XMLElement* window = SkinResources::Instance().GetResourceElement(elementName);
  if (!window) return -1;
  for (const tinyxml2::XMLElement* element = window->FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    int32_t id = ReadIntAttribute(*element, "id");
    // Elements without an id, such as the parts read through SkinPartRect, are passed over here.
    if (id == 0) continue;
    ui::Rect rect = ReadRectAttributes(*element);
    int32_t style = ReadIntAttribute(*element, "dUserDefine");
    int32_t type = ReadIntAttribute(*element, "type");
    // An empty factory converts to false, so the built-in switch is used instead.
    std::unique_ptr<UiItem> item = make ? make(type, style) : CreateItemOfType(type, style);
    if (!item) continue;
    item->CreateFromXml(owner, id, rect, *element);
    item->SetType(type);
    // Only an element with a caption attribute gets a key; without one, the item has nothing to
    // reload when the language changes.
    if (HasAttribute(*element, "caption")) {
      item->SetCaptionKey(ReadTextAttribute(*element, "caption"));
    }
    table[id] = std::move(item);
  }
  return 0;
}

ui::Rect SkinPartRect(std::string_view elementName, std::string_view part,
                      const ui::Rect& fallback) {
  const tinyxml2::XMLElement* element = SkinResources::Instance().GetResourceElement(elementName);
  // The name is copied into a std::string because FirstChildElement takes a null-terminated
  // string, which a string_view need not be.
  const tinyxml2::XMLElement* child =
      element ? element->FirstChildElement(std::string(part).c_str()) : nullptr;
  return child ? ReadRectAttributes(*child) : fallback;
}

}  // namespace UiCtrl
