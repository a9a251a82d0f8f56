/*
 * Runs a handle-based window system with window messages on top of SDL. The UiState registry owns
 * one WindowState per handle. Child windows hang from parent links under a top-level, and each
 * top-level holds an SDL window and a Surface. topLevels keeps top-levels in z-order from bottom
 * to top, with owner and owned links for pop-ups. Public calls find the state by handle, change it
 * and Dispatch messages. Handlers may destroy windows, so state is looked up again after each
 * dispatch. Focus, activation, capture and hover are handles in UiState; LeaveWindow and
 * DestroyState move or clear them when a window hides or is destroyed.
 */
#include "platform/ui/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/ui/window_internal.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace detail {

// Gives null when there is no UiState, for a null handle, or for a handle no longer in the
// registry; callers use a null result to learn that a window was destroyed during a dispatch.
WindowState* Find(WindowHandle window, std::source_location where) {
  UiState* ui = Ui(where);
  if (!ui || window.IsNull()) return nullptr;
  auto found = ui->registry.find(window.Value());
  return found == ui->registry.end() ? nullptr : found->second.get();
}

// Follows parent links only, so an owned pop-up is its own top. A null input gives null.
WindowState* TopOf(WindowState* state) {
  while (state && state->parent) state = state->parent;
  return state;
}

// Adds the offsets of every window below the top-level, leaving out the top's own rect, which
// holds its screen position. For a child at (10,20) inside a child at (5,5) the result is (15,25);
// a top-level gives (0,0).
Point OriginInTop(const WindowState* state) {
  Point origin;
  for (; state && state->parent; state = state->parent) {
    origin.x += state->rect.left;
    origin.y += state->rect.top;
  }
  return origin;
}

// An empty side is ignored, so an empty invalid region never stretches the result out to the
// origin.
Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// `point` is in the client coordinates of `state`. Children are tried from the back of the vector,
// which is the top of the z-order, and the point is shifted into each hit child before recursing.
// Hidden children are skipped; disabled ones are not. The result is the deepest hit window, or
// `state` itself.
WindowState* HitTest(WindowState* state, Point point) {
  for (auto it = state->children.rbegin(); it != state->children.rend(); ++it) {
    WindowState* child = *it;
    if (child->visible && child->rect.Contains(point)) {
      return HitTest(child, {point.x - child->rect.left, point.y - child->rect.top});
    }
  }
  return state;
}

LResult Dispatch(WindowState* state, uint32_t message, WParam wParam, LParam lParam) {
  if (!state) return 0;
  // A copy: the handler may subclass or destroy the window while it runs.
  WindowProcedure procedure = state->procedure;
  // An empty procedure, like a null state, yields 0.
  return procedure ? procedure(state->handle, message, wParam, lParam) : 0;
}

// The ancestor handles are collected first and each is looked up again, because a PreTranslate
// handler may destroy windows in the chain. The first handler returning true consumes the input
// and nothing is dispatched. Otherwise the message goes to translated.window if that window still
// exists, and false is returned.
bool DispatchInput(WindowState* target, uint32_t message, WParam wParam, LParam lParam) {
  if (!target) return false;
  Message translated{target->handle, message, wParam, lParam};
  std::vector<WindowHandle> chain;
  for (WindowState* s = target; s; s = s->parent) chain.push_back(s->handle);
  for (WindowHandle window : chain) {
    WindowState* s = Find(window);
    if (s && s->object && WindowState::CallPreTranslate(*s->object, translated)) return true;
  }
  Dispatch(Find(translated.window), message, wParam, lParam);
  return false;
}

