// The UI thread's ownership of windows is enforced in every build: a window call from another
// thread ends the program with a message naming the call, while posting and sending stay open
// to every thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

using UiThreadDeathTest = UiTest;

// Runs `call` on a new thread and waits for it.
void OnWorker(const std::function<void()>& call) {
  std::thread(call).join();
}

TEST_F(UiThreadDeathTest, AWindowCallFromAWorkerAbortsNamingTheCall) {
  // The child re-runs the test from the start: a fork would copy a process with threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RecordingWindow window;
  ASSERT_TRUE(window.CreateAt({}, {0, 0, 80, 60}));
  WindowHandle handle = window.Handle();
  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"invalidate", [&] { InvalidateRect(handle, Erase::No); }, "GetClientRect"},
      {"timer", [&] { SetTimer(handle, 1, 10); }, "SetTimer"},
      {"create",
       [&] {
         RecordingWindow().CreateAt({}, {0, 0, 10, 10});
       },
       "Create"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(OnWorker(c.call), std::string(c.message) + ".*not the UI thread");
  }

  // Handing work over stays open to every thread, and the UI thread itself is never stopped.
  std::atomic<bool> posted{false};
  OnWorker([&] { posted = PostMessage(handle, WM_USER); });
  EXPECT_TRUE(posted);
  PumpUntilIdle();
  EXPECT_EQ(window.Count(WM_USER), 1u);
  EXPECT_TRUE(InvalidateRect(handle, Erase::No));
}

TEST_F(UiThreadDeathTest, WithoutAWindowSystemNoThreadIsTheUiThread) {
  system.reset();
  std::atomic<bool> done{false};
  // Nothing runs, so nothing is owned: the call fails softly on any thread.
  OnWorker([&] {
    RequireUiThread();
    done = !InvalidateRect(WindowHandle(42), Erase::No);
  });
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace ui::testing
