#include "app/start_analye_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/ui/input_injection.h"
#include "program_folder_test.h"

namespace {

using namespace ui;

// Counts the timer's ticks.
class CountingWait : public StartAnalyeDlg {
 public:
  using StartAnalyeDlg::StartAnalyeDlg;
  int32_t ticks = 0;

 protected:
  void OnTick() override {
    ++ticks;
    StartAnalyeDlg::OnTick();
  }
};

class StartAnalyeDlgTest : public ProgramFolderTest {
 protected:
  // Lets one more tick go by: after the list is ready, the one that ends the dialog once the
  // script returns to its loop.
  void NextTick(CountingWait& dialog) {
    int32_t before = dialog.ticks;
    PumpFor(5000, [&] { return dialog.ticks > before; });
  }
};

// Nothing the user does closes the wait before the list is ready (the script then leaves it
// running); once a worker marks the list ready, the next tick ends the dialog with 2.
TEST_F(StartAnalyeDlgTest, OnlyTheReadyListEndsTheWait) {
  std::atomic<int32_t> listReady{0};
  CountingWait dialog(&listReady);
  intptr_t result = RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        EXPECT_GT(dialog.FrameCount(), 1);
        ASSERT_NE(dialog.GetCaptionItem(HomeBaseDialog::kCloseId), nullptr);
        EXPECT_FALSE(dialog.GetCaptionItem(HomeBaseDialog::kCloseId)->IsEnabled());
        ClickCaptionButton(dialog, HomeBaseDialog::kCloseId);
        inject::CloseRequest(dialog.Handle());
        PostMessage(dialog.Handle(), WM_COMMAND, IDCANCEL);
        inject::Key(VK_ESCAPE);
        int32_t frame = dialog.FrameIndex();
        NextTick(dialog);
        EXPECT_NE(dialog.FrameIndex(), frame) << "the animation runs";
      });
  EXPECT_EQ(result, kLeftRunning);

  CountingWait ready(&listReady);
  std::thread worker;
  result = RunScripted(
      ready, [&] { return ready.DoModal(); },
      [&] {
        worker = std::thread([&] { listReady.store(1, std::memory_order_release); });
        worker.join();
        NextTick(ready);
      });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(StartAnalyeDlgTest, AMissingAnimationStaysStill) {
  std::filesystem::remove(folder->Root() + "Res/Eng/loading.gif");
  std::atomic<int32_t> listReady{0};
  CountingWait dialog(&listReady);
  intptr_t result = RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        EXPECT_EQ(dialog.FrameCount(), 0);
        NextTick(dialog);
        EXPECT_EQ(dialog.FrameIndex(), 0);
        listReady = 1;
        NextTick(dialog);
      });
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