namespace {

// Follows parent links only, so owned pop-ups do not count as descendants.
bool IsDescendantOrSelf(WindowState* state, WindowState* ancestor) {
  for (; state; state = state->parent) {
    if (state == ancestor) return true;
  }
  return false;
}

// The window's rectangle in its top-level's surface, clipped by every ancestor.
Rect VisibleRectInTop(const WindowState* state) {
  Point origin = OriginInTop(state);
  // A child at (15,25) of size 50x50 inside a parent of size 40x40 at (5,5) is cut to
  // {15,25,45,45}.
  Rect visible{origin.x, origin.y, origin.x + state->rect.Width(), origin.y + state->rect.Height()};
  for (const WindowState* s = state->parent; s; s = s->parent) {
    Point o = OriginInTop(s);
    visible = visible.Intersect({o.x, o.y, o.x + s->rect.Width(), o.y + s->rect.Height()});
  }
  return visible;
}

void InvalidateInTop(WindowState* top, const Rect& rectInTop) {
  if (!top || rectInTop.IsEmpty()) return;
  // Clipped to the top-level's client area, then merged with what is already pending.
  top->invalid =
      Union(top->invalid, rectInTop.Intersect({0, 0, top->rect.Width(), top->rect.Height()}));
  top->erase = true;
}

// The area a child covers in its parent, invalidated when it moves away or hides.
void InvalidateUnder(WindowState* state) {
  // Top-levels and hidden children have painted nothing into a parent, so there is nothing to
  // uncover.
  if (!state->IsChild() || !state->visible) return;
  InvalidateInTop(TopOf(state), VisibleRectInTop(state));
}

void RemoveFrom(std::vector<WindowState*>& list, WindowState* state) {
  // Removes every occurrence; an absent pointer leaves the list unchanged.
  list.erase(std::remove(list.begin(), list.end(), state), list.end());
}

// Whether the window and all its ancestors are shown.
bool IsShownChain(const WindowState* state) {
  for (; state; state = state->parent) {
    if (!state->visible) return false;
  }
  return true;
}

// The old window gets WM_KILLFOCUS naming the new one, then the new one gets WM_SETFOCUS naming
// the old; each is looked up, so a null or destroyed handle is skipped.
void SendFocusChange(WindowHandle oldFocus, WindowHandle newFocus) {
  if (WindowState* old = Find(oldFocus)) {
    Dispatch(old, WM_KILLFOCUS, static_cast<WParam>(newFocus.Value()), 0);
  }
  if (WindowState* now = Find(newFocus)) {
    Dispatch(now, WM_SETFOCUS, static_cast<WParam>(oldFocus.Value()), 0);
  }
}

// Moves the focus without touching activation.
void SetFocusDirect(WindowHandle window) {
  UiState* ui = Ui();
  if (ui->focus == window) return;
  WindowHandle old = ui->focus;
  ui->focus = window;
  // Recorded so that ActivateTopLevel can return the focus here when this top-level is activated
  // again.
  if (WindowState* state = Find(window)) TopOf(state)->top->lastFocus = window;
  SendFocusChange(old, window);
}

bool CanActivate(const WindowState* top) {
  // Null-safe, which lets callers pass TopOf results directly.
  return top && top->visible && top->enabled && !(top->exStyle & WS_EX_NOACTIVATE);
}

// After `leaving` hides or goes away: its owner takes over, else the topmost other top-level.
void ActivateSuccessor(WindowState* leaving) {
  UiState* ui = Ui();
  // Only the active top-level hands activation on.
  if (ui->active != leaving->handle) return;
  WindowState* next = nullptr;
  if (leaving->owner && CanActivate(leaving->owner)) next = leaving->owner;
  // Reverse order walks from the topmost top-level down.
  for (auto it = ui->topLevels.rbegin(); !next && it != ui->topLevels.rend(); ++it) {
    if (*it != leaving && CanActivate(*it)) next = *it;
  }
  if (next) {
    ActivateTopLevel(next, WA_ACTIVE, true);
    return;
  }
  // No candidate: nothing stays active, `leaving` hears WA_INACTIVE and the focus is cleared.
  ui->active = {};
  Dispatch(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocusDirect({});
}

// Focus, capture and hover must not stay inside a window that hides or goes away.
void LeaveWindow(WindowState* state, bool destroying) {
  UiState* ui = Ui();
  if (WindowState* capture = Find(ui->capture); capture && IsDescendantOrSelf(capture, state)) {
    ReleaseCapture();
  }
  if (WindowState* hover = Find(ui->hover); hover && IsDescendantOrSelf(hover, state)) {
    ui->hover = {};
    // Hidden under the mouse: as far as the window can tell, the mouse left it.
    if (!destroying && hover->trackLeave) {
      hover->trackLeave = false;
      Dispatch(hover, WM_MOUSELEAVE, 0, 0);
    }
  }
  if (WindowState* focus = Find(ui->focus); focus && IsDescendantOrSelf(focus, state)) {
    WindowState* top = TopOf(state);
    // Focus falls back to the enclosing top-level, unless `state` is that top-level or the
    // top-level is itself being destroyed; in that case nothing gets focus here.
    WindowHandle next = (top != state && !top->destroying) ? top->handle : WindowHandle{};
    // While destroying, the old focus window gets no WM_KILLFOCUS; only the successor hears
    // WM_SETFOCUS, with 0 as the previous window.
    if (destroying) {
      // A window being destroyed hears nothing more.
      ui->focus = {};
      if (WindowState* successor = Find(next)) {
        ui->focus = next;
        Dispatch(successor, WM_SETFOCUS, 0, 0);
      }
    } else {
      SetFocusDirect(next);
    }
  }
  if (ui->dragging == state->handle) ui->dragging = {};
  if (!state->IsChild()) ActivateSuccessor(state);
}

void RaiseSdl(WindowState* top) {
  // Only top-levels that are shown are raised in SDL.
  if (top->top && top->visible) SDL_RaiseWindow(top->top->sdl.get());
}

// Keeps our z-order of top-levels: `top` above the others (below topmost ones unless it is
// topmost itself), then every pop-up it owns above it.
void RaiseTopLevel(WindowState* top) {
  UiState* ui = Ui();
  RemoveFrom(ui->topLevels, top);
  auto position = ui->topLevels.end();
  if (!(top->exStyle & WS_EX_TOPMOST)) {
    position = std::find_if(ui->topLevels.begin(), ui->topLevels.end(),
                            [](WindowState* s) { return (s->exStyle & WS_EX_TOPMOST) != 0; });
  }
  ui->topLevels.insert(position, top);
  RaiseSdl(top);
  std::vector<WindowState*> owned = top->owned;
  for (WindowState* popup : owned) {
    if (popup->visible) RaiseTopLevel(popup);
  }
}

// Without a window manager the window raised last takes the keyboard; hand it back.
void RestoreSdlFocus() {
  UiState* ui = Ui();
  // Only an active window that exists, is a top-level and is shown takes the keyboard.
  if (WindowState* active = Find(ui->active); active && active->top && active->visible) {
    SDL_SetWindowInputFocus(active->top->sdl.get());
  }
}

// `destroying` is set first, so a DestroyWindow call from a WM_DESTROY handler is ignored. Owned
// pop-ups and children are destroyed from the back of their lists; each removes itself from the
// list, which ends the loops. Cleanup follows: timers, the area under the window, focus, capture
// and hover, every link to the window, and finally the record itself.
void DestroyState(WindowState* state) {
  UiState* ui = Ui();
  state->destroying = true;
  Dispatch(state, WM_DESTROY, 0, 0);
  // Owned pop-ups and children go with their window, after it heard WM_DESTROY.
  while (!state->owned.empty()) DestroyState(state->owned.back());
  while (!state->children.empty()) DestroyState(state->children.back());

  std::erase_if(ui->timers, [&](const Timer& t) { return t.window == state->handle; });
  // Runs while the parent links are still in place, because InvalidateUnder finds the top-level
  // through them.
  InvalidateUnder(state);
  LeaveWindow(state, true);
  if (state->parent) RemoveFrom(state->parent->children, state);
  if (state->owner) RemoveFrom(state->owner->owned, state);
  if (ui->lastClickWindow == state->handle) ui->lastClickWindow = {};
  if (ui->mouseTop == state->handle) ui->mouseTop = {};
  if (state->top) {
    RemoveFrom(ui->topLevels, state);
    ui->bySdlId.erase(state->top->sdlId);
  }
  // The object is detached before the record goes, so a later destructor of that object does not
  // reach a freed state.
  if (state->object) WindowState::ClearHandle(*state->object);
  // `state` must not be used after this line.
  ui->registry.erase(state->handle.Value());  // frees `state`
}

}  // namespace

// With `raise`, the z-order and SDL focus are updated even when `top` is already active. Otherwise
// `active` changes before any message is sent. The previous window hears WA_INACTIVE naming `top`,
// and `top` hears `how` naming the previous window.
void ActivateTopLevel(WindowState* top, WParam how, bool raise) {
  UiState* ui = Ui();
  if (!top) return;
  if (raise) {
    RaiseTopLevel(top);
    RestoreSdlFocus();
  }
  if (ui->active == top->handle) return;
  WindowHandle old = ui->active;
  ui->active = top->handle;
  // Now that `active` names `top`, the SDL keyboard focus goes to its window.
  if (raise) RestoreSdlFocus();
  if (WindowState* previous = Find(old)) {
    Dispatch(previous, WM_ACTIVATE, WA_INACTIVE, ToLParam(top->handle));
  }
  Dispatch(top, WM_ACTIVATE, how, ToLParam(old));
  // The handlers above may have moved things; focus what this top-level last focused.
  if (ui->active != top->handle) return;
  WindowHandle target = top->top->lastFocus;
  WindowState* remembered = Find(target);
  // The remembered focus is used only if it still exists and still lies under this top-level;
  // otherwise the top-level takes the focus.
  if (!remembered || TopOf(remembered) != top) target = top->handle;
  SetFocusDirect(target);
}

void DestroyEverything() {
  UiState* ui = Ui();
  while (!ui->topLevels.empty()) DestroyState(ui->topLevels.back());
  // Drops any records still left after the top-levels are gone.
  ui->registry.clear();
}

void ResizeSurface(WindowState* top) {
  // Sizes are clamped to at least 1x1, so a 0x30 window gets a 1x30 surface.
  Size size{std::max(1, top->rect.Width()), std::max(1, top->rect.Height())};
  Surface* current = top->top->surface.get();
  // A surface of the same size is kept; a new one starts fully invalid and marked for erasing.
  if (current && current->Width() == size.width && current->Height() == size.height) return;
  top->top->surface = std::make_unique<Surface>(size.width, size.height);
  top->invalid = {0, 0, size.width, size.height};
  top->erase = true;
}

}  // namespace detail

