#include "uikit/common_tip_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "dialog_test_support.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"

namespace {

using namespace ui;
using ui::testing::PixelOf;

// Counts the timer's ticks where another thread can read them.
class CountingTip : public CommonTipDlg {
 public:
  using CommonTipDlg::CommonTipDlg;
  std::atomic<int32_t> ticks{0};

 protected:
  void OnTick() override {
    ticks.fetch_add(1);
    CommonTipDlg::OnTick();
  }
};

class CommonTipDlgTest : public ui::testing::UiTest {
 protected:
  // Sets the flag from within the tip's loop and handles the tick that ends it.
  void Finish(CountingTip& tip, std::atomic<int32_t>& flag) {
    flag = 1;
    int32_t before = tip.ticks.load();
    PumpFor(5000, [&] { return tip.ticks.load() > before; });
  }

  DialogTestFolder folder;
};

TEST_F(CommonTipDlgTest, AFlagSetBeforeItOpensEndsItAtTheFirstTick) {
  std::atomic<int32_t> finished{1};
  CountingTip tip({}, "The list is refreshing, please wait...", &finished);
  EXPECT_EQ(tip.DoModal(), IDCANCEL);
  EXPECT_EQ(tip.ticks.load(), 1);
}

TEST_F(CommonTipDlgTest, AWorkerThreadClosesItAboutOneTickAfterItSetsTheFlag) {
  std::atomic<int32_t> finished{0};
  CountingTip tip({}, "Cleaning up duplicate files, please wait...", &finished);
  std::atomic<int32_t> ticksWhenSet{-1};
  std::thread worker([&] {
    // Works while the tip has ticked twice, then says it is done.
    while (tip.ticks.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ticksWhenSet = tip.ticks.load();
    finished.store(1, std::memory_order_release);
  });
  intptr_t result = tip.DoModal();
  worker.join();
  EXPECT_EQ(result, IDCANCEL);
  // The tick after the flag ends it; one more if a tick slipped in between the worker's read
  // and its store.
  EXPECT_GE(tip.ticks.load() - ticksWhenSet.load(), 1);
  EXPECT_LE(tip.ticks.load() - ticksWhenSet.load(), 2);
}

TEST_F(CommonTipDlgTest, TheSpinnerShowsTheNextFrameAtEachTickAndWraps) {
  std::atomic<int32_t> finished{0};
  CountingTip tip({}, "Please wait...", &finished);
  intptr_t result = RunScripted(
      tip, [&] { return tip.DoModal(); },
      [&] {
        EXPECT_EQ(tip.FrameCount(), 3);
        // The fixture's frames are red, green and blue; the spinner sits at (26, 32) of the client.
        const Argb frames[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        Point spinner{1 + 26 + 18, 38 + 32 + 18};
        for (int32_t seen = 0; seen < 4; ++seen) {
          int32_t before = tip.ticks.load();
          PumpFor(5000, [&] { return tip.ticks.load() > before; });
          EXPECT_EQ(tip.CurrentFrame(), tip.ticks.load() % 3);
          EXPECT_EQ(PixelOf(tip.Handle(), spinner), frames[tip.CurrentFrame()]);
        }
        SaveWindowPng(tip.Handle(), ui::testing::ScreenPath("common_tip_dlg.png"));
        Finish(tip, finished);
      });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CommonTipDlgTest, WhileItWatchesAFlagTheUserCannotCloseIt) {
  std::atomic<int32_t> finished{0};
  CountingTip tip({}, "Please wait...", &finished);
  intptr_t result = RunScripted(
      tip, [&] { return tip.DoModal(); },
      [&] {
        EXPECT_FALSE(tip.GetCaptionItem(HomeBaseDialog::kCloseId)->IsEnabled());
        ClickCaptionButton(tip, HomeBaseDialog::kCloseId);
        inject::CloseRequest(tip.Handle());
        inject::Key(VK_ESCAPE);
        PumpFor(250);
        EXPECT_TRUE(IsWindow(tip.Handle()));
        Finish(tip, finished);
      });
  EXPECT_EQ(result, IDCANCEL);

  // Without a flag it is an ordinary dialog that its close button ends.
  CommonTipDlg plain({}, "Nothing to wait for", nullptr);
  result = RunScripted(
      plain, [&] { return plain.DoModal(); },
      [&] { ClickCaptionButton(plain, HomeBaseDialog::kCloseId); });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CommonTipDlgTest, AMissingAnimationDrawsNothingAndTicksOn) {
  std::filesystem::remove(folder.Root() + "Res/Eng/loading_common_tip.gif");
  std::atomic<int32_t> finished{0};
  CountingTip tip({}, "Please wait...", &finished);
  intptr_t result = RunScripted(
      tip, [&] { return tip.DoModal(); },
      [&] {
        EXPECT_EQ(tip.FrameCount(), 0);
        PumpFor(5000, [&] { return tip.ticks.load() >= 2; });
        EXPECT_EQ(tip.CurrentFrame(), 0);
        EXPECT_EQ(PixelOf(tip.Handle(), {1 + 26 + 18, 38 + 32 + 18}),
                  ToArgb(CommonTipDlg::kBodyFill));
        Finish(tip, finished);
      });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CommonTipDlgTest, AWorkerShowsItThroughTheUiThreadAndAnotherEndsIt) {
  ui::testing::RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {0, 0, 600, 400}));
  // As a removal does: a starter thread waits behind the tip while the worker does the work.
  std::atomic<int32_t> removalDone{0};
  std::atomic<bool> starterDone{false};
  std::atomic<intptr_t> result{-1};
  std::thread starter([&] {
    std::thread removal([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      removalDone.store(1, std::memory_order_release);
    });
    result = CommonTipDlg::Wait(owner.Handle(), "Cleaning up duplicate files, please wait...",
                                &removalDone);
    removal.join();
    starterDone = true;
  });
  PumpFor(20000, [&] { return starterDone.load(); });
  starter.join();
  EXPECT_EQ(result.load(), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

}  // namespace
