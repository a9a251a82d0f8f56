#pragma once

// State shared by the units of the window system (window.cpp, window_system.cpp,
// sdl_events.cpp). Not for use outside platform/ui.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/device_context.h"
#include "platform/ui/sdl_handles.h"
#include "platform/ui/surface.h"
#include "platform/ui/window.h"

namespace ui::detail {

struct TopLevelState {
  UniqueSdlWindow sdl;
  uint32_t sdlId = 0;
  std::unique_ptr<Surface> surface;
  // Part of the surface painted since it was last copied to the screen.
  Rect presentDirty;
  bool minimized = false;
  // The window inside this top-level that had the focus when it was last active.
  WindowHandle lastFocus;
};

struct WindowState {
  Window* object = nullptr;  // owns this state's window; outlives it
  WindowHandle handle;
  WindowState* parent = nullptr;       // a child's parent; null for a top-level
  WindowState* owner = nullptr;        // a top-level's owner, or null
  std::vector<WindowState*> children;  // z-order, bottom first
  std::vector<WindowState*> owned;     // top-levels this one owns
  Rect rect;  // a child's in its parent's client coordinates; a top-level's on the screen
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t classStyle = 0;
  int32_t id = 0;
  std::string text;
  std::optional<ColorRef> background;
  bool visible = false;
  bool enabled = true;
  bool redraw = true;
  bool destroying = false;
  bool trackLeave = false;
  CursorKind cursor = CursorKind::Arrow;
  WindowProcedure procedure;
  Rect invalid;  // client coordinates; empty when nothing needs painting
  bool erase = false;
  std::array<ScrollInfo, 2> scroll;
  std::unique_ptr<TopLevelState> top;  // set for top-levels only

  bool IsChild() const { return parent != nullptr; }
  static LResult CallObject(Window& window, uint32_t message, WParam wParam, LParam lParam) {
    return window.WindowProc(message, wParam, lParam);
  }
  static bool CallPreTranslate(Window& window, const Message& message) {
    return window.PreTranslateMessage(message);
  }
  static void ClearHandle(Window& window) { window.handle = {}; }
};

struct Timer {
  WindowHandle window;
  uintptr_t id = 0;
  uint32_t periodMs = 0;
  uint64_t dueMs = 0;
};

// What the UI thread knows; lives as long as the WindowSystem.
struct UiState {
  std::unordered_map<uint64_t, std::unique_ptr<WindowState>> registry;
  std::unordered_map<uint32_t, WindowState*> bySdlId;
  std::vector<WindowState*> topLevels;  // our z-order, bottom first
  uint64_t nextId = 0x10000;

  WindowHandle active;
  WindowHandle focus;
  WindowHandle capture;
  WindowHandle hover;  // the deepest window under the mouse

  std::vector<Timer> timers;

  // WM_PAINT in progress.
  WindowHandle painting;
  PaintStruct paint;

  // The mouse as the last event saw it.
  WindowHandle mouseTop;
  Point mousePoint;           // in mouseTop's coordinates
  uint32_t mouseButtons = 0;  // SDL button mask
  uint16_t keyModifiers = 0;  // SDL_Keymod

  // Caption drag of a top-level.
  WindowHandle dragging;
  Point dragOffset;  // mouse minus window position, screen pixels

  // Double clicks, counted per window.
  WindowHandle lastClickWindow;
  uint64_t lastClickMs = 0;
  Point lastClickPoint;

  // A drop being collected between SDL_DROPBEGIN and SDL_DROPCOMPLETE.
  uint32_t dropSdlId = 0;
  std::vector<std::string> dropPaths;

  bool focusLostPending = false;
  bool quitRequested = false;
  int32_t quitCode = 0;
  uint64_t lastPaintMs = 0;
  bool servedSentRecently = false;  // since the last paint
  bool servedSentThisRound = false;

  std::array<UniqueSdlCursor, 4> cursors;
  SDL_Cursor* shownCursor = nullptr;  // owned by `cursors` or by SDL
};

// Null when no WindowSystem runs. Called on any other thread than the UI thread, it aborts
// (RequireUiThread) naming `where`: every window operation goes through here or Find.
UiState* Ui(std::source_location where = std::source_location::current());
WindowState* Find(WindowHandle window,
                  std::source_location where = std::source_location::current());
WindowState* TopOf(WindowState* state);
// The client origin of a window in its top-level's surface.
Point OriginInTop(const WindowState* state);
Rect Union(const Rect& a, const Rect& b);

// The deepest visible window under a point of `state`'s client area (state itself when no
// child covers it).
WindowState* HitTest(WindowState* state, Point point);
// Calls the window's procedure.
LResult Dispatch(WindowState* state, uint32_t message, WParam wParam, LParam lParam);
// Runs PreTranslateMessage from the target outward, then dispatches unless one swallowed the
// message; true when swallowed.
bool DispatchInput(WindowState* target, uint32_t message, WParam wParam, LParam lParam);
void ActivateTopLevel(WindowState* top, WParam how, bool raise);
void DestroyEverything();
void PaintTopLevel(WindowState* top);
void PresentTopLevel(WindowState* top);
void ResizeSurface(WindowState* top);
void ApplyCursor(CursorKind cursor);
void HandleSdlEvent(const SDL_Event& event);
void ResolveFocusLoss();
// The window that keyboard input goes to.
WindowState* KeyboardTarget();
// The virtual key an SDL key stands for; 0 for keys the program does not use.
uint32_t VirtualKeyOf(SDL_Keycode key);
// The SDL key that types a virtual key (the left one of a pair), for injected input;
// SDLK_UNKNOWN for keys the program does not use.
SDL_Keycode SdlKeyOf(uint32_t virtualKey);
uint64_t NowMs();

}  // namespace ui::detail
