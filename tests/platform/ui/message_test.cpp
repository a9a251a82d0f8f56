#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

using MessageTest = UiTest;

TEST_F(MessageTest, PostedMessagesArriveInOrder) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateAt({}, {0, 0, 100, 100}));
  window.Clear();
  for (uint32_t i = 0; i < 5; ++i) PostMessage(window.Handle(), WM_USER + i, i, 0);
  PumpUntilIdle();
  EXPECT_EQ(window.Messages({WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}),
            (std::vector<uint32_t>{WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));
}

}  // namespace
}  // namespace ui::testing
