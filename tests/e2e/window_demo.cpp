// A small program of the window system for the end-to-end smoke test: a push button, an edit
// field and a tree in one window. It reports what happens on standard output, one line per
// event, so that the test script can check that a click, typed text and an expanded row
// reached the program.

#include <cstdio>
#include <string>

#include "platform/ui/device_context.h"
#include "platform/ui/edit_ctrl.h"
#include "platform/ui/text_format.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace {

using namespace ui;

// These ids come back in the low word of WM_COMMAND and tell the button and the edit field apart.
constexpr int32_t kButtonId = 100;
constexpr int32_t kEditId = 200;
constexpr int32_t kTreeId = 300;

// Each line is flushed at once, because a piped stdout is block-buffered and the script must see
// every event as it happens.
void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A push button drawn by itself; a press and release inside it posts WM_COMMAND to its parent.
class PushButton : public Window {
 public:
  bool Make(WindowHandle parent, Rect rect, int32_t id) {
    CreateParams params;
    params.parent = parent;
    params.rect = rect;
    params.style = WS_CHILD | WS_VISIBLE;
    params.id = id;
    if (!Create(params)) return false;
    // The hand cursor is set on the window's class, not on this one window.
    SetClassCursor(Handle(), CursorKind::Hand);
    return true;
  }

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    switch (message) {
      // Capturing the mouse makes the release arrive here even when the pointer has left the
      // button, so pressed is always cleared.
      case WM_LBUTTONDOWN:
        pressed = true;
        SetCapture(Handle());
        InvalidateRect(Handle(), Erase::No);
        return 0;
      case WM_LBUTTONUP:
        if (pressed) {
          pressed = false;
          ReleaseCapture();
          InvalidateRect(Handle(), Erase::No);
          // Only a release inside the client area counts as a click; releasing elsewhere cancels
          // it. The message is posted, so the parent handles it after this returns.
          if (GetClientRect(Handle()).Contains(UnpackPoint(lParam))) {
            PostMessage(GetParent(Handle()), WM_COMMAND,
                        static_cast<WParam>(GetDlgCtrlId(Handle())), 0);
          }
        }
        return 0;
      case WM_PAINT: {
        PaintStruct paint;
        if (DeviceContext* dc = BeginPaint(Handle(), paint)) {
          Rect client = GetClientRect(Handle());
          // A darker fill shows the pressed state, and InvalidateRect above makes it repaint on
          // each change.
          dc->FillRect(client, pressed ? 0x7A3D1E : 0xB5652E);
          dc->FrameRect(client, 0x5A2A10);
          FontScope font(*dc, Font("Arial", 16, 700), 0xFFFFFF);
          dc->DrawText("Press me", client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
          EndPaint(Handle(), paint);
        }
        return 0;
      }
      default:
        return Window::WindowProc(message, wParam, lParam);
    }
  }

 private:
  bool pressed = false;
};

class DemoWindow : public Window {
 public:
  bool Make() {
    CreateParams params;
    params.rect = {100, 100, 740, 540};
    params.style = WS_VISIBLE;
    params.text = "Zudiroroz window demo";
    if (!Create(params)) return false;
    button.Make(Handle(), {20, 20, 180, 60}, kButtonId);
    edit.Create(Handle(), {20, 80, 360, 106}, WS_VISIBLE, kEditId);
    tree.Create(Handle(), {20, 130, 620, 420},
                WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, kTreeId);
    // Three collapsed groups of three rows each give the script something to expand.
    for (int g = 1; g <= 3; ++g) {
      TreeItem group = tree.InsertItem("Group " + std::to_string(g));
      for (int f = 1; f <= 3; ++f) {
        tree.InsertItem("copy_" + std::to_string(f) + ".jpg", group);
      }
    }
    // The edit field gets focus so that text typed by the script lands there.
    SetFocus(edit.Handle());
    return true;
  }

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    switch (message) {
      case WM_COMMAND:
        // The low word carries the control id and the high word the notification; for the edit
        // field only EN_CHANGE is reported, with its whole current text.
        if (LoWord(wParam) == kButtonId) {
          ++clicks;
          Report("clicked " + std::to_string(clicks));
          // Only the strip where WM_PAINT draws the click count is invalidated.
          InvalidateRect(Handle(), {200, 20, 620, 60}, Erase::No);
        } else if (LoWord(wParam) == kEditId && HiWord(wParam) == EN_CHANGE) {
          Report("text=" + edit.GetText());
        }
        return 0;
      case WM_NOTIFY: {
        // Every WM_NOTIFY starts with a NotifyHeader, and lParam is read as NMTREEVIEW only once
        // the code shows it is a tree expansion.
        auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
        if (header->code == TVN_ITEMEXPANDED) {
          auto* info = reinterpret_cast<const NMTREEVIEW*>(lParam);
          bool open = (info->itemNew.state & TVIS_EXPANDED) != 0;
          Report(std::string(open ? "expanded " : "collapsed ") + info->itemNew.text);
        }
        // After reporting, the message still goes to the default handling.
        return Window::WindowProc(message, wParam, lParam);
      }
      case WM_PAINT: {
        PaintStruct paint;
        if (DeviceContext* dc = BeginPaint(Handle(), paint)) {
          Rect client = GetClientRect(Handle());
          dc->FillRect(client, 0x2E241E);
          FontScope font(*dc, Font("Arial", 18), 0xD1897F);
          dc->DrawText("Clicks: " + std::to_string(clicks), Rect{200, 20, 620, 60},
                       DT_VCENTER | DT_SINGLELINE);
          EndPaint(Handle(), paint);
        }
        return 0;
      }
      case WM_CLOSE:
        // "closed" is reported before the quit is posted, so the script sees it before the loop
        // ends.
        Report("closed");
        PostQuitMessage(0);
        return 0;
      default:
        return Window::WindowProc(message, wParam, lParam);
    }
  }

 private:
  PushButton button;
  EditCtrl edit;
  TreeCtrl tree;
  int clicks = 0;
};

}  // namespace

int main() {
  WindowSystemOptions options;
  // requireVisibleDisplay makes setup fail without a visible display, which gives exit code 2 with
  // the reason on stderr.
  options.requireVisibleDisplay = true;
  WindowSystem system(options);
  if (!system.IsReady()) {
    std::fprintf(stderr, "window demo: %s\n", system.Error().c_str());
    return 2;
  }
  DemoWindow window;
  if (!window.Make()) {
    std::fprintf(stderr, "window demo: the window could not be made\n");
    return 2;
  }
  // "ready" is printed only once every window exists, so the script can wait for it before sending
  // input.
  Report("ready");
  int code = RunMessageLoop();
  return code;
}
