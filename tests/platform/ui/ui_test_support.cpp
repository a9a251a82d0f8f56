/*
 * Implements the shared fixture: each UiTest starts a watchdog thread and a fresh window system,
 * loads the font configuration, and tears both down in reverse order. RecordingWindow logs every
 * message before offering it to the test's hook. It then fills its client with fill on WM_PAINT
 * and passes other messages to the base window.
 */
#include "ui_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace ui::testing {

Watchdog::Watchdog(std::chrono::seconds limit) {
  thread = std::thread([this, limit] {
    std::unique_lock lock(mutex);
    // With a predicate, wait_for returns false only when the limit passes with done still false,
    // so the destructor setting done lets the thread exit quietly.
    if (!cancelled.wait_for(lock, limit, [this] { return done; })) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::fprintf(stderr, "watchdog: %s.%s did not finish within %lld s\n",
                   test ? test->test_suite_name() : "?", test ? test->name() : "?",
                   static_cast<long long>(limit.count()));
      std::abort();
    }
  });
}

Watchdog::~Watchdog() {
  {
    // Set under the lock so the waiter cannot miss it between testing the predicate and sleeping.
    std::lock_guard lock(mutex);
    done = true;
  }
  cancelled.notify_all();
  thread.join();
}

void UiTest::SetUp() {
  watchdog = std::make_unique<Watchdog>(std::chrono::seconds(30));
  WindowSystemOptions options;
  system = std::make_unique<WindowSystem>(options);
  ASSERT_TRUE(system->IsReady()) << system->Error();
  // The faces the skin names, as the program resolves them.
  LoadFontConfig(std::string(ZZ_BIN_DIR) + "/fonts.conf");
}

void UiTest::TearDown() {
  // The window system shuts down first, while the watchdog still guards it.
  system.reset();
  watchdog.reset();
}

void UiTest::PumpFor(int milliseconds, const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // An empty done never ends the loop early; either way PumpUntilIdle then drains what is left.
  RunLoopUntil([&] { return (done && done()) || std::chrono::steady_clock::now() >= until; });
  PumpUntilIdle();
}

std::string ScreenPath(const std::string& name) {
  std::filesystem::path folder = std::filesystem::path(ZZ_BIN_DIR).parent_path() / "ui-screens";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / name).string();
}

Argb PixelOf(WindowHandle topLevel, Point point) {
  // Pending messages are handled first so the read shows the latest paint; without a device
  // context the result is 0.
  PumpUntilIdle();
  auto dc = GetDC(topLevel);
  return dc ? dc->Target().PixelAt(point.x, point.y) : 0;
}

bool RecordingWindow::CreateAt(WindowHandle parent, Rect rect, uint32_t style, int32_t id) {
  CreateParams params;
  params.parent = parent;
  params.rect = rect;
  // WS_CHILD is added only for a non-null parent and a style without WS_POPUP.
  params.style = style | (parent && !(style & WS_POPUP) ? WS_CHILD : 0);
  params.id = id;
  return Create(params);
}

std::vector<uint32_t> RecordingWindow::Messages(const std::vector<uint32_t>& only) const {
  std::vector<uint32_t> result;
  for (const Received& r : received) {
    if (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end()) {
      result.push_back(r.message);
    }
  }
  return result;
}

size_t RecordingWindow::Count(uint32_t message) const {
  return static_cast<size_t>(std::count_if(
      received.begin(), received.end(), [&](const Received& r) { return r.message == message; }));
}

LResult RecordingWindow::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  received.push_back({message, wParam, lParam});
  if (hook) {
    // A hook that returns a value ends handling, replacing painting and default processing;
    // nullopt falls through to them.
    if (auto result = hook(message, wParam, lParam)) return *result;
  }
  if (message == WM_PAINT) {
    PaintStruct paint;
    if (DeviceContext* dc = BeginPaint(Handle(), paint)) {
      dc->FillRect(GetClientRect(Handle()), fill);
      EndPaint(Handle(), paint);
    }
    return 0;
  }
  return Window::WindowProc(message, wParam, lParam);
}

}  // namespace ui::testing