using namespace detail;

Window::Window() = default;

// A window that is still attached is destroyed together with its object.
Window::~Window() {
  if (!handle.IsNull()) DestroyWindow(handle);
}

// Null for unknown handles and for destroyed windows.
Window* Window::FromHandle(WindowHandle window) {
  WindowState* state = Find(window);
  return state ? state->object : nullptr;
}

bool Window::Create(const CreateParams& params) {
  UiState* ui = Ui();
  // Fails if there is no UiState or this object already owns a window. It also fails when a parent
  // handle is given but unknown, or when WS_CHILD is set with no parent.
  if (!ui || !handle.IsNull()) return false;
  WindowState* related = Find(params.parent);
  if (!params.parent.IsNull() && !related) return false;
  bool child = (params.style & WS_CHILD) != 0;
  if (child && !related) return false;

  auto created = std::make_unique<WindowState>();
  WindowState* state = created.get();
  state->object = this;
  state->handle = WindowHandle(ui->nextId++);
  state->rect = params.rect;
  // WS_VISIBLE is never stored; `visible` tracks it, and the window is only shown at the end
  // through ShowWindow, after WM_CREATE.
  state->style = params.style & ~WS_VISIBLE;
  state->exStyle = params.exStyle;
  state->classStyle = params.classStyle;
  state->id = params.id;
  state->text = params.text;
  state->background = params.background;
  state->enabled = !(params.style & WS_DISABLED);
  // The procedure captures `this`, so the object must outlive its record; the destructor and
  // DestroyState together tie their lifetimes.
  state->procedure = [this](WindowHandle, uint32_t message, WParam wParam, LParam lParam) {
    return WindowState::CallObject(*this, message, wParam, lParam);
  };

  if (child) {
    state->parent = related;
  } else {
    // For a pop-up, the related window's top-level becomes the owner.
    state->owner = related ? TopOf(related) : nullptr;
    uint32_t flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (state->owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (params.exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (params.exStyle & WS_EX_TOOLWINDOW) {
      flags |= SDL_WINDOW_SKIP_TASKBAR |
               ((params.exStyle & WS_EX_NOACTIVATE) ? SDL_WINDOW_TOOLTIP : SDL_WINDOW_POPUP_MENU);
    }
    UniqueSdlWindow sdl(SDL_CreateWindow(params.text.c_str(), params.rect.left, params.rect.top,
                                         std::max(1, params.rect.Width()),
                                         std::max(1, params.rect.Height()), flags));
    // On failure nothing has been registered, and `created` frees the state.
    if (!sdl) return false;
    state->top = std::make_unique<TopLevelState>();
    state->top->sdlId = SDL_GetWindowID(sdl.get());
    state->top->sdl = std::move(sdl);
    ResizeSurface(state);
    ui->bySdlId[state->top->sdlId] = state;
  }

  handle = state->handle;
  // The registry owns the state from here; the handle is valid for messages from now on.
  ui->registry.emplace(handle.Value(), std::move(created));
  if (child) {
    related->children.push_back(state);
  } else {
    if (state->owner) state->owner->owned.push_back(state);
    ui->topLevels.push_back(state);
  }

  WindowHandle self = handle;
  // Handlers see the window fully linked. Returning -1 from WM_CREATE destroys the window and
  // makes Create fail.
  if (Dispatch(state, WM_CREATE, 0, reinterpret_cast<LParam>(&params)) == -1) {
    DestroyWindow(self);
    return false;
  }
  // Looked up again after each message, because a handler may have destroyed the window.
  if (!(state = Find(self))) return false;
  Dispatch(state, WM_SIZE, SIZE_RESTORED,
           MakeLParam(static_cast<uint16_t>(params.rect.Width()),
                      static_cast<uint16_t>(params.rect.Height())));
  if (!(state = Find(self))) return false;
  Dispatch(state, WM_MOVE, 0, PackPoint({params.rect.left, params.rect.top}));
  if (params.style & WS_VISIBLE) ShowWindow(self, SW_SHOW);
  // A handler run by ShowWindow may still destroy the window, so the result is checked through
  // `handle`.
  return !handle.IsNull();
}

LResult Window::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  // Subclasses override this; unhandled messages go to the default handling.
  return DefWindowProc(message, wParam, lParam);
}

LResult Window::DefWindowProc(uint32_t message, WParam wParam, LParam lParam) {
  return ui::DefWindowProc(handle, message, wParam, lParam);
}

bool Window::PreTranslateMessage(const Message&) {
  // By default no input is consumed before dispatch.
  return false;
}

LResult DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  WindowState* state = Find(window);
  if (!state) return 0;
  switch (message) {
    case WM_ERASEBKGND:
      // wParam carries the DeviceContext. Without a background or a context the result is 0,
      // meaning nothing was erased.
      if (!state->background || wParam == 0) return 0;
      reinterpret_cast<DeviceContext*>(wParam)->FillRect(
          {0, 0, state->rect.Width(), state->rect.Height()}, *state->background);
      return 1;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    // lParam points to a std::string; for a top-level the SDL title follows the text.
    case WM_SETTEXT:
      if (lParam == 0) return 0;
      state->text = *reinterpret_cast<const std::string*>(lParam);
      if (state->top) SDL_SetWindowTitle(state->top->sdl.get(), state->text.c_str());
      return 1;
    case WM_GETTEXT:
      // The byte length is returned even when lParam is null, so this also answers a length query.
      if (lParam != 0) *reinterpret_cast<std::string*>(lParam) = state->text;
      return static_cast<LResult>(state->text.size());
    case WM_GETTEXTLENGTH:
      return static_cast<LResult>(state->text.size());
    case WM_SETREDRAW:
      state->redraw = wParam != 0;
      return 0;
    case WM_GETSCROLLINFO:
      // wParam selects one of the two stored bars (0 or 1); the result is 1 even when nothing was
      // copied.
      if (lParam != 0 && wParam <= 1) {
        *reinterpret_cast<ScrollInfo*>(lParam) = state->scroll[wParam];
      }
      return 1;
    case WM_SETCURSOR:
      ApplyCursor(state->cursor);
      return 1;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go to the parent, as a scrolling container expects.
      if (state->parent) return SendMessage(state->parent->handle, message, wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      // Reflect what the parent left alone back to the control that sent it.
      auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
      // Only a different, still existing sender gets OCM_NOTIFY, so a window never reflects a
      // notification to itself.
      if (header && header->from != window && Find(header->from)) {
        return SendMessage(header->from, OCM_NOTIFY, wParam, lParam);
      }
      return 0;
    }
    default:
      return 0;
  }
}

