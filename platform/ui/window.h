#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_handle.h"

// Windows of the window system. A top-level window is one borderless SDL window with its own
// pixel surface; a child window is a rectangle in its parent's client area, painted into its
// top-level's surface and clipped by every ancestor. Windows are created and used on the UI
// thread only; other threads reach them through PostMessage / SendMessage (window_system.h).
//
// The operations keep the shape of the Windows calls the toolkit was written against (a virtual
// WindowProc with a default handler, SetWindowPos, InvalidateRect, SetCapture, ...), but the
// native window is owned by its C++ object: destroying the object destroys the window and its
// children, and DestroyWindow leaves the object behind with a null handle.

namespace ui {

class DeviceContext;
class Surface;
class Window;

// Window styles (CreateParams::style).
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
// Accepted and ignored: children are always painted over their parent.
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;

// Extended styles (CreateParams::exStyle).
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_ACCEPTFILES = 0x00000010;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
// A top-level that never takes activation or keyboard focus (tooltips).
constexpr uint32_t WS_EX_NOACTIVATE = 0x08000000;

// Class styles (CreateParams::classStyle): without CS_DBLCLKS a second click is a plain press.
constexpr uint32_t CS_DBLCLKS = 0x0008;

// ShowWindow commands.
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_SHOWMINIMIZED = 2;
constexpr int32_t SW_SHOWNOACTIVATE = 4;
constexpr int32_t SW_SHOW = 5;
constexpr int32_t SW_MINIMIZE = 6;
constexpr int32_t SW_SHOWNA = 8;
constexpr int32_t SW_RESTORE = 9;

// SetWindowPos flags and special insert-after handles.
constexpr uint32_t SWP_NOSIZE = 0x0001;
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOREDRAW = 0x0008;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr WindowHandle HWND_TOP{0};
constexpr WindowHandle HWND_BOTTOM{1};
constexpr WindowHandle HWND_TOPMOST{~uint64_t{0}};
constexpr WindowHandle HWND_NOTOPMOST{~uint64_t{0} - 1};

// RedrawWindow flags.
constexpr uint32_t RDW_INVALIDATE = 0x0001;
constexpr uint32_t RDW_ERASE = 0x0004;
constexpr uint32_t RDW_ALLCHILDREN = 0x0080;
constexpr uint32_t RDW_UPDATENOW = 0x0100;

enum class Erase { No, Yes };
enum class CursorKind { Arrow, Hand, Wait, IBeam };

struct CreateParams {
  // A child's parent (with WS_CHILD), or a top-level's owner: owned pop-ups stay above their
  // owner. Null makes an unowned top-level.
  WindowHandle parent;
  // A child's rectangle in its parent's client area; a top-level's in screen coordinates.
  Rect rect;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t classStyle = 0;
  // The control id a child reports in notifications and GetDlgItem finds.
  int32_t id = 0;
  std::string text;
  // What WM_ERASEBKGND fills with by default; none leaves the parent's pixels.
  std::optional<ColorRef> background;
};

// A message as the loop hands it to PreTranslateMessage.
struct Message {
  WindowHandle window;
  uint32_t message = WM_NULL;
  WParam wParam = 0;
  LParam lParam = 0;
};

// The header every WM_NOTIFY payload starts with.
struct NotifyHeader {
  WindowHandle from;
  int32_t id = 0;
  int32_t code = 0;
};

// A window's own scroll state, read by a skinned scroll bar beside it. The range is
// [min, max]; a bar is needed when max - min + 1 > page.
struct ScrollInfo {
  int32_t min = 0;
  int32_t max = 0;
  int32_t page = 0;
  int32_t position = 0;
  friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

// WM_DROPFILES' first parameter, valid while the message is handled.
struct DropFiles {
  std::vector<std::string> paths;
  Point point;  // client coordinates of the receiving window
};

// WM_PAINT: BeginPaint gives the context, clipped to the part that needs painting.
struct PaintStruct {
  DeviceContext* dc = nullptr;  // owned by the window system for the length of WM_PAINT
  Rect paint;                   // client coordinates
  bool erase = false;
};

// A window's message handler; replace it with SetWindowProcedure to subclass a window.
using WindowProcedure = std::function<LResult(WindowHandle, uint32_t, WParam, LParam)>;

namespace detail {
struct WindowState;
}

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the native window: WM_CREATE, then WM_SIZE and WM_MOVE. A window with WS_CHILD needs
  // a live parent. Returns false when this object has a window already, the parent is gone, or
  // a top-level's SDL window cannot be made. UI thread only.
  bool Create(const CreateParams& params);

  // Null until Create and after the window was destroyed.
  WindowHandle Handle() const { return handle; }

  // The object of a live window, or null. UI thread only.
  static Window* FromHandle(WindowHandle window);

 protected:
  // Every message of this window lands here unless the window was subclassed; overrides call
  // DefWindowProc for what they do not handle.
  virtual LResult WindowProc(uint32_t message, WParam wParam, LParam lParam);
  LResult DefWindowProc(uint32_t message, WParam wParam, LParam lParam);

