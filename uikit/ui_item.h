#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_handle.h"

namespace tinyxml2 {
class XMLElement;
}

namespace ui {
class DeviceContext;
}

namespace UiCtrl {

enum class ItemState : int32_t { Normal = 0, Over = 1, Click = 2, Disable = 3 };

// A windowless item drawn by its owner window (a UiSdkWndBase, or a skinned dialog) at a
// rectangle of the owner's client area. The owner keeps the item, draws it through its
// off-screen buffer, hit-tests it and hands it the mouse; the item reports a click by posting
// WM_COMMAND (its id, and a second value of its class) to the owner. UI thread only.
class UiItem {
 public:
  UiItem() = default;
  virtual ~UiItem() = default;
  UiItem(const UiItem&) = delete;
  UiItem& operator=(const UiItem&) = delete;

  // Draws into the owner's buffer; the base draws nothing.
  virtual void Draw(ui::DeviceContext& dc);
  // Stores the state; `dc` (may be null) lets a class draw the change at once.
  virtual void SetState(ItemState newState, ui::DeviceContext* dc);
  virtual ItemState GetState() const { return state; }
  // Stores the flag and sets the state to Normal (enabling) or Disable. Returns the new state.
  virtual ItemState Enable(bool enable);
  virtual void Create(ui::WindowHandle owner, int32_t id, int32_t type, const ui::Rect& rect);
  // Stores owner, id and rectangle and reads the class's own attributes from `element`.
  // The base reads nothing and returns false.
  virtual bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                             const tinyxml2::XMLElement& element);
  // Mouse input in the owner's client coordinates. A press reaches enabled items only; a
  // release reaches every item under the mouse, and each class ignores it when disabled.
  virtual void OnMouseLBtnDown(ui::WParam keyFlags, ui::Point point);
  virtual void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point);
  // The mouse moved within the item that is already hovered.
  virtual void OnMouseMove(ui::WParam keyFlags, ui::Point point);
  virtual void SetRect(const ui::Rect& newRect) { rect = newRect; }
  virtual ui::Rect GetRect() const { return rect; }
  // Hidden items are neither drawn nor hit.
  virtual void Show(bool show) { visible = show; }
  virtual bool IsVisible() const { return visible; }
  // Free text for the owner's use (the extension list of a file-type row, for one).
  virtual bool SetText(std::string_view newText);
  virtual const std::string& GetText() const { return text; }
  // Translates the caption key again after a language change; true when the class did. The
  // base returns false.
  virtual bool ReloadCaption();

  int32_t GetId() const { return id; }
  int32_t GetType() const { return type; }
  void SetType(int32_t newType) { type = newType; }
  bool IsEnabled() const { return enabled; }
  ui::WindowHandle GetOwner() const { return owner; }
  // The key of the caption in the language file ("caption" of the skin element).
  const std::string& GetCaptionKey() const { return captionKey; }
  void SetCaptionKey(std::string_view key) { captionKey = std::string(key); }
  // The caption as drawn: the key's translation, or what the owner set in its place (a tab's
  // caption with its counts). ReloadCaption replaces it with the translation again.
  const std::string& GetShownCaption() const { return shownCaption; }
  void SetShownCaption(std::string_view caption) { shownCaption = std::string(caption); }

 protected:
  // Reads the caption key from "caption" and translates it into the shown caption.
  void TranslateCaptionKey(const tinyxml2::XMLElement& element);
  // ReloadCaption of the classes with a translated caption: false, and the caption kept, when
  // there is no key.
  bool TranslateAgain();
  // WM_COMMAND to the owner: the id in the low word, `value` as the second parameter.
  void PostCommand(ui::LParam value) const;
  // Asks the owner to paint again (the whole window, no erase).
  void Repaint() const;
  // The release of a picture button: on an enabled, visible item, back to hovered and (id, 0).
  void ReleaseAsButton();

  ItemState state = ItemState::Normal;
  std::string text;
  std::string captionKey;  // empty: the caption is not translated
  std::string shownCaption;
  int32_t id = 0;
  int32_t type = 0;
  ui::Rect rect;
  ui::WindowHandle owner;
  bool visible = true;
  bool enabled = true;
};

}  // namespace UiCtrl
