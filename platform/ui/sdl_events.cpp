// SDL events into window messages: mouse routing (capture, hover and leave, caption drags,
// double clicks), keyboard and text to the focus, drops, and the top-levels' own events.

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/ui/utf8.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_system.h"

namespace ui::detail {
namespace {

// Two left presses on one window make a double click when the second comes at most this many
// milliseconds after the first.
constexpr uint64_t kDoubleClickMs = 500;
// Both presses must also lie within this many screen pixels of each other on each axis.
constexpr int32_t kDoubleClickSlop = 4;

// Null for ids missing from bySdlId, so events for a window already destroyed are dropped by every
// caller.
WindowState* TopBySdlId(uint32_t sdlId) {
  auto found = Ui()->bySdlId.find(sdlId);
  return found == Ui()->bySdlId.end() ? nullptr : found->second;
}

// True only when the window and every ancestor up the parent chain are enabled.
bool IsEnabledChain(const WindowState* state) {
  for (; state; state = state->parent) {
    if (!state->enabled) return false;
  }
  return true;
}

// The window under a point of a top-level, or null outside it.
WindowState* WindowAt(WindowState* top, Point point) {
  // The point is relative to the top-level, so it is tested against a rect at the origin with the
  // top-level's size; a hidden top-level hits nothing.
  if (!top || !top->visible || !Rect{0, 0, top->rect.Width(), top->rect.Height()}.Contains(point)) {
    return nullptr;
  }
  return HitTest(top, point);
}

Point ScreenPoint(WindowState* top, Point point) {
  return {top->rect.left + point.x, top->rect.top + point.y};
}

// Subtracts the top-level's screen corner and the window's origin inside it: with the top at
// (100,50), a child at origin (10,20) and screen (130,80), the result is (20,10).
Point ClientPoint(WindowState* state, Point screen) {
  Point origin = OriginInTop(state);
  WindowState* top = TopOf(state);
  return {screen.x - top->rect.left - origin.x, screen.y - top->rect.top - origin.y};
}

// Built from the button mask and modifiers stored by the latest SDL events, not from a live query.
WParam KeyFlags() {
  UiState* ui = Ui();
  WParam flags = 0;
  if (ui->mouseButtons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (ui->mouseButtons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (ui->keyModifiers & KMOD_SHIFT) flags |= MK_SHIFT;
  if (ui->keyModifiers & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// Moves the hover to `now`, telling the window it leaves when it asked to hear of it.
void SetHover(WindowState* now) {
  UiState* ui = Ui();
  WindowHandle next = now ? now->handle : WindowHandle{};
  // Hover is kept as a handle, so an unchanged hover costs nothing and a destroyed window is never
  // dereferenced.
  if (ui->hover == next) return;
  WindowHandle old = ui->hover;
  ui->hover = next;
  // The old handle may name a window destroyed since; trackLeave is cleared before dispatch so
  // each request yields one WM_MOUSELEAVE.
  if (WindowState* left = Find(old); left && left->trackLeave) {
    left->trackLeave = false;
    Dispatch(left, WM_MOUSELEAVE, 0, 0);
  }
}

// Input for a disabled child goes to its first enabled ancestor; input for a disabled
// top-level (the owner of a modal dialog) goes nowhere.
WindowState* EnabledTarget(WindowState* target) {
  while (target && !IsEnabledChain(target)) target = target->parent;
  // A disabled top-level fails the check at every level, so the walk runs past it and yields null.
  return target;
}

// A press on a window that a modal dialog disabled brings the dialog forward instead.
void NudgeModal() {
  // Re-activates the top-level recorded as active instead of the one that was pressed.
  if (WindowState* active = Find(Ui()->active)) ActivateTopLevel(active, WA_ACTIVE, true);
}

void MoveDraggedWindow(Point screen) {
  UiState* ui = Ui();
  WindowState* dragged = Find(ui->dragging);
  if (!dragged) return;
  // Keeps the press's offset between mouse and window corner, moving only the position.
  SetWindowPos(dragged->handle, HWND_TOP, screen.x - ui->dragOffset.x, screen.y - ui->dragOffset.y,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The mouse in screen pixels. X11 reports it globally, which stays right while the dragged
// window lags behind its position requests; elsewhere the event's own point is all there is.
Point MouseScreenPoint(WindowState* top, Point point) {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Only while a caption drag runs; otherwise, and on other drivers, the event's point is used.
  if (driver && std::strcmp(driver, "x11") == 0 && Ui()->dragging) {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
  }
  return ScreenPoint(top, point);
}

void OnMouseMove(WindowState* top, Point point) {
  UiState* ui = Ui();
  // Remembered for DeliverDrop, which drops files at the last mouse point of the top-level under
  // it.
  ui->mouseTop = top->handle;
  ui->mousePoint = point;
  Point screen = MouseScreenPoint(top, point);
  // While a caption drag runs, the move only drags the window; no window hears WM_MOUSEMOVE.
  if (ui->dragging) {
    MoveDraggedWindow(screen);
    return;
  }
  WindowState* under = WindowAt(top, point);
  SetHover(under);
  // Capture wins over the window under the pointer.
  WindowState* target = Find(ui->capture);
  if (!target) target = EnabledTarget(under);
  if (!target || !IsEnabledChain(TopOf(target))) return;
  // WM_SETCURSOR is skipped under capture; its handler may destroy the target, hence the lookup
  // that follows.
  if (!ui->capture) Dispatch(target, WM_SETCURSOR, static_cast<WParam>(target->handle.Value()), 0);
  if (!(target = Find(target->handle))) return;
  DispatchInput(target, WM_MOUSEMOVE, KeyFlags(), PackPoint(ClientPoint(target, screen)));
}

void OnMouseButton(WindowState* top, Point point, uint8_t button, bool down) {
  UiState* ui = Ui();
  ui->mouseTop = top->handle;
  ui->mousePoint = point;
  Point screen = ScreenPoint(top, point);
  // Releasing the left button ends a caption drag and the release reaches no window.
  if (button == SDL_BUTTON_LEFT && !down && ui->dragging) {
    ui->dragging = {};
    return;
  }
  WindowState* under = WindowAt(top, point);
  SetHover(under);
  WindowState* target = Find(ui->capture);
  if (!target) {
    // A click on a window whose top-level is disabled never reaches it; a press brings the active
    // window forward instead.
    if (under && !IsEnabledChain(TopOf(under))) {
      if (down) NudgeModal();
      return;
    }
    target = EnabledTarget(under);
  }
  if (!target) return;
  // Kept because each dispatch below may destroy the target, which is then looked up again by
  // handle.
  WindowHandle targetHandle = target->handle;

  if (down) {
    WindowState* targetTop = TopOf(target);
    // A press activates the target's top-level unless it is already active, disabled, or marked
    // WS_EX_NOACTIVATE.
    if (ui->active != targetTop->handle && targetTop->enabled &&
        !(targetTop->exStyle & WS_EX_NOACTIVATE)) {
      ActivateTopLevel(targetTop, WA_CLICKACTIVE, true);
    }
    if (!(target = Find(targetHandle))) return;
  }

  if (button == SDL_BUTTON_RIGHT) {
    DispatchInput(target, down ? WM_RBUTTONDOWN : WM_RBUTTONUP, KeyFlags(),
                  PackPoint(ClientPoint(target, screen)));
    return;
  }
  // Buttons other than left and right produce no message.
  if (button != SDL_BUTTON_LEFT) return;
  if (!down) {
    DispatchInput(target, WM_LBUTTONUP, KeyFlags(), PackPoint(ClientPoint(target, screen)));
    return;
  }

  // Without capture, a press that the window reports as HTCAPTION starts a drag of its top-level
  // and sends no WM_LBUTTONDOWN; the offset from the window corner is stored for
  // MoveDraggedWindow.
  if (!ui->capture && Dispatch(target, WM_NCHITTEST, 0, PackPoint(screen)) == HTCAPTION) {
    if (WindowState* dragged = TopOf(Find(targetHandle))) {
      ui->dragging = dragged->handle;
      Point at = MouseScreenPoint(top, point);
      ui->dragOffset = {at.x - dragged->rect.left, at.y - dragged->rect.top};
    }
    return;
  }
  if (!(target = Find(targetHandle))) return;

  uint32_t message = WM_LBUTTONDOWN;
  uint64_t now = NowMs();
  // Only classes with CS_DBLCLKS get double clicks: a press at (200,100) at 1000 ms and one at
  // (203,98) at 1300 ms give WM_LBUTTONDBLCLK.
  if (target->classStyle & CS_DBLCLKS) {
    bool twice = ui->lastClickWindow == targetHandle && now - ui->lastClickMs <= kDoubleClickMs &&
                 std::abs(screen.x - ui->lastClickPoint.x) <= kDoubleClickSlop &&
                 std::abs(screen.y - ui->lastClickPoint.y) <= kDoubleClickSlop;
    if (twice) {
      message = WM_LBUTTONDBLCLK;
      // Forgetting the window makes a third quick click a plain press that starts a new pair.
      ui->lastClickWindow = {};
    } else {
      ui->lastClickWindow = targetHandle;
      ui->lastClickMs = now;
      ui->lastClickPoint = screen;
    }
  }
  DispatchInput(target, message, KeyFlags(), PackPoint(ClientPoint(target, screen)));
}

// The wheel ignores capture and goes to the enabled window under the pointer, with the point in
// screen coordinates.
void OnMouseWheel(WindowState* top, Point point, int32_t notches) {
  if (notches == 0) return;
  WindowState* under = WindowAt(top, point);
  if (!under || !IsEnabledChain(TopOf(under))) return;
  WindowState* target = EnabledTarget(under);
  if (!target) return;
  // The signed product is kept as its low 16 bits, so a negative count survives in the high word
  // of wParam.
  auto delta = static_cast<uint16_t>(static_cast<int16_t>(notches * WHEEL_DELTA));
  DispatchInput(target, WM_MOUSEWHEEL, MakeWParam(static_cast<uint16_t>(KeyFlags()), delta),
                PackPoint(ScreenPoint(top, point)));
}

void OnKey(const SDL_KeyboardEvent& key) {
  UiState* ui = Ui();
  // Stored first so KeyFlags and the Ctrl/Alt test below see this event's modifiers.
  ui->keyModifiers = key.keysym.mod;
  uint32_t vk = VirtualKeyOf(key.keysym.sym);
  WindowState* target = KeyboardTarget();
  // Keys with no virtual key, and keystrokes when nothing enabled has the keyboard, are dropped.
  if (!vk || !target) return;
  WindowHandle handle = target->handle;
  // lParam carries a repeat count of 1, with bit 30 set for auto-repeat.
  LParam repeat = key.repeat ? (LParam{1} << 30) : 0;
  bool swallowed =
      DispatchInput(target, key.state == SDL_PRESSED ? WM_KEYDOWN : WM_KEYUP, vk, repeat | 1);
  // Releases and keystrokes that a handler swallowed produce no WM_CHAR.
  if (key.state != SDL_PRESSED || swallowed) return;
  // Keys that type a control character also arrive as WM_CHAR, as text fields expect.
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
    // The key handler may have destroyed the target; Ctrl and Alt combinations type nothing.
    if ((target = Find(handle)) && !(ui->keyModifiers & (KMOD_CTRL | KMOD_ALT))) {
      // Return gives carriage return; the other three keys pass their virtual key as the
      // character.
      DispatchInput(target, WM_CHAR, vk == VK_RETURN ? '\r' : vk, 1);
    }
  }
}

// One WM_CHAR per character of the typed text.
void OnText(const char* text) {
  std::string_view typed(text);
  // Decode advances i past each character.
  for (size_t i = 0; i < typed.size();) {
    char32_t c = utf8::Decode(typed, i);
    // The target is looked up per character because a handler may move the focus mid-string.
    if (WindowState* target = KeyboardTarget()) DispatchInput(target, WM_CHAR, c, 1);
  }
}

void DeliverDrop(WindowState* top) {
  UiState* ui = Ui();
  // The pending list and drop window are cleared first, so the next drop starts empty even when no
  // window takes this one.
  std::vector<std::string> paths = std::move(ui->dropPaths);
  ui->dropPaths.clear();
  ui->dropSdlId = 0;
  if (!top || paths.empty() || !IsEnabledChain(top)) return;
  // The last mouse point if the pointer was last over this top-level, otherwise its centre.
  Point point = ui->mouseTop == top->handle ? ui->mousePoint
                                            : Point{top->rect.Width() / 2, top->rect.Height() / 2};
  WindowState* target = WindowAt(top, point);
  while (target && !(target->exStyle & WS_EX_ACCEPTFILES)) target = target->parent;
  if (!target || !IsEnabledChain(target)) return;
  DropFiles drop{std::move(paths), ClientPoint(target, ScreenPoint(top, point))};
  // The DropFiles lives on this stack, so its address is valid only during the Dispatch call.
  Dispatch(target, WM_DROPFILES, reinterpret_cast<WParam>(&drop), 0);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  UiState* ui = Ui();
  WindowState* top = TopBySdlId(event.windowID);
  if (!top) return;
  WindowHandle handle = top->handle;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // A disabled top-level ignores close requests.
      if (top->enabled) PostMessage(handle, WM_CLOSE);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The whole window is marked for presenting again.
      top->top->presentDirty = {0, 0, top->rect.Width(), top->rect.Height()};
      break;
    case SDL_WINDOWEVENT_MOVED:
      // Only a real change updates rect and sends WM_MOVE, so a move reported back for an already
      // recorded position sends nothing.
      if (event.data1 != top->rect.left || event.data2 != top->rect.top) {
        top->rect = top->rect.Offset(event.data1 - top->rect.left, event.data2 - top->rect.top);
        Dispatch(top, WM_MOVE, 0, PackPoint({event.data1, event.data2}));
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (event.data1 != top->rect.Width() || event.data2 != top->rect.Height()) {
        top->rect.right = top->rect.left + event.data1;
        top->rect.bottom = top->rect.top + event.data2;
        // The surface is resized before WM_SIZE so the handler draws at the new size.
        ResizeSurface(top);
        Dispatch(
            top, WM_SIZE, SIZE_RESTORED,
            MakeLParam(static_cast<uint16_t>(event.data1), static_cast<uint16_t>(event.data2)));
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The minimized flag keeps repeated events from sending WM_SIZE twice.
      if (!top->top->minimized) {
        top->top->minimized = true;
        Dispatch(top, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (top->top->minimized) {
        top->top->minimized = false;
        // On restore the whole window is invalidated and erased before WM_SIZE reports the current
        // size.
        InvalidateRect(handle, Erase::Yes);
        Dispatch(top, WM_SIZE, SIZE_RESTORED,
                 MakeLParam(static_cast<uint16_t>(top->rect.Width()),
                            static_cast<uint16_t>(top->rect.Height())));
      }
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // Leaving a top-level clears the hover unless a window holds capture.
      if (ui->mouseTop == handle && !ui->capture) SetHover(nullptr);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // A gain cancels a pending loss, so a focus move between our own windows never deactivates
      // anything.
      ui->focusLostPending = false;
      if (top->exStyle & WS_EX_NOACTIVATE || !top->enabled) {
        // Tooltips and the owners of modal dialogs do not keep the keyboard.
        if (WindowState* active = Find(ui->active); active && active != top) {
          // The keyboard goes back to the active window.
          SDL_SetWindowInputFocus(active->top->sdl.get());
        }
      } else if (ui->active != handle && top->visible) {
        ActivateTopLevel(top, WA_ACTIVE, false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ui->focusLostPending = true;
      break;
    default:
      break;
  }
}

// The keys that have no ASCII virtual key. Where two SDL keys type one virtual key, the first
// is the one SdlKeyOf gives.
struct KeyPair {
  SDL_Keycode sdl;
  uint32_t virtualKey;
};
// First match wins in SdlKeyOf, so VK_RETURN maps to SDLK_RETURN, VK_SHIFT to SDLK_LSHIFT.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},     {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},     {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},   {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
};

}  // namespace

uint32_t VirtualKeyOf(SDL_Keycode key) {
  // Letters become uppercase ASCII, digits keep their ASCII codes, and F1 to F12 map in order;
  // unmapped keys give 0, which OnKey drops.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<uint32_t>(key - SDLK_F1);
  for (const KeyPair& pair : kKeys) {
    if (pair.sdl == key) return pair.virtualKey;
  }
  return 0;
}

SDL_Keycode SdlKeyOf(uint32_t virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    return static_cast<SDL_Keycode>(SDLK_a + (virtualKey - 'A'));
  }
  if (virtualKey >= '0' && virtualKey <= '9') return static_cast<SDL_Keycode>(virtualKey);
  // Inverse of VirtualKeyOf; any value without an entry gives SDLK_UNKNOWN.
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12) {
    return static_cast<SDL_Keycode>(SDLK_F1 + (virtualKey - VK_F1));
  }
  for (const KeyPair& pair : kKeys) {
    if (pair.virtualKey == virtualKey) return pair.sdl;
  }
  return SDLK_UNKNOWN;
}

WindowState* KeyboardTarget() {
  UiState* ui = Ui();
  // Focus first, then the active top-level; null when that window or an ancestor is disabled.
  WindowState* target = Find(ui->focus);
  if (!target) target = Find(ui->active);
  if (!target || !IsEnabledChain(target)) return nullptr;
  return target;
}

// Another program took the keyboard: the active window hears it is inactive, and the focus
// (a drop-down, say) hears it lost the keyboard. Decided after a batch of events, because a
// focus moving between two of our own windows arrives as a loss followed by a gain.
void ResolveFocusLoss() {
  UiState* ui = Ui();
  if (!ui->focusLostPending) return;
  ui->focusLostPending = false;
  // If SDL still reports a window with the keyboard, the loss was a move between our windows.
  if (SDL_GetKeyboardFocus() != nullptr) return;
  WindowState* active = Find(ui->active);
  if (!active) return;
  WindowHandle focus = ui->focus;
  // Focus is cleared before WM_KILLFOCUS, and the active window looked up again because that
  // handler may change or destroy it.
  ui->focus = {};
  if (WindowState* state = Find(focus)) Dispatch(state, WM_KILLFOCUS, 0, 0);
  if ((active = Find(ui->active))) {
    ui->active = {};
    Dispatch(active, WM_ACTIVATE, WA_INACTIVE, 0);
  }
}

void HandleSdlEvent(const SDL_Event& event) {
  UiState* ui = Ui();
  switch (event.type) {
    case SDL_QUIT: {
      // A signal (Ctrl+C, a session ending): ask every unowned window to close.
      for (WindowState* top : ui->topLevels) {
        // Owned windows and hidden ones get no WM_CLOSE.
        if (!top->owner && top->visible) PostMessage(top->handle, WM_CLOSE);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      // Motion events carry the full button state, replacing the stored mask.
      ui->mouseButtons = event.motion.state;
      if (WindowState* top = TopBySdlId(event.motion.windowID)) {
        OnMouseMove(top, {event.motion.x, event.motion.y});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Presses and releases update the stored mask one button at a time.
      uint32_t mask = SDL_BUTTON(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        ui->mouseButtons |= mask;
      } else {
        ui->mouseButtons &= ~mask;
      }
      if (WindowState* top = TopBySdlId(event.button.windowID)) {
        OnMouseButton(top, {event.button.x, event.button.y}, event.button.button,
                      event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (WindowState* top = TopBySdlId(event.wheel.windowID)) {
        int32_t notches = event.wheel.y;
        // Flipped wheels are negated so a positive count always means the same direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        OnMouseWheel(top, {event.wheel.mouseX, event.wheel.mouseY}, notches);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    case SDL_TEXTINPUT:
      OnText(event.text.text);
      break;
    case SDL_DROPBEGIN:
      // Starts a fresh list of paths for this window.
      ui->dropSdlId = event.drop.windowID;
      ui->dropPaths.clear();
      break;
    case SDL_DROPFILE: {
      // The file name is copied into the list and the SDL string freed when this scope ends.
      UniqueSdlText file(event.drop.file);
      if (file) ui->dropPaths.emplace_back(file.get());
      // Drivers that send no DROPBEGIN deliver each file on its own.
      if (ui->dropSdlId == 0) DeliverDrop(TopBySdlId(event.drop.windowID));
      break;
    }
    case SDL_DROPTEXT:
      // Dropped text is not delivered; its string is only freed.
      SDL_free(event.drop.file);
      break;
    case SDL_DROPCOMPLETE:
      // Falls back to the window id saved at DROPBEGIN when the event carries 0.
      DeliverDrop(TopBySdlId(event.drop.windowID ? event.drop.windowID : ui->dropSdlId));
      break;
    default:
      break;
  }
}

}  // namespace ui::detail
