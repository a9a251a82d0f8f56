/*
 * Tests the window system's core behaviour on nested RecordingWindows: hit testing, coordinate
 * conversion and re-parenting, mouse-leave tracking, capture, painting and invalidation, focus and
 * activation, session quit, caption dragging, file drops, double clicks, subclassing with
 * reflected notifications, and wheel bubbling. NestedWindows builds a top-level holding outer
 * holding inner, each with its own fill colour, so a pixel read tells which window painted a
 * point. Most steps inject input through the top-level and pump the loop before checking the
 * messages each window recorded.
 */
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

using WindowTest = UiTest;

// A top-level with a child that holds a grandchild:
//   top (0,0)-(300,200)
//     outer at (50,40) size 200x120
//       inner at (20,30) size 60x40    -> inner covers top (70,70)-(130,110)
struct NestedWindows {
  RecordingWindow top;
  RecordingWindow outer;
  RecordingWindow inner;

  // at places only the top-level on screen; the children's rectangles stay relative to their
  // parents.
  explicit NestedWindows(Point at = {100, 100}) {
    EXPECT_TRUE(top.CreateAt({}, {at.x, at.y, at.x + 300, at.y + 200}));
    EXPECT_TRUE(outer.CreateAt(top.Handle(), {50, 40, 250, 160}));
    EXPECT_TRUE(inner.CreateAt(outer.Handle(), {20, 30, 80, 70}));
    top.fill = 0x0000FF;
    outer.fill = 0x00FF00;
    inner.fill = 0xFF0000;
  }
  void Clear() {
    top.Clear();
    outer.Clear();
    inner.Clear();
  }
};

