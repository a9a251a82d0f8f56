#include "uikit/skin_scroll_wnd.h"

#include <algorithm>
#include <chrono>

#include "platform/ui/device_context.h"
#include "platform/ui/window_system.h"

using namespace ui;

namespace {

// A bar shows when there is something to scroll. A window that keeps no scroll state answers
// all zeros, which needs no bar.
bool NeedsBar(const ScrollInfo& info) {
  if (info.max <= info.min) return false;
  int64_t range = static_cast<int64_t>(info.max) - info.min + 1;
  return info.page <= 0 || range > info.page;
}

// Moves a window only when its place changes: a move repaints, and the bars are laid out after
// every message the control sees.
void Place(WindowHandle window, const Rect& rect) {
  if (GetWindowRectInParent(window) != rect) MoveWindow(window, rect);
}

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// The control scrolled (or may have) because of the user: the bars answer at once.
bool IsUserScroll(uint32_t message) {
  switch (message) {
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_SIZE:
      return true;
    default:
      return false;
  }
}

void ShowIf(WindowHandle window, bool show) {
  if (show != ((GetWindowStyle(window) & WS_VISIBLE) != 0)) {
    ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
  }
}

}  // namespace

CSkinScrollWnd::~CSkinScrollWnd() {
  Unwrap();
}

bool CSkinScrollWnd::SkinWindow(WindowHandle target, std::shared_ptr<const Image> skin) {
  if (Handle() || !IsWindow(target) || !(GetWindowStyle(target) & WS_CHILD)) return false;
  WindowHandle parent = GetParent(target);
  if (!parent) return false;
  bool shown = (GetWindowStyle(target) & WS_VISIBLE) != 0;
  Rect place = GetWindowRectInParent(target);

  CreateParams frame;
  frame.parent = parent;
  frame.rect = place;
  frame.style = WS_CHILD | (shown ? WS_VISIBLE : 0);
  frame.id = GetDlgCtrlId(target);
  frame.text = kClassName;
  if (!Create(frame)) return false;

  Rect inside{0, 0, place.Width(), place.Height()};
  CreateParams limitParams;
  limitParams.parent = Handle();
  limitParams.rect = inside;
  limitParams.style = WS_CHILD | WS_VISIBLE;
  limitParams.id = kLimitId;
  limitParams.text = "LIMIT";
  if (!limit.Create(limitParams) ||
      !horizontal.Create(Handle(), {}, CSkinScrollBar::Axis::Horizontal, kHorizontalBarId) ||
      !vertical.Create(Handle(), {}, CSkinScrollBar::Axis::Vertical, kVerticalBarId)) {
    DestroyWindow(Handle());
    return false;
  }
  horizontal.SetBitmap(skin);
  vertical.SetBitmap(skin);

  SetParent(target, limit.Handle());
  MoveWindow(target, inside);
  control = target;
  controlProcedure = SetWindowProcedure(
      target, [this](WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
        return ControlProc(window, message, wParam, lParam);
      });
  SetTimer(Handle(), kSyncTimer, kSyncPeriodMs);
  UpdateScrollBars();
  return true;
}

LResult CSkinScrollWnd::ControlProc(WindowHandle window, uint32_t message, WParam wParam,
                                    LParam lParam) {
  // Copied: the control's own handler may unwrap the control (by destroying the frame).
  WindowProcedure own = controlProcedure;
  LResult result = own ? own(window, message, wParam, lParam)
                       : ui::DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    // Messages that change nothing the bars show; the bars' own reads come here too.
    case WM_GETSCROLLINFO:
    case WM_ERASEBKGND:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
      break;
    case WM_PAINT:
      // Painted, a tree has laid out its rows: reading its state now costs next to nothing.
      if (dirty && !syncing) RequestSync(Sync::Now);
      break;
    case WM_SHOWWINDOW:
      SendMessage(Handle(), kMsgControlShown, wParam, 0);
      break;
    case WM_DESTROY:
      SendMessage(Handle(), kMsgControlGone, 0, 0);
      break;
    default:
      dirty = true;
      if (syncing) break;
      if (IsUserScroll(message)) {
        RequestSync(Sync::Now);
      } else if (IsWindowVisible(Handle())) {
        // Hidden (a results page filled behind its wait dialog), the bars wait for the
        // control's next paint.
        RequestSync(Sync::Soon);
      }
      break;
  }
  return result;
}

