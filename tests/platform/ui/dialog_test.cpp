/*
 * Exercises modal dialogs by giving a TestDialog lambdas for initialisation and messages, then
 * calling DoModal and comparing what the lambdas recorded inside the nested loop with the state
 * after it returns. Each test starts its work by posting a message to the dialog, from
 * OnInitDialog or from a window's hook, so the checks run while a modal loop is dispatching. Each
 * test then ends the loop with EndDialog, a quit message or injected input. The tests cover owner
 * disabling and reactivation, a worker thread's SendMessage calls served by nested loops, a quit
 * travelling outward through nested loops, and the default Escape, Enter and close handling.
 */
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

using DialogTest = UiTest;

// A dialog whose behaviour the test supplies.
class TestDialog : public Dialog {
 public:
  // Runs from OnInitDialog, before the modal loop dispatches anything, so a message posted here is
  // handled by that loop.
  std::function<void(TestDialog&)> onInit;
  // A returned value means the message is handled; nullopt passes it on to Dialog::WindowProc.
  std::function<std::optional<LResult>(TestDialog&, uint32_t, WParam, LParam)> onMessage;
  bool swallowKeys = false;
  // Every message reaching WindowProc, in arrival order, including those the hook handled.
  std::vector<uint32_t> seen;

 protected:
  bool OnInitDialog() override {
    if (onInit) onInit(*this);
    return true;
  }
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    // Recorded before the hook runs, so messages the hook handles are listed too.
    seen.push_back(message);
    if (onMessage) {
      if (auto result = onMessage(*this, message, wParam, lParam)) return *result;
    }
    return Dialog::WindowProc(message, wParam, lParam);
  }
  bool PreTranslateMessage(const Message& message) override {
    // Returning true here keeps every key press away from the base class's handling, so neither
    // Escape nor Enter can end the dialog.
    if (swallowKeys && message.message == WM_KEYDOWN) return true;
    return Dialog::PreTranslateMessage(message);
  }
};

TEST_F(DialogTest, ModalDialogDisablesItsOwnerUntilItEnds) {
  RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {0, 0, 400, 300}));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateAt(owner.Handle(), {10, 10, 110, 110}));
  TestDialog dialog;
  bool ownerEnabledDuring = true;
  WindowHandle activeDuring;
  // Posting defers the checks until DoModal's loop is running and the owner is already disabled.
  dialog.onInit = [&](TestDialog& d) { PostMessage(d.Handle(), WM_USER); };
  dialog.onMessage = [&](TestDialog& d, uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER) {
      ownerEnabledDuring = IsWindowEnabled(owner.Handle());
      activeDuring = GetActiveWindow();
      // A click on the disabled owner's child goes nowhere while the dialog runs.
      inject::Click(child.Handle(), {5, 5});
      // Ending on a second posted message, not at once, gives the loop a turn after the click is
      // injected.
      PostMessage(d.Handle(), WM_USER + 1);
      return 0;
    }
    if (m == WM_USER + 1) {
      d.EndDialog(77);
      return 0;
    }
    return std::nullopt;
  };
  // Clears the child's record so the WM_LBUTTONDOWN count covers only the dialog's lifetime.
  child.Clear();
  // Owned by a child: the dialog belongs to that child's top-level.
  EXPECT_EQ(dialog.DoModal(child.Handle()), 77);
  EXPECT_FALSE(ownerEnabledDuring);
  // While the dialog runs it, not its owner, holds activation.
  EXPECT_NE(activeDuring, owner.Handle());
  EXPECT_EQ(child.Count(WM_LBUTTONDOWN), 0u);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_TRUE(dialog.Handle().IsNull());
  // When the dialog ends, activation returns to the owner's top-level window.
  EXPECT_EQ(GetActiveWindow(), owner.Handle());
}

