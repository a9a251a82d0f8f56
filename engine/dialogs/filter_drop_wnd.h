#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/checkable_item.h"
#include "uikit/ui_sdk_wnd_base.h"

namespace UiCtrl {

// A drop-down's choice: the message an entry sends its window (first parameter: the entry's
// number), and the first parameter of the WM_COMMAND the window posts to its owner (second
// parameter: the window's base id + that number).
constexpr uint32_t kDropChoice = 0x2400;

// One entry of a drop-down, read from its skin element: the brushes "BrushColor" and
// "BrushColorHover", the text colours "color" and "Hovercolor", "FontSize", the pictures
// "checkImg" and "nocheckImg" (Res/Eng files; an empty name draws nothing) and the translated
// "caption". A click reports the entry's number to its window.
class FilterDropItem : public CheckableItem {
 public:
  bool CreateFromXml(ui::WindowHandle owner, int32_t id, const ui::Rect& rect,
                     const tinyxml2::XMLElement& element) override;
  void Draw(ui::DeviceContext& dc) override;
  void OnMouseLBtnUp(ui::WParam keyFlags, ui::Point point) override;
  bool ReloadCaption() override { return TranslateAgain(); }

  // What the entry reports when it is chosen.
  virtual int32_t ChoiceNumber() const { return id; }

 private:
  ui::ColorRef color = 0;
  ui::ColorRef hoverColor = 0;
  ui::ColorRef brushColor = 0;
  ui::ColorRef brushColorHover = 0;
  int32_t fontSize = 14;
  ui::Image checkImage;
  ui::Image uncheckImage;
};

// A drop-down list of choices (class "FilterDropWnd"): a pop-up owned by the window that
// receives the choice, laid out from a skin element whose first child gives "width" and
// "height" and whose children with an id are the entries (CreateItem makes each one the
// drop-down's entry class, whatever its "type"). Choosing an entry makes it the one
// checked entry, hides the window and posts WM_COMMAND (kDropChoice, baseId + the entry's
// number) to the owner. While it shows it holds the keyboard focus and the mouse capture, and
// it hides when it loses either, on a press outside it and on Escape. The owner shows it
// (ShowAt, or SetWindowPos with SWP_SHOWWINDOW). UI thread only.
class FilterDropWnd : public UiSdkWndBase {
 public:
  static constexpr ui::ColorRef kBackground = 0x48382F;

  ~FilterDropWnd() override;

  // Makes the hidden pop-up owned by `owner` (the window that receives the choices; the pop-up
  // stays above its top-level) at `rect`, in screen coordinates, then sized and filled from
  // the skin element. WS_VISIBLE in `style` shows it at once. False when the window cannot be
  // made; a missing element leaves it empty.
  bool Create(ui::WindowHandle owner, const ui::Rect& rect, uint32_t style = 0) override;
  // Translates the entries again (the language was switched); the number translated.
  int32_t ReloadLanguage() override;
  // Shows the window with its top-left corner at a screen point, on top, without resizing
  // it or taking the activation from the owner, and gives it the keyboard and the mouse.
  void ShowAt(ui::Point screen);
  // Hides the window and gives the mouse back; nothing when it is hidden.
  void Hide();
  // Checks the entry `entryId` and clears every other (none when no entry has that id).
  void SetChoice(int32_t entryId);
  // The entry checked, 0 when none.
  int32_t CheckedEntry() const;

  ui::WindowHandle Owner() const { return owner; }
  int32_t BaseId() const { return baseId; }
  // The number last reported by an entry; 0 before the first choice.
  int32_t LastChoice() const { return lastChoice; }

 protected:
  FilterDropWnd(std::string_view element, int32_t baseId);

  // Every entry is of the drop-down's entry class; the base makes plain entries.
  std::unique_ptr<UiItem> CreateItem(int32_t type, int32_t style) override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawBackground(ui::DeviceContext& dc) override;

 private:
  void SizeFromSkin();
  void OnShown();
  void OnChoice(int32_t number);

  ui::WindowHandle owner;
  bool shown = false;
  int32_t baseId = 0;
  int32_t lastChoice = 0;
};

}  // namespace UiCtrl