TEST_F(WindowTest, HitTestingFindsTheDeepestVisibleWindow) {
  NestedWindows w;
  PumpUntilIdle();
  struct Case {
    const char* name;
    Point point;  // in the top-level
    WindowHandle expected;
  };
  // Right and bottom edges are exclusive: (129,109) is inner's last pixel, (130,109) falls back to
  // outer, and x = 300 lies past top's 300-pixel width.
  std::vector<Case> cases = {
      {"top only", {10, 10}, w.top.Handle()},
      {"outer", {60, 50}, w.outer.Handle()},
      {"inner first pixel", {70, 70}, w.inner.Handle()},
      {"inner last pixel", {129, 109}, w.inner.Handle()},
      {"just right of inner (exclusive)", {130, 109}, w.outer.Handle()},
      {"outside", {300, 10}, WindowHandle{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowFromPoint(w.top.Handle(), c.point), c.expected);
  }

  // A click reaches the deepest window in its own client coordinates.
  w.Clear();
  inject::Click(w.top.Handle(), {75, 72});
  PumpUntilIdle();
  ASSERT_EQ(w.inner.Count(WM_LBUTTONDOWN), 1u);
  EXPECT_EQ(w.outer.Count(WM_LBUTTONDOWN), 0u);
  auto down = std::find_if(w.inner.received.begin(), w.inner.received.end(),
                           [](auto& r) { return r.message == WM_LBUTTONDOWN; });
  // (75,72) in top, less inner's origin (70,70) in top, gives (5,2).
  EXPECT_EQ(UnpackPoint(down->lParam), (Point{5, 2}));

  // Hidden windows are not hit; disabled ones pass their input to the parent.
  ShowWindow(w.inner.Handle(), SW_HIDE);
  EXPECT_EQ(WindowFromPoint(w.top.Handle(), {75, 72}), w.outer.Handle());
  ShowWindow(w.inner.Handle(), SW_SHOW);
  // Still shown and under the point, but disabled, so the press goes to outer.
  EnableWindow(w.inner.Handle(), false);
  w.Clear();
  inject::Click(w.top.Handle(), {75, 72});
  PumpUntilIdle();
  EXPECT_EQ(w.inner.Count(WM_LBUTTONDOWN), 0u);
  EXPECT_EQ(w.outer.Count(WM_LBUTTONDOWN), 1u);
}

TEST_F(WindowTest, CoordinatesConvertThroughEveryAncestor) {
  NestedWindows w({100, 50});
  // top at (100,50) plus outer's (50,40) plus inner's (20,30) puts inner's origin at (170,120), so
  // (1,2) maps to (171,122).
  EXPECT_EQ(ClientToScreen(w.inner.Handle(), {1, 2}), (Point{171, 122}));
  EXPECT_EQ(ScreenToClient(w.inner.Handle(), {171, 122}), (Point{1, 2}));
  // outer's (50,40)-(250,160) shifted by top's origin (100,50).
  EXPECT_EQ(GetWindowRect(w.outer.Handle()), (Rect{150, 90, 350, 210}));
  EXPECT_EQ(GetClientRect(w.outer.Handle()), (Rect{0, 0, 200, 120}));
  // Re-parented, the window keeps its rectangle in the new parent's coordinates.
  SetParent(w.inner.Handle(), w.top.Handle());
  EXPECT_EQ(GetParent(w.inner.Handle()), w.top.Handle());
  // inner keeps (20,30), now inside top, so its origin is (100+20, 50+30) = (120,80), and outer no
  // longer lists it.
  EXPECT_EQ(ClientToScreen(w.inner.Handle(), {0, 0}), (Point{120, 80}));
  EXPECT_EQ(GetChildren(w.outer.Handle()).size(), 0u);
}

TEST_F(WindowTest, MouseLeaveComesOnceWhenTheMouseLeavesATrackingWindow) {
  NestedWindows w;
  PumpUntilIdle();
  inject::MouseMove(w.top.Handle(), {60, 50});  // over outer
  PumpUntilIdle();
  TrackMouseEvent(w.outer.Handle());
  w.Clear();
  // A move within the tracked window sends no leave.
  inject::MouseMove(w.top.Handle(), {61, 51});
  PumpUntilIdle();
  EXPECT_EQ(w.outer.Count(WM_MOUSELEAVE), 0u);

  // Onto a child counts as leaving, as the toolkit's hover reset expects.
  inject::MouseMove(w.top.Handle(), {75, 72});
  inject::MouseMove(w.top.Handle(), {10, 10});
  PumpUntilIdle();
  EXPECT_EQ(w.outer.Count(WM_MOUSELEAVE), 1u);

  // Out of the top-level altogether.
  inject::MouseMove(w.top.Handle(), {60, 50});
  PumpUntilIdle();
  TrackMouseEvent(w.outer.Handle());
  inject::Leave(w.top.Handle());
  PumpUntilIdle();
  EXPECT_EQ(w.outer.Count(WM_MOUSELEAVE), 2u);

  // Hidden under the mouse: the window hears the mouse left.
  inject::MouseMove(w.top.Handle(), {60, 50});
  PumpUntilIdle();
  TrackMouseEvent(w.outer.Handle());
  ShowWindow(w.outer.Handle(), SW_HIDE);
  EXPECT_EQ(w.outer.Count(WM_MOUSELEAVE), 3u);
  ShowWindow(w.outer.Handle(), SW_SHOW);

  // Asked for while the mouse is elsewhere: the leave is due at once.
  TrackMouseEvent(w.inner.Handle());
  PumpUntilIdle();
  EXPECT_EQ(w.inner.Count(WM_MOUSELEAVE), 1u);
}

TEST_F(WindowTest, CaptureSendsTheMouseToOneWindowEvenOutsideIt) {
  NestedWindows w;
  PumpUntilIdle();
  // inner takes capture on press and drops it on release; in between every mouse message goes to
  // inner.
  w.inner.hook = [&](uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_LBUTTONDOWN) SetCapture(w.inner.Handle());
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return std::nullopt;
  };
  inject::MouseMove(w.top.Handle(), {75, 72});
  inject::MouseDown(w.top.Handle(), {75, 72});
  inject::MouseMove(w.top.Handle(), {10, 10});
  inject::MouseUp(w.top.Handle(), {10, 10});
  inject::MouseMove(w.top.Handle(), {11, 11});
  PumpUntilIdle();
  auto moves = std::count_if(w.inner.received.begin(), w.inner.received.end(), [](auto& r) {
    // (10,10) in top is (10-70, 10-70) = (-60,-60) for inner: outside it, yet delivered there.
    return r.message == WM_MOUSEMOVE && UnpackPoint(r.lParam) == Point{-60, -60};
  });
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(w.inner.Count(WM_LBUTTONUP), 1u);
  EXPECT_EQ(w.top.Count(WM_LBUTTONUP), 0u);
  EXPECT_EQ(w.top.Count(WM_MOUSEMOVE), 1u);  // the move after the release
  EXPECT_TRUE(GetCapture().IsNull());
}

