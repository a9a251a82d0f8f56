#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/window_handle.h"

// Input for tests and demos: each call pushes the SDL events a real device would cause into
// SDL's queue, so they take the same path as real input on the next pump. Points are in the
// client coordinates of the window named, which may be a child. UI thread only.

namespace ui::inject {

enum class Button { Left, Right };

// Modifier keys held during a key or mouse event.
constexpr uint16_t kShift = 0x1;
constexpr uint16_t kControl = 0x2;

void MouseMove(WindowHandle window, Point point, uint16_t modifiers = 0);
void MouseDown(WindowHandle window, Point point, Button button = Button::Left,
               uint16_t modifiers = 0);
void MouseUp(WindowHandle window, Point point, Button button = Button::Left,
             uint16_t modifiers = 0);
// Move, press and release.
void Click(WindowHandle window, Point point, uint16_t modifiers = 0);
// Move, press, move and release along screen positions, handling each step before the next
// (a dragged window moves under the mouse).
void Drag(WindowHandle window, Point from, Point to);
void Wheel(WindowHandle window, Point point, int32_t notches);
// The mouse leaves the window's top-level.
void Leave(WindowHandle window);
// A key by its virtual key code (VK_RETURN, 'A', VK_LEFT, ...), pressed and released.
void Key(uint32_t virtualKey, uint16_t modifiers = 0);
void KeyDown(uint32_t virtualKey, uint16_t modifiers = 0);
void KeyUp(uint32_t virtualKey, uint16_t modifiers = 0);
// Typed text, UTF-8, as a text input method delivers it.
void Text(std::string_view text);
// Files dropped at a point of the window.
void Drop(WindowHandle window, Point point, const std::vector<std::string>& paths);
// The window manager asks the top-level to close.
void CloseRequest(WindowHandle window);
// The session asks the program to quit (a signal, logging out): SDL's quit event.
void QuitRequest();
// Another program takes the keyboard from the window's top-level.
void FocusToOtherProgram(WindowHandle window);

}  // namespace ui::inject