bool DestroyWindow(WindowHandle window) {
  WindowState* state = Find(window);
  // A window already being destroyed gives false, so nested calls from its handlers do nothing.
  if (!state || state->destroying) return false;
  DestroyState(state);
  return true;
}

bool IsWindow(WindowHandle window) {
  return Find(window) != nullptr;
}

WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure) {
  WindowState* state = Find(window);
  if (!state) return {};
  // The previous procedure is returned so the caller can chain to it; an unknown window gives an
  // empty procedure.
  std::swap(state->procedure, procedure);
  return procedure;
}

WindowHandle GetParent(WindowHandle window) {
  WindowState* state = Find(window);
  if (!state) return {};
  // A child reports its parent, a pop-up its owner, and an unowned top-level null.
  return state->parent ? state->parent->handle
                       : (state->owner ? state->owner->handle : WindowHandle{});
}

WindowHandle SetParent(WindowHandle window, WindowHandle newParent) {
  WindowState* state = Find(window);
  WindowState* parent = Find(newParent);
  // Only children can move, and never under themselves or one of their descendants; a refused move
  // returns null.
  if (!state || !parent || !state->parent || IsDescendantOrSelf(parent, state)) return {};
  WindowState* old = state->parent;
  // The old area is invalidated before unlinking; the window joins the new parent at the top of
  // its z-order.
  InvalidateUnder(state);
  RemoveFrom(old->children, state);
  state->parent = parent;
  parent->children.push_back(state);
  InvalidateRect(window, Erase::Yes);
  return old->handle;
}