TEST_F(WindowTest, ChildrenPaintOverTheirParentAndOnlyTheInvalidPartRepaints) {
  NestedWindows w;
  PumpUntilIdle();
  std::string path = ScreenPath("window_nested.png");
  ASSERT_TRUE(SaveWindowPng(w.top.Handle(), path));

  // Painting an inner window must not make its parents paint again.
  w.Clear();
  w.inner.fill = 0x00FFFF;
  InvalidateRect(w.inner.Handle(), Erase::No);
  PumpUntilIdle();
  EXPECT_EQ(w.inner.Count(WM_PAINT), 1u);
  EXPECT_EQ(w.outer.Count(WM_PAINT), 0u);
  EXPECT_EQ(w.top.Count(WM_PAINT), 0u);

  // Painting the parent paints the children above it again, clipped to the same area.
  w.Clear();
  // This 30x40 corner of outer overlaps inner at (20,30)-(30,40), so inner repaints as well, while
  // top does not.
  InvalidateRect(w.outer.Handle(), {0, 0, 30, 40}, Erase::No);
  PumpUntilIdle();
  EXPECT_EQ(w.outer.Count(WM_PAINT), 1u);
  EXPECT_EQ(w.inner.Count(WM_PAINT), 1u);
  EXPECT_EQ(w.top.Count(WM_PAINT), 0u);
}

TEST_F(WindowTest, HidingOrMovingAChildUncoversItsParent) {
  NestedWindows w;
  PumpUntilIdle();
  // Points are in top's client area: (75,72) lies in inner, (60,50) in outer only, (10,10) in top
  // only.
  EXPECT_EQ(PixelOf(w.top.Handle(), {75, 72}), ToArgb(0xFF0000));
  EXPECT_EQ(PixelOf(w.top.Handle(), {60, 50}), ToArgb(0x00FF00));
  EXPECT_EQ(PixelOf(w.top.Handle(), {10, 10}), ToArgb(0x0000FF));
  ShowWindow(w.inner.Handle(), SW_HIDE);
  PumpUntilIdle();
  EXPECT_EQ(PixelOf(w.top.Handle(), {75, 72}), ToArgb(0x00FF00));
  ShowWindow(w.inner.Handle(), SW_SHOW);
  // outer shrinks to (0,0)-(40,40); inner keeps its (20,30) offset, so it shows only at
  // (20,30)-(40,40), and (75,72) and (45,45) now show top's fill.
  MoveWindow(w.outer.Handle(), {0, 0, 40, 40});
  PumpUntilIdle();
  EXPECT_EQ(PixelOf(w.top.Handle(), {75, 72}), ToArgb(0x0000FF));
  EXPECT_EQ(PixelOf(w.top.Handle(), {30, 35}), ToArgb(0xFF0000));  // inner, clipped by outer
  EXPECT_EQ(PixelOf(w.top.Handle(), {39, 39}), ToArgb(0xFF0000));
  EXPECT_EQ(PixelOf(w.top.Handle(), {45, 45}), ToArgb(0x0000FF));
}

TEST_F(WindowTest, KeyboardInputGoesToTheFocusWithNonAsciiText) {
  NestedWindows w;
  PumpUntilIdle();
  SetFocus(w.inner.Handle());
  EXPECT_EQ(GetFocus(), w.inner.Handle());
  w.Clear();
  SetFocus(w.outer.Handle());
  EXPECT_EQ(w.inner.Count(WM_KILLFOCUS), 1u);
  EXPECT_EQ(w.outer.Count(WM_SETFOCUS), 1u);
  w.Clear();
  // The key press gives a WM_KEYDOWN but no WM_CHAR; only the injected text yields characters, one
  // per code point.
  inject::Key('A', inject::kShift);
  inject::Text("aé日");
  PumpUntilIdle();
  std::vector<WParam> chars;
  for (auto& r : w.outer.received) {
    if (r.message == WM_CHAR) chars.push_back(r.wParam);
  }
  EXPECT_EQ(chars, (std::vector<WParam>{U'a', U'é', U'日'}));
  EXPECT_EQ(w.outer.Count(WM_KEYDOWN), 1u);
  EXPECT_EQ(w.inner.Count(WM_KEYDOWN), 0u);
}

TEST_F(WindowTest, ClickingAnotherTopLevelActivatesIt) {
  RecordingWindow first;
  RecordingWindow second;
  ASSERT_TRUE(first.CreateAt({}, {0, 0, 100, 100}));
  ASSERT_TRUE(second.CreateAt({}, {200, 0, 300, 100}));
  // The top-level created last is the active one.
  EXPECT_EQ(GetActiveWindow(), second.Handle());
  first.Clear();
  second.Clear();
  inject::Click(first.Handle(), {10, 10});
  PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), first.Handle());
  EXPECT_EQ(GetFocus(), first.Handle());
  ASSERT_EQ(second.Count(WM_ACTIVATE), 1u);
  EXPECT_EQ(second.received[0].wParam, WA_INACTIVE);
  // first is activated before it sees the press.
  EXPECT_EQ(first.Messages({WM_ACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<uint32_t>{WM_ACTIVATE, WM_LBUTTONDOWN}));
  // Hiding the active window hands the activation back.
  ShowWindow(first.Handle(), SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), second.Handle());
}

