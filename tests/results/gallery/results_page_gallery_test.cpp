// The results page in every state a user meets, filled from a real scan of a small folder and
// shown in the main window's frame, in English and Japanese: build/gallery/<language>/
// results_*.png, to be looked at. The checks only make sure each state was reached.

#include <gtest/gtest.h>

#include <fstream>

#include "dialog_test_support.h"
#include "page_test_support.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "results/results_state.h"
#include "results_gallery_test.h"
#include "uikit/home_base_dialog.h"
#include "uikit/skin_resources.h"

namespace {

using UiCtrl::ScanResultPageWnd;

std::string Content(char seed, size_t size) {
  std::string text(size, seed);
  for (size_t i = 0; i < size; i += 5) text[i] = static_cast<char>(seed + i % 11);
  return text;
}

class ResultsGallery : public ResultsGalleryTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ResultsGalleryTest::SetUp());
    const char* photos[] = {"Pictures/2023/Holiday", "Pictures/Phone backup/DCIM/Camera",
                            "Desktop/to sort"};
    for (const char* place : photos) {
      scanned.Write(std::string(place) + "/IMG_2041.jpg", Content('a', 2600000));
      scanned.Write(std::string(place) + "/Sunset over the harbour, long exposure.jpg",
                    Content('b', 4100000));
    }
    scanned.Write("Documents/Taxes 2023.pdf", Content('c', 820000));
    scanned.Write("Downloads/Taxes 2023.pdf", Content('c', 820000));
    scanned.Write("Videos/birthday.mp4", Content('d', 9300000));
    scanned.Write("Downloads/birthday (1).mp4", Content('d', 9300000));
    scanned.Write("Downloads/setup-tools.zip", Content('e', 310000));
    scanned.Write("Desktop/setup-tools.zip", Content('e', 310000));
    scanned.Write("Desktop/setup-tools (copy).zip", Content('e', 310000));
  }
  void Save(ui::WindowHandle window, const std::string& name) {
    GalleryFolder::Save(window, "results_" + name);
  }

  TrashTestHome home;  // made before the window system starts GLib
  ScannedFolder scanned;
};

TEST_P(ResultsGallery, EveryState) {
  HomeBaseDialog main(HomeBaseDialog::kHomeTemplate);
  ScanResultPageWnd page;
  DialogResponder responder;
  RunScripted(
      main, [&] { return main.DoModal(); },
      [&] {
        ui::SetWindowText(main.Handle(), T("caption"));
        ui::Rect client = ui::GetClientRect(main.ClientWindow()).Inflate(-2, -2);
        client.top = -1;
        ASSERT_TRUE(page.Create(main.ClientWindow(), client, ui::WS_VISIBLE));
        // As after a stop during the content check: one group matched by samples only.
        CategoryResults results = scanned.Scan();
        std::vector<GroupKey>& confirmed = results[Category::Photo].confirmedGroups;
        if (!confirmed.empty()) confirmed.erase(confirmed.begin());
        page.StartFill(std::move(results), scanned.Root() + "/Pictures");
        ui::RunLoopUntil([] { return ResultsListReady.load() != 0; });

        FileTreeCtrl& all = page.Tree(0);
        ui::TreeItem first = all.GetRootItem();
        all.Expand(first, ui::TVE_EXPAND);
        Save(main.Handle(), "filled");

        // The view drop-down, open under the filter button.
        ui::PostMessage(page.Handle(), ui::WM_COMMAND, ScanResultPageWnd::kFilterId);
        ui::PumpUntilIdle();
        Save(page.FilterWindow().Handle(), "filter_dropdown");
        page.FilterWindow().Hide();

        for (int32_t view = 1; view < kViewCount; ++view) {
          page.SwitchView(view);
          Save(main.Handle(), "view_" + std::string(ViewFilterName(view)));
        }
        page.SwitchView(0);

        // The mouse over a file's open button.
        ui::TreeItem file = all.ChildRows(first)[1];
        ui::Rect button = all.OpenButtonArea(file);
        ui::inject::MouseMove(all.Handle(), {button.left + 4, button.top + 4});
        ui::PumpUntilIdle();
        Save(main.Handle(), "hover");

        ui::PostMessage(page.Handle(), ui::WM_COMMAND, ScanResultPageWnd::kRemoveId);
        responder.onDialog = [&](ui::Dialog& dialog) { Save(dialog.Handle(), "select_first"); };
        ui::PumpUntilIdle();

        ui::PostMessage(page.Handle(), ui::WM_COMMAND, ScanResultPageWnd::kAutoSelectId);
        ui::PumpUntilIdle();
        for (ui::TreeItem h = all.GetRootItem(); h; h = all.GetNextSiblingItem(h)) {
          all.Expand(h, ui::TVE_EXPAND);
        }
        Save(main.Handle(), "marked");

        // Every copy of the documents, marked by hand, is asked about.
        page.SwitchView(3);
        FileTreeCtrl& documents = page.Tree(3);
        ui::TreeItem group = documents.GetRootItem();
        documents.Expand(group, ui::TVE_EXPAND);
        documents.ToggleFile(documents.ChildRows(group)[0]);
        responder.onDialog = [&](ui::Dialog& dialog) { Save(dialog.Handle(), "all_copies"); };
        responder.Queue(2);
        ui::PostMessage(page.Handle(), ui::WM_COMMAND, ScanResultPageWnd::kRemoveId);
        ui::PumpUntilIdle();
        documents.ToggleFile(documents.ChildRows(group)[0]);

        // The removal from All Files: the finish dialog over the struck-through rows, with one
        // file left in place because it changed after the scan.
        page.SwitchView(0);
        ui::TreeItem edited = all.CheckedItems().Rows().front();
        std::ofstream(all.GetItemInfo(edited).file->FullPath(), std::ios::app) << "edited";
        responder.onDialog = [&](ui::Dialog& dialog) {
          Save(main.Handle(), "removed_struck");
          Save(dialog.Handle(), "finish_dialog");
        };
        ui::PostMessage(page.Handle(), ui::WM_COMMAND, ScanResultPageWnd::kRemoveId);
        ui::PumpUntilIdle();
        Save(main.Handle(), "after_removal");
        EXPECT_FALSE(TrashedFrom(home).empty());
        main.EndDialog(0);
      });
  EXPECT_GE(responder.seen.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultsGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