WindowHandle GetTopLevel(WindowHandle window) {
  WindowState* top = TopOf(Find(window));
  return top ? top->handle : WindowHandle{};
}

WindowHandle GetOwner(WindowHandle window) {
  WindowState* state = Find(window);
  return (state && state->owner) ? state->owner->handle : WindowHandle{};
}

// Only direct children are searched, bottom of the z-order first; the first matching id wins.
WindowHandle GetDlgItem(WindowHandle parent, int32_t id) {
  WindowState* state = Find(parent);
  if (!state) return {};
  for (WindowState* child : state->children) {
    if (child->id == id) return child->handle;
  }
  return {};
}

int32_t GetDlgCtrlId(WindowHandle window) {
  WindowState* state = Find(window);
  return state ? state->id : 0;
}

// Handles come in z-order, bottom first.
std::vector<WindowHandle> GetChildren(WindowHandle window) {
  std::vector<WindowHandle> result;
  if (WindowState* state = Find(window)) {
    for (WindowState* child : state->children) result.push_back(child->handle);
  }
  return result;
}

Rect GetClientRect(WindowHandle window) {
  WindowState* state = Find(window);
  // There is no non-client area, so the client rect is the window's size placed at the origin.
  return state ? Rect{0, 0, state->rect.Width(), state->rect.Height()} : Rect{};
}

// The window's rectangle in screen coordinates.
Rect GetWindowRect(WindowHandle window) {
  WindowState* state = Find(window);
  if (!state) return {};
  Point origin = ClientToScreen(window, {0, 0});
  return {origin.x, origin.y, origin.x + state->rect.Width(), origin.y + state->rect.Height()};
}

Rect GetWindowRectInParent(WindowHandle window) {
  WindowState* state = Find(window);
  // Parent client coordinates for a child, screen coordinates for a top-level.
  return state ? state->rect : Rect{};
}

Point ClientToScreen(WindowHandle window, Point point) {
  WindowState* state = Find(window);
  if (!state) return point;
  Point origin = OriginInTop(state);
  WindowState* top = TopOf(state);
  // A top-level at (100,50) with a child at (15,25) maps client (2,3) to (117,78).
  return {point.x + origin.x + top->rect.left, point.y + origin.y + top->rect.top};
}

Point ScreenToClient(WindowHandle window, Point point) {
  // Unknown windows leave the point as it is, since ClientToScreen returns the point unchanged.
  Point origin = ClientToScreen(window, {0, 0});
  return {point.x - origin.x, point.y - origin.y};
}

WindowHandle WindowFromPoint(WindowHandle root, Point point) {
  WindowState* state = Find(root);
  // `point` is in the root's client coordinates; a point outside the root gives null.
  if (!state || !Rect{0, 0, state->rect.Width(), state->rect.Height()}.Contains(point)) return {};
  return HitTest(state, point)->handle;
}

WindowHandle TopLevelFromScreenPoint(Point screen) {
  UiState* ui = Ui();
  if (!ui) return {};
  // Topmost first, visible only, matched against screen rects.
  for (auto it = ui->topLevels.rbegin(); it != ui->topLevels.rend(); ++it) {
    if ((*it)->visible && (*it)->rect.Contains(screen)) return (*it)->handle;
  }
  return {};
}