TEST_F(WindowTest, AnotherProgramTakingTheKeyboardDeactivatesAndUnfocuses) {
  NestedWindows w;
  PumpUntilIdle();
  SetFocus(w.inner.Handle());
  ASSERT_EQ(GetActiveWindow(), w.top.Handle());
  w.Clear();
  inject::FocusToOtherProgram(w.top.Handle());
  PumpUntilIdle();
  EXPECT_EQ(w.inner.Count(WM_KILLFOCUS), 1u) << "a drop-down closes on this";
  ASSERT_EQ(w.top.Count(WM_ACTIVATE), 1u);
  // The deactivation is the last message top received.
  EXPECT_EQ(w.top.received.back().wParam, WA_INACTIVE);
  EXPECT_EQ(GetActiveWindow(), WindowHandle{});
  EXPECT_EQ(GetFocus(), WindowHandle{});

  // Coming back by a click activates the window again.
  inject::Click(w.top.Handle(), {5, 5});
  PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), w.top.Handle());
}

TEST_F(WindowTest, ASessionQuitAsksEveryShownUnownedWindowToClose) {
  RecordingWindow first;
  RecordingWindow second;
  RecordingWindow hidden;
  RecordingWindow owned;
  ASSERT_TRUE(first.CreateAt({}, {0, 0, 100, 100}));
  ASSERT_TRUE(second.CreateAt({}, {200, 0, 300, 100}));
  // Style 0 leaves out WS_VISIBLE, so this top-level stays hidden and is not asked to close.
  ASSERT_TRUE(hidden.CreateAt({}, {0, 200, 100, 300}, 0));
  CreateParams params;
  params.parent = first.Handle();  // a pop-up of the first: its owner decides for it
  params.rect = {20, 20, 80, 80};
  params.style = WS_POPUP | WS_VISIBLE;
  ASSERT_TRUE(owned.Create(params));
  inject::QuitRequest();
  PumpUntilIdle();
  EXPECT_EQ(first.Count(WM_CLOSE), 1u);
  EXPECT_EQ(second.Count(WM_CLOSE), 1u);
  EXPECT_EQ(hidden.Count(WM_CLOSE), 0u);
  EXPECT_EQ(owned.Count(WM_CLOSE), 0u);
}

TEST_F(WindowTest, ACaptionBandDragsItsTopLevel) {
  RecordingWindow window;
  window.hook = [&](uint32_t m, WParam, LParam lParam) -> std::optional<LResult> {
    if (m != WM_NCHITTEST) return std::nullopt;
    Point p = ScreenToClient(window.Handle(), UnpackPoint(lParam));
    // Points in the top 38 pixels report HTCAPTION, and a press there drags the window instead of
    // reaching it as a click.
    return p.y < 38 ? HTCAPTION : HTCLIENT;
  };
  ASSERT_TRUE(window.CreateAt({}, {100, 100, 400, 300}));
  inject::Drag(window.Handle(), {50, 10}, {80, 30});
  PumpUntilIdle();
  // The drag from (50,10) to (80,30) moves the window by (30,20).
  EXPECT_EQ(GetWindowRect(window.Handle()), (Rect{130, 120, 430, 320}));
  EXPECT_EQ(window.Count(WM_LBUTTONDOWN), 0u);
  // Below the band a press is a press.
  inject::Drag(window.Handle(), {50, 100}, {80, 120});
  PumpUntilIdle();
  EXPECT_EQ(GetWindowRect(window.Handle()), (Rect{130, 120, 430, 320}));
  EXPECT_EQ(window.Count(WM_LBUTTONDOWN), 1u);
}

