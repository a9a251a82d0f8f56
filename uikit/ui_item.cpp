/*
 * Holds the behaviour every windowless item shares: it stores identity, rectangle and flags, keeps
 * the caption key beside its translated text, and reaches its owner only by posting WM_COMMAND or
 * invalidating the owner window. Subclasses override the virtual hooks and call the protected
 * helpers from their own overrides.
 */
#include "uikit/ui_item.h"

#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

void UiItem::Draw(ui::DeviceContext&) {}

void UiItem::SetState(ItemState newState, ui::DeviceContext*) {
  state = newState;
}

ItemState UiItem::Enable(bool enable) {
  enabled = enable;
  // Enabling always resets the state to Normal, so any hover or press state is lost.
  state = enable ? ItemState::Normal : ItemState::Disable;
  return state;
}

void UiItem::Create(ui::WindowHandle newOwner, int32_t newId, int32_t newType,
                    const ui::Rect& newRect) {
  owner = newOwner;
  id = newId;
  type = newType;
  rect = newRect;
}

bool UiItem::CreateFromXml(ui::WindowHandle newOwner, int32_t newId, const ui::Rect& newRect,
                           const tinyxml2::XMLElement&) {
  owner = newOwner;
  id = newId;
  rect = newRect;
  return false;
}

void UiItem::OnMouseLBtnDown(ui::WParam, ui::Point) {}
void UiItem::OnMouseLBtnUp(ui::WParam, ui::Point) {}
void UiItem::OnMouseMove(ui::WParam, ui::Point) {}

bool UiItem::SetText(std::string_view newText) {
  // The view is copied, so the caller's buffer does not need to outlive the call.
  text = std::string(newText);
  return true;
}

bool UiItem::ReloadCaption() {
  return false;
}

void UiItem::TranslateCaptionKey(const tinyxml2::XMLElement& element) {
  captionKey = ReadTextAttribute(element, "caption");
  shownCaption = SkinResources::Instance().TranslateCaption(captionKey);
}

bool UiItem::TranslateAgain() {
  // When there is no key, a caption the owner set by hand stays as it is.
  if (captionKey.empty()) return false;
  shownCaption = SkinResources::Instance().TranslateCaption(captionKey);
  return true;
}

void UiItem::PostCommand(ui::LParam value) const {
  // Only the id's low 16 bits go into the low word; the high word is 0.
  ui::PostMessage(owner, ui::WM_COMMAND, ui::MakeWParam(static_cast<uint16_t>(id), 0), value);
}

void UiItem::Repaint() const {
  ui::InvalidateRect(owner, ui::Erase::No);
}

void UiItem::ReleaseAsButton() {
  // A release on a disabled or hidden item neither changes its state nor posts.
  if (!enabled || !visible) return;
  // The state goes to Over rather than Normal because the mouse is still over the item after the
  // release. The virtual SetState lets a subclass react to the change.
  SetState(ItemState::Over, nullptr);
  PostCommand(0);
}

}  // namespace UiCtrl
