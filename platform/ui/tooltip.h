#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

// A tracking tooltip: a small top-level that never takes the keyboard, shown at a screen point
// its owner gives (the caption buttons' hints). It sizes itself to its text and stays on the
// display. The text is set directly, or asked of the owner each time the tip is shown: with
// the text kTextCallback, the owner receives WM_NOTIFY with TTN_GETDISPINFO and a ToolTipText
// whose `text` it fills. UI thread only.

namespace ui {

constexpr int32_t TTN_GETDISPINFO = -520;

struct ToolTipText {
  NotifyHeader header;
  std::string text;
};

class TrackingTooltip : public Window {
 public:
  static constexpr std::string_view kTextCallback =
      "\x01"
      "callback";

  TrackingTooltip();
  ~TrackingTooltip() override;

  // The tip window, hidden, above `owner`.
  bool Create(WindowHandle owner);
  void SetColors(ColorRef background, ColorRef text);
  void SetFont(const Font& font);
  void SetText(std::string_view text);
  // Where the tip shows: its top edge at `screen.y`, centred on `screen.x` when `centred`.
  void TrackPosition(Point screen, bool centred = true);
  // Shows (asking for the text first when it is a callback) or hides the tip.
  void TrackActivate(bool active);

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override;

 private:
  void Place();

  WindowHandle owner;
  std::string text;
  std::string shownText;
  Point position;
  bool centred = true;
  bool active = false;
  ColorRef background = 0xE1FFFF;
  ColorRef textColor = 0x000000;
  Font font;
};

}  // namespace ui