bool MoveWindow(WindowHandle window, const Rect& rect, bool repaint) {
  return SetWindowPos(window, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                  int32_t width, int32_t height, uint32_t flags) {
  WindowState* state = Find(window);
  if (!state) return false;
  Rect old = state->rect;
  Rect next = old;
  // SWP_NOMOVE keeps the position and SWP_NOSIZE keeps the size; negative sizes clamp to 0. Old
  // {10,10,110,60} with x=20, y=30, width=-5 and flags 0 becomes {20,30,20,30}.
  if (!(flags & SWP_NOMOVE)) next = {x, y, x + old.Width(), y + old.Height()};
  if (!(flags & SWP_NOSIZE)) {
    next.right = next.left + std::max(0, width);
    next.bottom = next.top + std::max(0, height);
  }
  bool moved = next.left != old.left || next.top != old.top;
  bool sized = next.Width() != old.Width() || next.Height() != old.Height();
  if (moved || sized) {
    // The area left behind is invalidated while `state` still holds the old rect.
    InvalidateUnder(state);
    state->rect = next;
    if (state->top) {
      if (moved) SDL_SetWindowPosition(state->top->sdl.get(), next.left, next.top);
      if (sized) {
        SDL_SetWindowSize(state->top->sdl.get(), std::max(1, next.Width()),
                          std::max(1, next.Height()));
        ResizeSurface(state);
      }
    } else {
      // The parent is repainted where the window was, so the window itself must follow it
      // even with SWP_NOREDRAW.
      InvalidateRect(window, Erase::Yes);
    }
  }

  if (!(flags & SWP_NOZORDER)) {
    if (state->parent) {
      auto& siblings = state->parent->children;
      RemoveFrom(siblings, state);
      auto position = siblings.end();
      // The vector runs from bottom to top: HWND_BOTTOM goes to the front, a sibling handle places
      // the window just below that sibling, and anything else puts it at the top.
      if (insertAfter == HWND_BOTTOM) {
        position = siblings.begin();
      } else if (WindowState* after = Find(insertAfter); after && after->parent == state->parent) {
        // Insert-after names the window just above in the z-order.
        position = std::find(siblings.begin(), siblings.end(), after);
      }
      siblings.insert(position, state);
      InvalidateRect(window, Erase::Yes);
    } else {
      // For a top-level, HWND_TOPMOST and HWND_NOTOPMOST toggle the topmost style; HWND_BOTTOM
      // only updates that flag and leaves the order alone.
      if (insertAfter == HWND_TOPMOST) state->exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) state->exStyle &= ~WS_EX_TOPMOST;
      SDL_SetWindowAlwaysOnTop(state->top->sdl.get(),
                               (state->exStyle & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
      if (insertAfter != HWND_BOTTOM) {
        RaiseTopLevel(state);
        RestoreSdlFocus();
      }
    }
  }

  // WM_SIZE comes before WM_MOVE, and the window is looked up again after each, since a handler
  // may destroy it.
  if (sized) {
    Dispatch(state, WM_SIZE, SIZE_RESTORED,
             MakeLParam(static_cast<uint16_t>(next.Width()), static_cast<uint16_t>(next.Height())));
    state = Find(window);
  }
  if (state && moved) Dispatch(state, WM_MOVE, 0, PackPoint({next.left, next.top}));
  // A window destroyed by those handlers still counts as success.
  if (!Find(window)) return true;
  if (flags & SWP_SHOWWINDOW) {
    ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  } else if (flags & SWP_HIDEWINDOW) {
    ShowWindow(window, SW_HIDE);
  }
  return true;
}

bool BringWindowToTop(WindowHandle window) {
  // NOMOVE and NOSIZE reduce this to a z-order change to the top.
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before the call.
bool ShowWindow(WindowHandle window, int32_t command) {
  WindowState* state = Find(window);
  if (!state) return false;
  bool wasVisible = state->visible;
  if (command == SW_HIDE) {
    if (!wasVisible) return false;
    // The area is invalidated before `visible` is cleared, because InvalidateUnder skips hidden
    // windows.
    InvalidateUnder(state);
    state->visible = false;
    if (state->top) SDL_HideWindow(state->top->sdl.get());
    // Capture, hover and focus leave the window, and a top-level hands activation on, before
    // WM_SHOWWINDOW 0 is sent.
    LeaveWindow(state, false);
    if ((state = Find(window))) Dispatch(state, WM_SHOWWINDOW, 0, 0);
    return true;
  }

  // Minimizing applies only to top-levels; for a child the command goes on to the show path.
  bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
  if (state->top) {
    if (minimize) {
      if (!wasVisible) SDL_ShowWindow(state->top->sdl.get());
      state->visible = true;
      SDL_MinimizeWindow(state->top->sdl.get());
      // WM_SIZE with SIZE_MINIMIZED is sent only on the first minimize; the function then returns
      // without activating.
      if (!state->top->minimized) {
        state->top->minimized = true;
        Dispatch(state, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      return wasVisible;
    }
    if (command == SW_RESTORE && state->top->minimized) {
      SDL_RestoreWindow(state->top->sdl.get());
      state->top->minimized = false;
      Dispatch(state, WM_SIZE, SIZE_RESTORED,
               MakeLParam(static_cast<uint16_t>(state->rect.Width()),
                          static_cast<uint16_t>(state->rect.Height())));
      if (!(state = Find(window))) return wasVisible;
    }
  }
  if (!wasVisible) {
    state->visible = true;
    // A newly shown window is fully invalid, and a top-level presents its whole area.
    state->invalid = {0, 0, state->rect.Width(), state->rect.Height()};
    state->erase = true;
    if (state->top) {
      SDL_ShowWindow(state->top->sdl.get());
      state->top->presentDirty = state->invalid;
    }
    Dispatch(state, WM_SHOWWINDOW, 1, 0);
    if (!(state = Find(window))) return wasVisible;
  }
  if (state->top) {
    // Runs even when the window was already visible. A top-level is activated unless the command
    // asks otherwise or CanActivate refuses; then it is only raised.
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && CanActivate(state);
    if (activate) {
      ActivateTopLevel(state, WA_ACTIVE, true);
    } else {
      RaiseTopLevel(state);
      RestoreSdlFocus();
    }
  }
  return wasVisible;
}

bool IsWindowVisible(WindowHandle window) {
  WindowState* state = Find(window);
  // True only when the window and all its ancestors are shown.
  return state && IsShownChain(state);
}

bool IsIconic(WindowHandle window) {
  WindowState* state = Find(window);
  // Only top-levels can be minimized.
  return state && state->top && state->top->minimized;
}

bool EnableWindow(WindowHandle window, bool enable) {
  WindowState* state = Find(window);
  if (!state) return false;
  bool wasDisabled = !state->enabled;
  // Returns the previous disabled state; no change means no WM_ENABLE.
  if (state->enabled == enable) return wasDisabled;
  state->enabled = enable;
  if (!enable) {
    UiState* ui = Ui();
    // Focus and capture inside a disabled subtree are dropped before WM_ENABLE is sent.
    if (WindowState* focus = Find(ui->focus); focus && IsDescendantOrSelf(focus, state)) {
      SetFocusDirect({});
    }
    if (WindowState* capture = Find(ui->capture); capture && IsDescendantOrSelf(capture, state)) {
      ReleaseCapture();
    }
  }
  if ((state = Find(window))) Dispatch(state, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(WindowHandle window) {
  WindowState* state = Find(window);
  return state && state->enabled;
}

uint32_t GetWindowStyle(WindowHandle window) {
  WindowState* state = Find(window);
  if (!state) return 0;
  // WS_VISIBLE and WS_DISABLED come from the live state, not from the stored style.
  return state->style | (state->visible ? WS_VISIBLE : 0) | (state->enabled ? 0 : WS_DISABLED);
}

void ModifyStyle(WindowHandle window, uint32_t remove, uint32_t add) {
  WindowState* state = Find(window);
  if (!state) return;
  // Visibility, disabling and the child flag cannot be changed here: remove = WS_VISIBLE | X
  // clears only X.
  uint32_t kept = WS_VISIBLE | WS_DISABLED | WS_CHILD;
  state->style = (state->style & ~(remove & ~kept)) | (add & ~kept);
}

bool SetWindowText(WindowHandle window, std::string_view text) {
  // WM_SETTEXT reads lParam as a std::string pointer, so the view is copied into one.
  std::string copy(text);
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(&copy)) != 0;
}

std::string GetWindowText(WindowHandle window) {
  std::string text;
  SendMessage(window, WM_GETTEXT, 0, reinterpret_cast<LParam>(&text));
  return text;
}

// An unknown non-null handle changes nothing. A window under an inactive top-level that can
// activate is first stored as lastFocus, and the top-level is activated without raising. A window
// whose top-level cannot activate still gets the focus. A null handle clears the focus.
WindowHandle SetFocus(WindowHandle window) {
  UiState* ui = Ui();
  if (!ui) return {};
  WindowHandle old = ui->focus;
  WindowState* state = Find(window);
  if (!window.IsNull() && !state) return old;
  if (state) {
    WindowState* top = TopOf(state);
    if (ui->active != top->handle && CanActivate(top)) {
      top->top->lastFocus = window;
      ActivateTopLevel(top, WA_ACTIVE, false);
    }
  }
  // Activation handlers may have destroyed the window, so it is checked again before focusing.
  if (Find(window) || window.IsNull()) SetFocusDirect(window);
  return old;
}

WindowHandle GetFocus() {
  UiState* ui = Ui();
  return ui ? ui->focus : WindowHandle{};
}

WindowHandle SetActiveWindow(WindowHandle topLevel) {
  UiState* ui = Ui();
  if (!ui) return {};
  WindowHandle old = ui->active;
  // Any window stands for its top-level. The previous active handle is returned even when nothing
  // changed.
  WindowState* state = TopOf(Find(topLevel));
  if (CanActivate(state)) ActivateTopLevel(state, WA_ACTIVE, true);
  return old;
}

WindowHandle GetActiveWindow() {
  UiState* ui = Ui();
  return ui ? ui->active : WindowHandle{};
}

WindowHandle SetCapture(WindowHandle window) {
  UiState* ui = Ui();
  // An unknown window gives null and leaves the capture alone; capturing the current capture
  // window again sends nothing.
  if (!ui || !Find(window)) return {};
  WindowHandle old = ui->capture;
  if (old == window) return old;
  ui->capture = window;
  SDL_CaptureMouse(SDL_TRUE);
  if (WindowState* previous = Find(old)) {
    // The window losing capture hears WM_CAPTURECHANGED naming the new one.
    Dispatch(previous, WM_CAPTURECHANGED, 0, ToLParam(window));
  }
  return old;
}

bool ReleaseCapture() {
  UiState* ui = Ui();
  // False when nothing holds capture; otherwise the old window hears WM_CAPTURECHANGED with 0.
  if (!ui || ui->capture.IsNull()) return false;
  WindowHandle old = ui->capture;
  ui->capture = {};
  SDL_CaptureMouse(SDL_FALSE);
  if (WindowState* previous = Find(old)) Dispatch(previous, WM_CAPTURECHANGED, 0, 0);
  return true;
}

WindowHandle GetCapture() {
  UiState* ui = Ui();
  return ui ? ui->capture : WindowHandle{};
}

bool TrackMouseEvent(WindowHandle window) {
  WindowState* state = Find(window);
  if (!state) return false;
  // Tracking stays on while the mouse is over the window; LeaveWindow sends WM_MOUSELEAVE if the
  // window hides under the mouse.
  state->trackLeave = true;
  // Asked while the mouse is elsewhere: the leave is due at once.
  if (Ui()->hover != window) {
    state->trackLeave = false;
    PostMessage(window, WM_MOUSELEAVE);
  }
  return true;
}

void DragAcceptFiles(WindowHandle window, bool accept) {
  if (WindowState* state = Find(window)) {
    state->exStyle =
        accept ? (state->exStyle | WS_EX_ACCEPTFILES) : (state->exStyle & ~WS_EX_ACCEPTFILES);
  }
}

bool IsKeyDown(uint32_t virtualKey) {
  UiState* ui = Ui();
  if (!ui) return false;
  // Only Shift, Control and Alt (VK_MENU) are answered, from the recorded SDL modifiers; any other
  // key reads as up.
  switch (virtualKey) {
    case VK_SHIFT:
      return (ui->keyModifiers & KMOD_SHIFT) != 0;
    case VK_CONTROL:
      return (ui->keyModifiers & KMOD_CTRL) != 0;
    case VK_MENU:
      return (ui->keyModifiers & KMOD_ALT) != 0;
    default:
      return false;
  }
}

void SetClassCursor(WindowHandle window, CursorKind cursor) {
  // The cursor that WM_SETCURSOR applies by default.
  if (WindowState* state = Find(window)) state->cursor = cursor;
}

void SetCursor(CursorKind cursor) {
  if (Ui()) ApplyCursor(cursor);
}

bool InvalidateRect(WindowHandle window, Erase erase) {
  return InvalidateRect(window, GetClientRect(window), erase);
}

bool InvalidateRect(WindowHandle window, const Rect& rect, Erase erase) {
  WindowState* state = Find(window);
  if (!state) return false;
  // Clipped to the client area; a rectangle left empty returns true and changes nothing. The erase
  // flag stays set until ValidateRect.
  Rect clipped = rect.Intersect({0, 0, state->rect.Width(), state->rect.Height()});
  if (clipped.IsEmpty()) return true;
  state->invalid = Union(state->invalid, clipped);
  if (erase == Erase::Yes) state->erase = true;
  return true;
}

bool ValidateRect(WindowHandle window) {
  WindowState* state = Find(window);
  if (!state) return false;
  state->invalid = {};
  state->erase = false;
  return true;
}

void UpdateWindow(WindowHandle window) {
  WindowState* top = TopOf(Find(window));
  // The whole top-level is painted, and only when it is shown.
  if (!top || !top->visible) return;
  PaintTopLevel(top);
  // Looked up again before presenting, so a window destroyed meanwhile is not presented.
  if ((top = TopOf(Find(window)))) PresentTopLevel(top);
}

bool RedrawWindow(WindowHandle window, uint32_t flags) {
  if (!IsWindow(window)) return false;
  // Only RDW_INVALIDATE, RDW_ERASE and RDW_UPDATENOW are looked at.
  if (flags & RDW_INVALIDATE) {
    InvalidateRect(window, (flags & RDW_ERASE) ? Erase::Yes : Erase::No);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(window);
  return true;
}

DeviceContext* BeginPaint(WindowHandle window, PaintStruct& paint) {
  UiState* ui = Ui();
  // Works only for the window whose paint is in progress; any other caller gets a zeroed
  // PaintStruct and null.
  if (!ui || ui->painting != window) {
    paint = {};
    return nullptr;
  }
  paint = ui->paint;
  return paint.dc;
}

void EndPaint(WindowHandle, const PaintStruct&) {}

std::unique_ptr<DeviceContext> GetDC(WindowHandle window) {
  WindowState* state = Find(window);
  // Null for hidden chains and fully clipped windows. The DC draws into the top-level's surface
  // offset to the window, and its clip area is added to the region to present.
  if (!state || !IsShownChain(state)) return nullptr;
  WindowState* top = TopOf(state);
  Rect clip = VisibleRectInTop(state);
  if (clip.IsEmpty()) return nullptr;
  top->top->presentDirty = Union(top->top->presentDirty, clip);
  return std::make_unique<DeviceContext>(*top->top->surface, OriginInTop(state), clip);
}

void SetScrollInfo(WindowHandle window, int32_t bar, const ScrollInfo& info) {
  WindowState* state = Find(window);
  // Only SB_HORZ and SB_VERT are stored; other bars are ignored.
  if (state && (bar == SB_HORZ || bar == SB_VERT)) state->scroll[bar] = info;
}

ScrollInfo GetScrollInfo(WindowHandle window, int32_t bar) {
  ScrollInfo info;
  if (bar == SB_HORZ || bar == SB_VERT) {
    // Read through WM_GETSCROLLINFO, so a window procedure can answer in place of the stored
    // values; other bars give a default ScrollInfo.
    SendMessage(window, WM_GETSCROLLINFO, static_cast<WParam>(bar),
                reinterpret_cast<LParam>(&info));
  }
  return info;
}

Point GetCursorPos() {
  UiState* ui = Ui();
  if (WindowState* top = ui ? Find(ui->mouseTop) : nullptr) {
    // mousePoint is relative to the top-level under the mouse: a top-level at (100,50) with
    // mousePoint (7,8) gives (107,58).
    return {top->rect.left + ui->mousePoint.x, top->rect.top + ui->mousePoint.y};
  }
  // With no such top-level, the centre of the first display's usable area is used.
  Rect area = GetUsableScreenArea({});
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

Rect GetUsableScreenArea(WindowHandle window) {
  int display = 0;
  if (WindowState* top = TopOf(Find(window))) {
    // A failed display lookup (negative index) falls back to display 0; an SDL error gives an
    // empty rect.
    display = std::max(0, SDL_GetWindowDisplayIndex(top->top->sdl.get()));
  }
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) return {};
  return {area.x, area.y, area.x + area.w, area.y + area.h};
}

void SetWindowIcon(WindowHandle window, const Surface& icon) {
  WindowState* state = Find(window);
  // Only top-levels take icons; an invalid icon is ignored.
  if (!state || !state->top || !icon.IsValid()) return;
  // The icon is copied by SDL; a temporary surface over our pixels is enough.
  std::vector<uint32_t> pixels(static_cast<size_t>(icon.Width()) * icon.Height());
  for (int32_t y = 0; y < icon.Height(); ++y) {
    for (int32_t x = 0; x < icon.Width(); ++x) {
      // Pixels are packed row by row, so the pitch is width * 4, matching the ARGB8888 format
      // given to SDL.
      pixels[static_cast<size_t>(y) * icon.Width() + x] = icon.PixelAt(x, y);
    }
  }
  UniqueSdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), icon.Width(), icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888));
  if (surface) SDL_SetWindowIcon(state->top->sdl.get(), surface.get());
}

}  // namespace ui