TEST_F(DialogTest, NestedModalLoopsServeAWorkerThreadSendingMessages) {
  RecordingWindow target;  // stands for a results tree filled by a worker
  ASSERT_TRUE(target.CreateAt({}, {0, 0, 200, 200}));
  std::atomic<int> handled{0};
  target.hook = [&](uint32_t m, WParam wParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER) {
      ++handled;
      // The reply depends on wParam, so a reply paired with the wrong send is caught: send 41 must
      // return 42.
      return static_cast<LResult>(wParam + 1);
    }
    return std::nullopt;
  };

  constexpr int kSends = 2000;
  std::atomic<bool> workerDone{false};
  std::atomic<int> wrong{0};
  std::thread worker;
  TestDialog outer;
  TestDialog inner;
  int innerTicks = 0;
  bool outerTimerDuringInner = false;
  int outerTicks = 0;

  outer.onInit = [&](TestDialog& d) {
    // Timer 1 belongs to the outer dialog; its ticks must still be dispatched while the inner loop
    // runs.
    SetTimer(d.Handle(), 1, 10);
    PostMessage(d.Handle(), WM_USER);
  };
  outer.onMessage = [&](TestDialog& d, uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_TIMER) {
      ++outerTicks;
      if (inner.IsRunning()) outerTimerDuringInner = true;
      return 0;
    }
    if (m != WM_USER) return std::nullopt;
    WindowHandle targetHandle = target.Handle();
    // The worker's SendMessage calls complete only while this thread pumps, which here happens
    // inside the nested loops. Other captures are by reference, so the thread must be joined
    // before these locals go.
    worker = std::thread([&, targetHandle] {
      for (int i = 0; i < kSends; ++i) {
        if (SendMessage(targetHandle, WM_USER, static_cast<WParam>(i)) != i + 1) ++wrong;
      }
      workerDone = true;
    });
    // The worker keeps sending while this second, nested loop runs.
    EXPECT_EQ(inner.DoModal(d.Handle()), 5);
    d.EndDialog(6);
    return 0;
  };
  inner.onInit = [&](TestDialog& d) { SetTimer(d.Handle(), 2, 10); };
  inner.onMessage = [&](TestDialog& d, uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_TIMER) {
      ++innerTicks;
      // Closes itself once the worker is through, as a wait dialog watching a flag does.
      if (workerDone && innerTicks >= 3) d.EndDialog(5);
      return 0;
    }
    return std::nullopt;
  };

  EXPECT_EQ(outer.DoModal(target.Handle()), 6);
  // Inner ends only once workerDone is set, so this join waits for a thread that has already
  // finished its sends.
  worker.join();
  EXPECT_EQ(handled, kSends);
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(outerTimerDuringInner);
  EXPECT_TRUE(IsWindowEnabled(target.Handle()));
}

TEST_F(DialogTest, QuittingInsideNestedModalLoopsEndsEveryLoopOutward) {
  RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {0, 0, 400, 300}));
  TestDialog outer;
  TestDialog inner;
  intptr_t outerResult = -5;
  intptr_t innerResult = -5;
  bool ownerEnabledDuring = true;
  auto startWith = [](TestDialog& d) { PostMessage(d.Handle(), WM_USER); };
  inner.onInit = startWith;
  inner.onMessage = [&](TestDialog&, uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m != WM_USER) return std::nullopt;
    ownerEnabledDuring = IsWindowEnabled(owner.Handle());
    // Code 7 is expected from the program's RunMessageLoop; each DoModal unwinds with IDCANCEL
    // instead.
    PostQuitMessage(7);
    return 0;
  };
  outer.onInit = startWith;
  outer.onMessage = [&](TestDialog& d, uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m != WM_USER) return std::nullopt;
    innerResult = inner.DoModal(d.Handle());
    return 0;
  };
  // The program's own loop runs the first dialog, as the main window runs its pop-ups.
  owner.hook = [&](uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m != WM_USER) return std::nullopt;
    outerResult = outer.DoModal(owner.Handle());
    return 0;
  };
  // Posted before the loop starts, so the outer dialog opens from inside RunMessageLoop.
  PostMessage(owner.Handle(), WM_USER);
  EXPECT_EQ(RunMessageLoop(), 7);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_EQ(innerResult, IDCANCEL);
  EXPECT_EQ(outerResult, IDCANCEL);
  EXPECT_TRUE(inner.Handle().IsNull());
  EXPECT_TRUE(outer.Handle().IsNull());
  EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << "every owner is given back its input";
  // The quit is spent: the next loop runs until it is told to end.
  PostQuitMessage(8);
  EXPECT_EQ(RunMessageLoop(), 8);
}

TEST_F(DialogTest, EscapeAndCloseCancelUnlessTheDialogSwallowsKeys) {
  struct Case {
    const char* name;
    bool swallow;
    std::function<void(WindowHandle)> act;
    intptr_t expected;
  };
  // A case whose input does nothing is ended by the 150 ms timer with 9, so 9 means the key was
  // ignored.
  std::vector<Case> cases = {
      {"escape", false, [](WindowHandle) { inject::Key(VK_ESCAPE); }, IDCANCEL},
      {"enter", false, [](WindowHandle) { inject::Key(VK_RETURN); }, IDOK},
      {"close request", false, [](WindowHandle d) { inject::CloseRequest(d); }, IDCANCEL},
      {"escape swallowed", true, [](WindowHandle) { inject::Key(VK_ESCAPE); }, 9},
      {"enter swallowed", true, [](WindowHandle) { inject::Key(VK_RETURN); }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDialog dialog;
    dialog.swallowKeys = c.swallow;
    // Captures c by reference; this is valid because DoModal returns before the iteration ends.
    dialog.onInit = [&](TestDialog& d) {
      SetTimer(d.Handle(), 1, 150);
      // The input is injected during initialisation and handled once the modal loop pumps.
      c.act(d.Handle());
    };
    dialog.onMessage = [&](TestDialog& d, uint32_t m, WParam, LParam) -> std::optional<LResult> {
      // Still returns nullopt after ending, so the timer message also reaches the base class.
      if (m == WM_TIMER) d.EndDialog(9);  // nothing ended it
      return std::nullopt;
    };
    EXPECT_EQ(dialog.DoModal(), c.expected);
  }
}

}  // namespace
}  // namespace ui::testing
