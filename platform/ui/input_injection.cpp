/*
 * Turns test and demo calls into SDL events pushed onto SDL's queue, so they reach windows through
 * the normal event pump. Locate maps a window, which may be a child, and a client point to its
 * top-level's SDL window id and the point in that top-level; an id of 0 means no top-level was
 * found, and the caller then pushes nothing. Mouse buttons pressed by these calls are kept in
 * g_buttons so that later motion events report them. Modifiers go into the shared UI keyboard
 * state, because mouse events carry none. Drag pumps after each step, so each event sees the
 * window as the previous one left it.
 */
#include "platform/ui/input_injection.h"

#include <SDL.h>

#include <cstring>

#include "platform/ui/messages.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_system.h"

namespace ui::inject {
namespace {

using detail::Find;
using detail::TopOf;
using detail::WindowState;

// A push target; sdlId 0 marks a window with no top-level, and every caller returns early on it.
struct Target {
  uint32_t sdlId = 0;
  Point point;  // in the top-level
};

// Adds the window's origin inside its top-level to the point; a child at (10, 20) with point (5,
// 5) gives (15, 25).
Target Locate(WindowHandle window, Point point) {
  WindowState* state = Find(window);
  WindowState* top = TopOf(state);
  if (!top) return {};
  Point origin = detail::OriginInTop(state);
  return {top->top->sdlId, {point.x + origin.x, point.y + origin.y}};
}

// Only Shift and Control are mapped, both to their left-hand keys; other bits are dropped.
uint16_t SdlModifiers(uint16_t modifiers) {
  uint16_t mod = KMOD_NONE;
  if (modifiers & kShift) mod |= KMOD_LSHIFT;
  if (modifiers & kControl) mod |= KMOD_LCTRL;
  return mod;
}

// Key events carry the modifiers; mouse events read them from the keyboard state we keep.
void SetModifiers(uint16_t modifiers) {
  // Stored only when the UI state exists; otherwise the modifiers are lost without notice.
  if (detail::UiState* ui = detail::Ui()) ui->keyModifiers = SdlModifiers(modifiers);
}

// SDL button mask of the buttons held by injected presses, shared by all windows.
uint32_t g_buttons = 0;

void PushButton(WindowHandle window, Point point, Button button, bool down, uint16_t modifiers) {
  Target target = Locate(window, point);
  if (!target.sdlId) return;
  SetModifiers(modifiers);
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = target.sdlId;
  event.button.button = button == Button::Left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = target.point.x;
  event.button.y = target.point.y;
  // SDL_BUTTON gives 1 for the left button and 4 for the right; a press sets that bit and a
  // release clears it.
  uint32_t mask = SDL_BUTTON(event.button.button);
  g_buttons = down ? (g_buttons | mask) : (g_buttons & ~mask);
  SDL_PushEvent(&event);
}

// An event of the window's top-level, as the window manager sends it.
void PushWindowEvent(WindowHandle window, SDL_WindowEventID what) {
  // Only the top-level's id is used; the point is irrelevant for window events.
  Target target = Locate(window, {});
  if (!target.sdlId) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = target.sdlId;
  event.window.event = what;
  SDL_PushEvent(&event);
}

void PushKey(uint32_t vk, uint16_t modifiers, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = detail::SdlKeyOf(vk);
  event.key.keysym.mod = SdlModifiers(modifiers);
  // The key goes to the active window's top-level; with no active window found, windowID stays 0.
  if (WindowState* active = Find(detail::Ui()->active)) event.key.windowID = active->top->sdlId;
  SDL_PushEvent(&event);
}

}  // namespace

void MouseMove(WindowHandle window, Point point, uint16_t modifiers) {
  Target target = Locate(window, point);
  if (!target.sdlId) return;
  SetModifiers(modifiers);
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = target.sdlId;
  // Reporting the held buttons lets a move after MouseDown be handled as a drag.
  event.motion.state = g_buttons;
  event.motion.x = target.point.x;
  event.motion.y = target.point.y;
  SDL_PushEvent(&event);
}

void MouseDown(WindowHandle window, Point point, Button button, uint16_t modifiers) {
  PushButton(window, point, button, true, modifiers);
}

void MouseUp(WindowHandle window, Point point, Button button, uint16_t modifiers) {
  PushButton(window, point, button, false, modifiers);
}

// The move comes first so hover state is at the point before the press.
void Click(WindowHandle window, Point point, uint16_t modifiers) {
  MouseMove(window, point, modifiers);
  MouseDown(window, point, Button::Left, modifiers);
  MouseUp(window, point, Button::Left, modifiers);
}

void Drag(WindowHandle window, Point from, Point to) {
  // Points are taken in the window as it is when each event is made; a dragged window moves
  // under the mouse, so each step is handled before the next one is made.
  Point screenFrom = ClientToScreen(window, from);
  Point screenTo = ClientToScreen(window, to);
  // Each step turns the fixed screen point back into the window's current client coordinates, then
  // handles every queued event before the next step.
  auto step = [&](Point screen, auto push) {
    push(window, ScreenToClient(window, screen));
    PumpUntilIdle();
  };
  step(screenFrom, [](WindowHandle w, Point p) { MouseMove(w, p); });
  step(screenFrom, [](WindowHandle w, Point p) { MouseDown(w, p); });
  // The middle move sits halfway along; from (0, 0) to (100, 40) it goes to (50, 20), with integer
  // division.
  step({(screenFrom.x + screenTo.x) / 2, (screenFrom.y + screenTo.y) / 2},
       [](WindowHandle w, Point p) { MouseMove(w, p); });
  step(screenTo, [](WindowHandle w, Point p) { MouseMove(w, p); });
  step(screenTo, [](WindowHandle w, Point p) { MouseUp(w, p); });
}

void Wheel(WindowHandle window, Point point, int32_t notches) {
  Target target = Locate(window, point);
  if (!target.sdlId) return;
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = target.sdlId;
  event.wheel.y = notches;
  event.wheel.preciseY = static_cast<float>(notches);
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  event.wheel.mouseX = target.point.x;
  event.wheel.mouseY = target.point.y;
  SDL_PushEvent(&event);
}

void Leave(WindowHandle window) {
  PushWindowEvent(window, SDL_WINDOWEVENT_LEAVE);
}

void Key(uint32_t virtualKey, uint16_t modifiers) {
  KeyDown(virtualKey, modifiers);
  KeyUp(virtualKey, modifiers);
}

void KeyDown(uint32_t virtualKey, uint16_t modifiers) {
  PushKey(virtualKey, modifiers, true);
}

void KeyUp(uint32_t virtualKey, uint16_t modifiers) {
  PushKey(virtualKey, modifiers, false);
}

void Text(std::string_view text) {
  // SDL's text event holds 32 bytes; longer text arrives in pieces cut between characters.
  constexpr size_t kPiece = sizeof(SDL_TextInputEvent::text) - 1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + kPiece);
    // Moves the cut back over UTF-8 continuation bytes (10xxxxxx), so no character is split
    // between two events.
    while (end < text.size() && end > start &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      --end;
    }
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, text.data() + start, end - start);
    SDL_PushEvent(&event);
    start = end;
  }
}

void Drop(WindowHandle window, Point point, const std::vector<std::string>& paths) {
  Target target = Locate(window, point);
  if (!target.sdlId) return;
  // The pointer moves to the drop point first; then SDL_DROPBEGIN, one SDL_DROPFILE per path and
  // SDL_DROPCOMPLETE follow, all for the same window.
  MouseMove(window, point);
  SDL_Event event{};
  event.type = SDL_DROPBEGIN;
  event.drop.windowID = target.sdlId;
  SDL_PushEvent(&event);
  for (const std::string& path : paths) {
    SDL_Event file{};
    file.type = SDL_DROPFILE;
    file.drop.windowID = target.sdlId;
    // Each path is a fresh SDL allocation, as SDL's own drop events carry, for the handler to
    // free.
    file.drop.file = SDL_strdup(path.c_str());
    SDL_PushEvent(&file);
  }
  event.type = SDL_DROPCOMPLETE;
  SDL_PushEvent(&event);
}

void CloseRequest(WindowHandle window) {
  PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

void QuitRequest() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void FocusToOtherProgram(WindowHandle window) {
  PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
}

}  // namespace ui::inject
