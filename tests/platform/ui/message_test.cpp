/*
 * Checks message delivery on the UI thread through the UiTest fixture. RecordingWindow records
 * what each window receives, and its hook lets a test react to a message or answer it. Sent
 * messages are handled at once, while posted ones wait in order for the loop. Creation and
 * destruction messages come in a fixed order, and worker threads can post, send and call onto the
 * UI thread, with each one waking the loop. Resetting `system` releases blocked senders, timers
 * repeat until they are replaced, killed or lose their window, and a quit message ends the loop
 * with its code.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

using namespace std::chrono_literals;
using MessageTest = UiTest;

TEST_F(MessageTest, PostedMessagesArriveInOrderAndSentOnesAtOnce) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateAt({}, {0, 0, 100, 100}));
  // Clear drops what creation delivered, so only this test's messages are compared.
  window.Clear();
  for (uint32_t i = 0; i < 3; ++i) PostMessage(window.Handle(), WM_USER + i);
  // The send is handled before SendMessage returns, ahead of the three posts still waiting in the
  // queue.
  EXPECT_EQ(SendMessage(window.Handle(), WM_USER + 9), 0);
  EXPECT_EQ(window.Messages({}), (std::vector<uint32_t>{WM_USER + 9}));
  PumpUntilIdle();
  // After pumping, the sent message is still first and the posts follow in the order they were
  // posted.
  EXPECT_EQ(window.Messages({WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 9}),
            (std::vector<uint32_t>{WM_USER + 9, WM_USER, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageTest, LifecycleMessagesComeInOrderAndChildrenGoWithTheirParent) {
  std::vector<std::string> log;
  RecordingWindow parent;
  RecordingWindow child;
  parent.hook = [&](uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_CREATE) log.push_back("parent create");
    if (m == WM_SIZE) log.push_back("parent size");
    if (m == WM_MOVE) log.push_back("parent move");
    if (m == WM_DESTROY) log.push_back("parent destroy");
    return std::nullopt;
  };
  child.hook = [&](uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_DESTROY) log.push_back("child destroy");
    return std::nullopt;
  };
  // Creating the parent gives create, size and move in that order; the child's destroy only comes
  // after the parent's destroy.
  ASSERT_TRUE(parent.CreateAt({}, {10, 10, 200, 100}));
  ASSERT_TRUE(child.CreateAt(parent.Handle(), {5, 5, 50, 50}));
  // The handle is copied first because destroying the parent clears child.Handle().
  WindowHandle childHandle = child.Handle();
  EXPECT_TRUE(DestroyWindow(parent.Handle()));
  EXPECT_EQ(log, (std::vector<std::string>{"parent create", "parent size", "parent move",
                                           "parent destroy", "child destroy"}));
  EXPECT_TRUE(child.Handle().IsNull());
  EXPECT_FALSE(IsWindow(childHandle));
  // A message for a window that is gone is dropped, not delivered to anyone.
  EXPECT_TRUE(PostMessage(childHandle, WM_USER));
  // No window handles the send, so it returns 0.
  EXPECT_EQ(SendMessage(childHandle, WM_USER), 0);
  PumpUntilIdle();
}

TEST_F(MessageTest, WorkerThreadsPostAndSendToTheUiThread) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateAt({}, {0, 0, 100, 100}));
  std::thread::id uiThread = std::this_thread::get_id();
  // Atomic because it counts on whichever thread runs the hook; `posted` can be a plain int only
  // because the hook is expected to run on the UI thread, which the last check confirms.
  std::atomic<int> handledOffThread{0};
  int posted = 0;
  window.hook = [&](uint32_t m, WParam wParam, LParam) -> std::optional<LResult> {
    if (std::this_thread::get_id() != uiThread) ++handledOffThread;
    if (m == WM_USER) ++posted;
    // Answers with twice wParam so each sender can check it got its own reply; for example, thread
    // 3 at i = 199 sends 3199 and expects 6398.
    if (m == WM_USER + 1) return static_cast<LResult>(wParam * 2);
    return std::nullopt;
  };
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::atomic<int> wrongAnswers{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  WindowHandle target = window.Handle();
  for (int t = 0; t < kThreads; ++t) {
    // Each worker blocks in every SendMessage until the UI thread handles it, so the test depends
    // on the loop below running while the workers do.
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        PostMessage(target, WM_USER);
        WParam value = static_cast<WParam>(t * 1000 + i);
        if (SendMessage(target, WM_USER + 1, value) != static_cast<LResult>(value * 2)) {
          ++wrongAnswers;
        }
      }
      ++finished;
      PostMessage({}, WM_NULL);  // wakes the loop to see `finished`
    });
  }
  // The loop sleeps between messages; every post and send must wake it.
  RunLoopUntil([&] { return finished == kThreads && posted == kThreads * kEach; });
  // Every worker has counted itself finished before the loop ends, so these joins do not wait on
  // the loop.
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(posted, kThreads * kEach);
  EXPECT_EQ(wrongAnswers, 0);
  EXPECT_EQ(handledOffThread, 0);
}

TEST_F(MessageTest, CallOnUiThreadRunsTheTaskThere) {
  std::thread::id ranOn;
  std::atomic<bool> done{false};
  LResult result = 0;
  // CallOnUiThread blocks the worker until the task has run on the UI thread, then hands back the
  // task's return value.
  std::thread worker([&] {
    result = CallOnUiThread([&] {
      ranOn = std::this_thread::get_id();
      return LResult{42};
    });
    done = true;
    PostMessage({}, WM_NULL);
  });
  // `result` is a plain variable because it is read only after the join.
  RunLoopUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MessageTest, ASenderWaitingWhenTheWindowSystemStopsGetsZero) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateAt({}, {0, 0, 100, 100}));
  std::atomic<bool> sending{false};
  LResult result = -1;
  WindowHandle target = window.Handle();
  std::thread worker([&] {
    // Set just before the call, so the sleep below gives the worker time to reach its wait inside
    // SendMessage.
    sending = true;
    result = SendMessage(target, WM_USER);
  });
  while (!sending) std::this_thread::yield();
  std::this_thread::sleep_for(20ms);
  system.reset();  // without pumping: the worker must be released, not left waiting
  worker.join();
  EXPECT_EQ(result, 0);
  // After teardown even posting fails, unlike the earlier post to a destroyed window, which still
  // returned true.
  EXPECT_FALSE(PostMessage(target, WM_USER));
}

TEST_F(MessageTest, TimersRepeatRestartAndDieWithTheirWindow) {
  auto window = std::make_unique<RecordingWindow>();
  ASSERT_TRUE(window->CreateAt({}, {0, 0, 100, 100}));
  WindowHandle handle = window->Handle();
  // SetTimer returns the id it was given; with a period of 20, three ticks fit well inside
  // PumpFor's limit of 1000.
  EXPECT_EQ(SetTimer(handle, 7, 20), 7u);
  PumpFor(1000, [&] { return window->Count(WM_TIMER) >= 3; });
  EXPECT_GE(window->Count(WM_TIMER), 3u);
  // A tick's wParam carries the timer id.
  EXPECT_EQ(window->received.back().wParam, 7u);

  // The same id again replaces the running timer: a long period means no tick soon.
  SetTimer(handle, 7, 10000);
  window->Clear();
  PumpFor(100);
  EXPECT_EQ(window->Count(WM_TIMER), 0u);

  SetTimer(handle, 8, 10);
  // Killing works once; the second call finds no timer 8.
  EXPECT_TRUE(KillTimer(handle, 8));
  EXPECT_FALSE(KillTimer(handle, 8));
  PumpFor(60);
  EXPECT_EQ(window->Count(WM_TIMER), 0u);

  SetTimer(handle, 9, 10);
  window.reset();
  PumpFor(60);  // a timer of a destroyed window must not fire into freed memory
  // Once the window is gone, its handle takes no new timers and SetTimer reports 0.
  EXPECT_EQ(SetTimer(handle, 10, 10), 0u);
}

TEST_F(MessageTest, QuitEndsTheLoopWithItsCode) {
  // The quit is queued before the loop starts, so the loop returns 3 as soon as it reads it.
  PostQuitMessage(3);
  EXPECT_EQ(RunMessageLoop(), 3);
}

}  // namespace
}  // namespace ui::testing
