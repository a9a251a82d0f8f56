// The home page and the results wait as the user sees them, in English and Japanese.

#include <gtest/gtest.h>

#include <atomic>

#include "app/start_analye_dlg.h"
#include "dialog_test_support.h"
#include "engine/file_finder_model.h"
#include "gallery_folder.h"
#include "home_page_test_support.h"
#include "platform/ui/input_injection.h"
#include "tests/engine/temp_tree.h"

namespace {

using namespace ui;
using UiCtrl::SelFileTypeWnd;

constexpr int64_t kGB = int64_t{1} << 30;

class HomeGallery : public GalleryTest {
 protected:
  void TearDown() override {
    FileFinderModelProxy::Instance().filesFilter = &FileFinderFilterProxy::Instance();
    ApplicationClosing = 0;
    GalleryTest::TearDown();
  }

  // Runs the main window (1000 x 647, the program's caption) with a home page in its client
  // area, placed as the main window places its pages, and calls `script` inside its loop.
  void WithHomePage(const std::function<void(HomeBaseDialog&, TestHomePage&)>& script) {
    HomeBaseDialog main(HomeBaseDialog::kHomeTemplate);
    RunScripted(
        main, [&] { return main.DoModal(); },
        [&] {
          SetWindowText(main.Handle(), SkinResources::Instance().TranslateCaption("caption"));
          TestHomePage page;
          Rect client = GetClientRect(main.ClientWindow()).Inflate(-2, -2);
          client.top = -1;
          ASSERT_TRUE(page.Create(main.ClientWindow(), client, WS_VISIBLE));
          PumpUntilIdle();
          script(main, page);
          // The scan the script held ends without a report; the page then goes.
          ApplicationClosing = 1;
          page.OnExitRequested();
          main.EndDialog(0);
        });
  }

  // Waits until the page has drawn a progress tick after the figures changed.
  void NextProgressTick(TestHomePage& page) {
    int32_t frame = page.FrameNumber();
    PumpFor(5000, [&] { return page.FrameNumber() != frame; });
  }
};

TEST_P(HomeGallery, HomePageIdle) {
  WithHomePage([&](HomeBaseDialog& main, TestHomePage& page) {
    // The file-type button under the pointer, as a user points at it.
    inject::MouseMove(page.Handle(), Middle(page.GetItem(SelFileTypeWnd::kFileTypesId)->GetRect()));
    Save(main.Handle(), "SelFileType");
    // Hidden files left out: the other switch.
    inject::Click(page.Handle(), Middle(page.GetItem(SelFileTypeWnd::kHiddenKeptId)->GetRect()));
    inject::MouseMove(page.Handle(), {20, 20});
    PumpUntilIdle();
    EXPECT_TRUE(page.GetItem(SelFileTypeWnd::kHiddenLeftOutId)->IsVisible());
    Save(main.Handle(), "SelFileType_hidden_left_out");
  });
}

// A scan held at its first file, with the figures a scan of that size would show.
TEST_P(HomeGallery, HomePageScanning) {
  TempTree tree;
  tree.Write("Pictures/2023/beach.jpg", "a picture");
  const struct {
    const char* name;
    std::string location;
    int64_t scanned;
    int64_t candidates;
  } cases[] = {
      {"SelFileType_scanning_0", tree.Path("Pictures"), 0, 0},
      {"SelFileType_scanning_37", tree.Path("Pictures"), 37 * kGB, 2871},
      {"SelFileType_scanning_99", tree.Path("Pictures"), 180 * kGB, 40512},
      {"SelFileType_scanning_drive", "/", 52 * kGB, 918},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GateFilter gate;
    ApplicationClosing = 0;
    WithHomePage([&](HomeBaseDialog& main, TestHomePage& page) {
      // In place of the filter the page's scan session set up.
      FileFinderModelProxy::Instance().filesFilter = &gate;
      page.usedSpace = 100 * kGB;
      page.SetLocationPath(c.location);
      ASSERT_TRUE(page.StartScan());
      PumpFor(20000, [&] { return gate.reached.load(); });
      ASSERT_TRUE(gate.reached.load());
      // The walkers wait at the gate: nothing else changes the figures meanwhile.
      ScannedByteTotal = c.scanned;
      CandidateFileCount = c.candidates;
      NextProgressTick(page);
      NextProgressTick(page);
      Save(main.Handle(), c.name);
    });
  }
}

TEST_P(HomeGallery, ResultsWait) {
  std::atomic<int32_t> listReady{0};
  StartAnalyeDlg dialog(&listReady);
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        PumpFor(450);
        Save(dialog.Handle(), "StartAnalyeDlg");
        dialog.EndDialog(0);
      });
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
