#pragma once

#include <compare>
#include <cstdint>
#include <functional>

#include "platform/ui/messages.h"

namespace ui {

// Names a window without pointing at it: an id looked up in the window registry on the UI
// thread. A worker thread may keep one and post to it after the window is gone; the message is
// then dropped. Ids are never reused within a process.
class WindowHandle {
 public:
  constexpr WindowHandle() = default;
  constexpr explicit WindowHandle(uint64_t value) : value(value) {}

  constexpr uint64_t Value() const { return value; }
  constexpr bool IsNull() const { return value == 0; }
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr auto operator<=>(const WindowHandle&, const WindowHandle&) = default;

 private:
  uint64_t value = 0;
};

// Handles travel in message parameters (a control's handle in WM_COMMAND or WM_VSCROLL).
inline LParam ToLParam(WindowHandle window) {
  return static_cast<LParam>(window.Value());
}
inline WindowHandle WindowFromParam(intptr_t value) {
  return WindowHandle(static_cast<uint64_t>(value));
}

}  // namespace ui

template <>
struct std::hash<ui::WindowHandle> {
  size_t operator()(const ui::WindowHandle& window) const noexcept {
    return std::hash<uint64_t>()(window.Value());
  }
};
