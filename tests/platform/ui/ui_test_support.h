#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace ui::testing {

// Aborts the test program when a test runs longer than its limit, so that a loop that never
// ends fails fast with a message instead of stalling CI until its time-out.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex;
  std::condition_variable cancelled;
  bool done = false;
  std::thread thread;
};

// A file in the screenshot folder build/ui-screens (not committed).
std::string ScreenPath(const std::string& name);

// The painted pixel of a top-level window, as straight ARGB.
Argb PixelOf(WindowHandle topLevel, Point point);

// A running window system on the offscreen driver and a watchdog, per test.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the loop for about `milliseconds`, or until `done` holds.
  void PumpFor(int milliseconds, const std::function<bool()>& done = {});

  std::unique_ptr<WindowSystem> system;
  std::unique_ptr<Watchdog> watchdog;
};

// A window that records the messages it receives and lets a test hook any of them.
class RecordingWindow : public Window {
 public:
  struct Received {
    uint32_t message;
    WParam wParam;
    LParam lParam;
  };

  // Makes a top-level (null parent) or a child (WS_CHILD added) window.
  bool CreateAt(WindowHandle parent, Rect rect, uint32_t style = WS_VISIBLE, int32_t id = 0);
  std::vector<uint32_t> Messages(const std::vector<uint32_t>& only) const;
  size_t Count(uint32_t message) const;
  void Clear() { received.clear(); }

  std::vector<Received> received;
  std::function<std::optional<LResult>(uint32_t, WParam, LParam)> hook;
  ColorRef fill = 0x808080;

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override;
};

}  // namespace ui::testing