  // Keyboard and mouse input aimed at this window or at one of its descendants passes here
  // first, innermost window first; true swallows the message.
  virtual bool PreTranslateMessage(const Message& message);

 private:
  friend struct detail::WindowState;

  WindowHandle handle;
};

// The default handling of a message (what Window::DefWindowProc does), for subclass procedures.
LResult DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

// Lifetime.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

// Subclassing: installs `procedure` and returns the one it replaces, which the new one calls
// for what it leaves alone. Returns an empty function when the window is gone.
WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure);

// Tree and geometry. Client coordinates start at the window's own top-left corner (there is no
// non-client area).
WindowHandle GetParent(WindowHandle window);
// Moves a child under another parent (keeping its rectangle in the new parent's coordinates).
WindowHandle SetParent(WindowHandle window, WindowHandle newParent);
WindowHandle GetTopLevel(WindowHandle window);
WindowHandle GetOwner(WindowHandle window);
WindowHandle GetDlgItem(WindowHandle parent, int32_t id);
int32_t GetDlgCtrlId(WindowHandle window);
// Children of a window, bottom of the z-order first.
std::vector<WindowHandle> GetChildren(WindowHandle window);
Rect GetClientRect(WindowHandle window);
// In screen coordinates.
Rect GetWindowRect(WindowHandle window);
// A child's rectangle in its parent's client coordinates (a top-level's in screen coordinates).
Rect GetWindowRectInParent(WindowHandle window);
Point ClientToScreen(WindowHandle window, Point point);
Point ScreenToClient(WindowHandle window, Point point);
// The deepest visible window under a point of `root`'s client area (root itself when no child
// is hit; null outside root).
WindowHandle WindowFromPoint(WindowHandle root, Point point);
// The topmost visible top-level window that covers a screen point, or null.
WindowHandle TopLevelFromScreenPoint(Point screen);
bool MoveWindow(WindowHandle window, const Rect& rect, bool repaint = true);
bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                  int32_t width, int32_t height, uint32_t flags);
bool BringWindowToTop(WindowHandle window);

// State.
bool ShowWindow(WindowHandle window, int32_t command);
// True when the window and all its ancestors are shown.
bool IsWindowVisible(WindowHandle window);
bool IsIconic(WindowHandle window);
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);
uint32_t GetWindowStyle(WindowHandle window);
void ModifyStyle(WindowHandle window, uint32_t remove, uint32_t add);
bool SetWindowText(WindowHandle window, std::string_view text);
std::string GetWindowText(WindowHandle window);
// The taskbar / title-bar icon of a top-level window.
void SetWindowIcon(WindowHandle window, const Surface& icon);

// Input.
WindowHandle SetFocus(WindowHandle window);
WindowHandle GetFocus();
WindowHandle SetActiveWindow(WindowHandle topLevel);
WindowHandle GetActiveWindow();
WindowHandle SetCapture(WindowHandle window);
bool ReleaseCapture();
WindowHandle GetCapture();
// Asks for one WM_MOUSELEAVE when the mouse next leaves the window.
bool TrackMouseEvent(WindowHandle window);
void DragAcceptFiles(WindowHandle window, bool accept);
// The mouse in screen coordinates, as the latest mouse event over one of our windows left it
// (the middle of the usable screen area before any).
Point GetCursorPos();
// Whether a key is held, from the latest keyboard event (VK_SHIFT, VK_CONTROL, VK_MENU).
bool IsKeyDown(uint32_t virtualKey);
// The cursor shown while the mouse is over the window.
void SetClassCursor(WindowHandle window, CursorKind cursor);
// Shows a cursor now, until the mouse next moves over a window.
void SetCursor(CursorKind cursor);

// Painting. Invalid parts are painted when the queue is idle.
bool InvalidateRect(WindowHandle window, Erase erase);
bool InvalidateRect(WindowHandle window, const Rect& rect, Erase erase);
bool ValidateRect(WindowHandle window);
// Paints now whatever of the window's top-level is invalid.
void UpdateWindow(WindowHandle window);
bool RedrawWindow(WindowHandle window, uint32_t flags);
DeviceContext* BeginPaint(WindowHandle window, PaintStruct& paint);
void EndPaint(WindowHandle window, const PaintStruct& paint);
// A context for drawing into the window outside WM_PAINT, clipped to the window as it is now;
// the drawing reaches the screen at the next present. Null for a hidden or destroyed window.
std::unique_ptr<DeviceContext> GetDC(WindowHandle window);

// The window's own scroll state (see ScrollInfo). GetScrollInfo asks the window
// (WM_GETSCROLLINFO), so a control may compute it on demand.
void SetScrollInfo(WindowHandle window, int32_t bar, const ScrollInfo& info);
ScrollInfo GetScrollInfo(WindowHandle window, int32_t bar);

// The part of the display under the window that windows may use (without panels); the whole
// first display for a null handle.
Rect GetUsableScreenArea(WindowHandle window);

}  // namespace ui
