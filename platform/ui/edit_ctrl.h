#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"

// An edit field: one line (optionally digits only and limited in length, as the size filter's
// number fields) or several wrapped lines (the extension list editor). Caret, selection by
// mouse and by shift with the arrow keys, copy / cut / paste, and text typed through SDL text
// events, so input methods and non-ASCII text work. The parent hears of changes through
// WM_COMMAND with EN_CHANGE in the high word of the first parameter and the field's handle as
// the second.
//
// The text is UTF-8; bytes that are not UTF-8 are shown and kept as U+FFFD. Positions are byte
// offsets that always fall between characters.

namespace ui {

// Styles.
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t ES_NUMBER = 0x2000;

// Messages (first and second parameters as noted).
constexpr uint32_t EM_GETSEL = 0x00B0;        // returns start | end << 16 (short texts)
constexpr uint32_t EM_SETSEL = 0x00B1;        // start, end (-1: the end of the text)
constexpr uint32_t EM_REPLACESEL = 0x00C2;    // -, const std::string*
constexpr uint32_t EM_SETLIMITTEXT = 0x00C5;  // characters (0: no practical limit)
constexpr uint32_t EM_GETLIMITTEXT = 0x00D5;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;

// Notification codes (high word of WM_COMMAND's first parameter).
constexpr uint16_t EN_SETFOCUS = 0x0100;
constexpr uint16_t EN_KILLFOCUS = 0x0200;
constexpr uint16_t EN_CHANGE = 0x0300;
constexpr uint16_t EN_MAXTEXT = 0x0501;

class EditCtrl : public Window {
 public:
  EditCtrl();
  ~EditCtrl() override;

  // A child field; `style` adds ES_* to WS_CHILD.
  bool Create(WindowHandle parent, const Rect& rect, uint32_t style, int32_t id);

  // UI thread.
  void SetText(std::string_view text) { SetWindowText(Handle(), text); }
  std::string GetText() { return GetWindowText(Handle()); }
  // Selects from `start` to `end` (byte offsets; -1 for the end); the caret goes to `end`.
  void SetSel(int32_t start, int32_t end);
  void GetSel(int32_t& start, int32_t& end) const;
  void ReplaceSel(std::string_view text);
  // 0 or less: no limit. Counted in characters.
  void SetLimitText(int32_t characters);
  void SetFont(const Font& font);
  void SetColors(ColorRef text, ColorRef background);

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override;

 private:
  struct Layout;

  bool IsMultiLine() const;
  uint32_t Style() const;
  void OnChar(char32_t character);
  void OnKeyDown(uint32_t key);
  void OnPaint();
  void Insert(std::string_view text, bool fromUser);
  void DeleteSelection();
  void Changed();
  // WM_COMMAND with `code` to the parent.
  void NotifyParent(uint16_t code);
  void MoveCaret(size_t position, bool extend);
  size_t PositionAt(Point point);
  size_t LineStep(int32_t lines);
  void ScrollToCaret();
  void Relayout();
  void BlinkRestart();
  std::string FilterForInsert(std::string_view text) const;

  std::string text;
  size_t anchor = 0;  // the fixed end of the selection
  size_t caret = 0;   // the moving end, where the caret shows
  int32_t limit = 0;  // characters; 0: none
  Point scroll;       // pixels the text is shifted left and up by
  bool caretShown = false;
  bool selecting = false;
  Font font;
  ColorRef textColor = 0x000000;
  ColorRef background = 0xFFFFFF;
  std::unique_ptr<Layout> layout;
};

}  // namespace ui
