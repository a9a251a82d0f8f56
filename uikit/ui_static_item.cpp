/*
 * Sets up a static caption from XML by running the base item setup, reading its colour and font
 * size, and translating its caption key. Drawing hands the shown caption to the shared skin
 * resources, and reloading re-runs the translation.
 */
#include "uikit/ui_static_item.h"

#include "platform/ui/text_format.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

bool UIStaticItem::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                                 const tinyxml2::XMLElement& element) {
  UiItem::CreateFromXml(newOwner, newId, newRect, element);
  color = ReadHexColorAttribute(element, "color");
  fontSize = ReadIntAttribute(element, "FontSize");
  TranslateCaptionKey(element);
  return true;
}

void UIStaticItem::Draw(ui::DeviceContext& dc) {
  // A hidden item draws nothing; its colour, size and caption stay as loaded.
  if (!visible) return;
  SkinResources::Instance().DrawSkinText(dc, shownCaption, color, fontSize, 400, rect,
                                         ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
}

bool UIStaticItem::ReloadCaption() {
  return TranslateAgain();
}

}  // namespace UiCtrl