void CSkinScrollWnd::RequestSync(Sync when) {
  if (syncPosted) return;
  uint64_t due = lastSyncMs + kBurstSyncMs;
  uint64_t time = NowMs();
  if (when == Sync::Now || time >= due) {
    syncPosted = PostMessage(Handle(), kMsgSyncBars);
  } else if (!syncScheduled) {
    syncScheduled = SetTimer(Handle(), kBurstSyncTimer, static_cast<uint32_t>(due - time)) != 0;
  }
}

void CSkinScrollWnd::UpdateScrollBars() {
  if (syncing || !Handle()) return;
  syncing = true;
  dirty = false;
  lastSyncMs = NowMs();
  if (syncScheduled) {
    KillTimer(Handle(), kBurstSyncTimer);
    syncScheduled = false;
  }
  bool alive = IsWindow(control);
  bool needVertical = false;
  bool needHorizontal = false;
  // Showing a bar narrows the control, which can change its page and so the other bar's need:
  // lay out until the needs settle (at most once per bar).
  for (int pass = 0; pass < 3; ++pass) {
    ScrollInfo verticalInfo = alive ? GetScrollInfo(control, SB_VERT) : ScrollInfo{};
    ScrollInfo horizontalInfo = alive ? GetScrollInfo(control, SB_HORZ) : ScrollInfo{};
    vertical.SetScrollInfo(verticalInfo);
    horizontal.SetScrollInfo(horizontalInfo);
    bool v = vertical.Thickness() > 0 && NeedsBar(verticalInfo);
    bool h = horizontal.Thickness() > 0 && NeedsBar(horizontalInfo);
    if (pass > 0 && v == needVertical && h == needHorizontal) break;
    needVertical = v;
    needHorizontal = h;
    Layout(needVertical, needHorizontal);
  }
  syncing = false;
}

void CSkinScrollWnd::Layout(bool needVertical, bool needHorizontal) {
  Rect client = GetClientRect(Handle());
  int32_t thickness = vertical.Thickness();
  int32_t width = std::max(0, client.Width() - (needVertical ? thickness : 0));
  int32_t height = std::max(0, client.Height() - (needHorizontal ? thickness : 0));
  Rect inside{0, 0, width, height};
  Place(limit.Handle(), inside);
  if (IsWindow(control)) Place(control, inside);
  if (needVertical) Place(vertical.Handle(), {width, 0, width + thickness, height});
  if (needHorizontal) Place(horizontal.Handle(), {0, height, width, height + thickness});
  ShowIf(vertical.Handle(), needVertical);
  ShowIf(horizontal.Handle(), needHorizontal);
}

LResult CSkinScrollWnd::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
      // From the bars (a wheel turned over a bar comes up to its parent): the control scrolls.
      if (IsWindow(control)) return SendMessage(control, message, wParam, lParam);
      return 0;
    case WM_TIMER:
      if (wParam == kBurstSyncTimer) syncScheduled = false;
      if (wParam == kSyncTimer || wParam == kBurstSyncTimer) UpdateScrollBars();
      return 0;
    case kMsgSyncBars:
      syncPosted = false;
      UpdateScrollBars();
      return 0;
    case kMsgControlShown:
      ShowIf(Handle(), wParam != 0);
      UpdateScrollBars();
      return 0;
    case kMsgControlGone:
      control = {};
      controlProcedure = nullptr;
      KillTimer(Handle(), kSyncTimer);
      KillTimer(Handle(), kBurstSyncTimer);
      ShowIf(Handle(), false);
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

void CSkinScrollWnd::OnPaint() {
  PaintStruct paint;
  DeviceContext* dc = BeginPaint(Handle(), paint);
  if (!dc) return;
  // Only the corner between two bars shows: it takes the look of their track.
  vertical.PaintTrack(*dc, GetClientRect(Handle()));
  EndPaint(Handle(), paint);
}

void CSkinScrollWnd::Unwrap() {
  if (!IsWindow(control)) return;
  WindowHandle wrapped = control;
  control = {};
  KillTimer(Handle(), kSyncTimer);
  KillTimer(Handle(), kBurstSyncTimer);
  SetWindowProcedure(wrapped, std::move(controlProcedure));
  controlProcedure = nullptr;
  if (WindowHandle parent = GetParent(Handle())) {
    Rect place = GetWindowRectInParent(Handle());
    SetParent(wrapped, parent);
    MoveWindow(wrapped, place);
  }
}

std::unique_ptr<CSkinScrollWnd> SkinWndScroll(WindowHandle control,
                                              std::shared_ptr<const Image> skin) {
  auto frame = std::make_unique<CSkinScrollWnd>();
  if (!frame->SkinWindow(control, std::move(skin))) return nullptr;
  return frame;
}