TEST_F(WindowTest, DropsReachTheAcceptingWindowUnderTheMouse) {
  NestedWindows w;
  DragAcceptFiles(w.outer.Handle(), true);
  std::vector<std::string> dropped;
  Point where;
  // The drop arrives as a pointer in wParam; its paths and point are copied out inside the hook.
  w.outer.hook = [&](uint32_t m, WParam wParam, LParam) -> std::optional<LResult> {
    if (m == WM_DROPFILES) {
      auto* drop = reinterpret_cast<const DropFiles*>(wParam);
      dropped = drop->paths;
      where = drop->point;
    }
    return std::nullopt;
  };
  // Dropped on the inner window, which does not accept: its accepting parent gets them.
  inject::Drop(w.top.Handle(), {75, 72}, {"/tmp/a b", "/tmp/ü"});
  PumpUntilIdle();
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a b", "/tmp/ü"}));
  // (75,72) in top, less outer's origin (50,40), gives (25,32) in the accepting window's client
  // area.
  EXPECT_EQ(where, (Point{25, 32}));
  // Nobody accepts at the top-level's own area.
  dropped.clear();
  inject::Drop(w.top.Handle(), {5, 5}, {"/x"});
  PumpUntilIdle();
  EXPECT_TRUE(dropped.empty());
}

TEST_F(WindowTest, DoubleClicksOnlyForWindowsThatAskForThem) {
  RecordingWindow plain;
  RecordingWindow doubled;
  ASSERT_TRUE(plain.CreateAt({}, {0, 0, 100, 100}));
  CreateParams params;
  params.rect = {200, 0, 300, 100};
  params.style = WS_VISIBLE;
  // CS_DBLCLKS turns the second press of a quick pair into WM_LBUTTONDBLCLK; without it, both
  // arrive as WM_LBUTTONDOWN.
  params.classStyle = CS_DBLCLKS;
  ASSERT_TRUE(doubled.Create(params));
  for (RecordingWindow* window : {&plain, &doubled}) {
    inject::Click(window->Handle(), {10, 10});
    inject::Click(window->Handle(), {11, 10});
  }
  PumpUntilIdle();
  EXPECT_EQ(plain.Count(WM_LBUTTONDOWN), 2u);
  EXPECT_EQ(plain.Count(WM_LBUTTONDBLCLK), 0u);
  EXPECT_EQ(doubled.Count(WM_LBUTTONDOWN), 1u);
  EXPECT_EQ(doubled.Count(WM_LBUTTONDBLCLK), 1u);
}

TEST_F(WindowTest, SubclassingWrapsTheOldProcedureAndNotificationsReflect) {
  NestedWindows w;
  std::vector<std::string> order;
  WindowProcedure old = SetWindowProcedure(
      w.inner.Handle(), [&](WindowHandle h, uint32_t m, WParam wp, LParam lp) -> LResult {
        if (m == WM_USER) order.push_back("subclass");
        // old is captured by reference, so each call uses the procedure returned when the subclass
        // was installed.
        return old(h, m, wp, lp);
      });
  w.inner.hook = [&](uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER) order.push_back("original");
    if (m == OCM_NOTIFY) order.push_back("reflected");
    return std::nullopt;
  };
  SendMessage(w.inner.Handle(), WM_USER);
  EXPECT_EQ(order, (std::vector<std::string>{"subclass", "original"}));

  // The parent leaves the notification to its default handling, which reflects it.
  order.clear();
  NotifyHeader header{w.inner.Handle(), 7, NM_CLICK};
  // outer's default handling sends the notification back to the control named in the header as
  // OCM_NOTIFY, which passes the subclass and reaches inner's hook.
  SendMessage(w.outer.Handle(), WM_NOTIFY, 7, reinterpret_cast<LParam>(&header));
  EXPECT_EQ(order, (std::vector<std::string>{"reflected"}));
}

TEST_F(WindowTest, WheelGoesToTheWindowUnderTheMouseAndBubblesUp) {
  NestedWindows w;
  PumpUntilIdle();
  inject::Wheel(w.top.Handle(), {75, 72}, -2);
  PumpUntilIdle();
  ASSERT_EQ(w.inner.Count(WM_MOUSEWHEEL), 1u);
  auto wheel = std::find_if(w.outer.received.begin(), w.outer.received.end(),
                            [](auto& r) { return r.message == WM_MOUSEWHEEL; });
  ASSERT_NE(wheel, w.outer.received.end());  // not handled by inner: passed to its parent
  // Two notches down become -2 * WHEEL_DELTA, and lParam carries the screen position rather than
  // client coordinates.
  EXPECT_EQ(WheelDeltaOf(wheel->wParam), -2 * WHEEL_DELTA);
  EXPECT_EQ(UnpackPoint(wheel->lParam), ClientToScreen(w.top.Handle(), {75, 72}));
}

}  // namespace
}  // namespace ui::testing
