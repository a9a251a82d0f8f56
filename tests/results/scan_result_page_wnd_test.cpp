/*
 * Drives the scan result page through real clicks and commands on a folder of duplicates written
 * to disk, then compares counts, captions, trees and marks with what is left on disk and in the
 * test trash. Each test fills the page from a fresh scan of the fixture's folder. Item ids stand
 * for the page's buttons: 100 back, 101 unselect, 102 remove, 103 filter, 104 auto select, and 105
 * to 108 the photo, video, document and music views (views 1 to 4).
 */
#include "results/scan_result_page_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "page_test_support.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "recorded_launches.h"
#include "results/results_state.h"
#include "uikit/skin_resources.h"

namespace {

namespace fs = std::filesystem;
using UiCtrl::ScanResultPageWnd;

// Every seventh byte becomes seed plus i mod 13 and the rest stay seed. Equal seeds and sizes
// therefore give identical files, and other seeds give other bytes. For 'p', byte 0 is 'p' and
// byte 7 is 'p' + 7.
std::string Content(char seed, size_t size) {
  std::string text(size, seed);
  for (size_t i = 0; i < size; i += 7) text[i] = static_cast<char>(seed + i % 13);
  return text;
}

// A folder with duplicates in four categories: photos (a group of three and one of two),
// videos, documents and other files; no music. Files go to the trash of a home of the test's
// own, on disk.
class ResultsPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Three copies of p1.jpg and two of each other name make 11 duplicates. Photos hold 3 + 2 = 5
    // of them: 9000 + 2000 = 11000 bytes.
    for (const char* folder : {"a", "b", "c"}) {
      folder_.Write(std::string(folder) + "/p1.jpg", Content('p', 3000));
    }
    for (const char* folder : {"a", "b"}) {
      folder_.Write(std::string(folder) + "/p2.png", Content('q', 1000));
      folder_.Write(std::string(folder) + "/v.mp4", Content('v', 2000));
      folder_.Write(std::string(folder) + "/d.pdf", Content('d', 500));
      folder_.Write(std::string(folder) + "/o.zip", Content('o', 100));
    }
    // Same size as p1.jpg but other bytes, so it matches nothing and is not counted among the 11.
    folder_.Write("a/alone.jpg", Content('x', 3000));
  }

  void FillFromFolder() { Fill(folder_.Scan(), folder_.Root()); }
  std::string Path(const std::string& relative) { return folder_.Root() + "/" + relative; }
  // The original paths of what is in the trash, each with its record there.
  std::vector<std::string> TrashedPaths() { return TrashedFrom(home); }

  TrashTestHome home;  // made before the window system starts GLib
  ScannedFolder folder_;
};

TEST_F(ResultsPageTest, FillsEveryViewFromAScan) {
  FillFromFolder();
  EXPECT_EQ(page->FoundFileCount(), 11);
  EXPECT_EQ(page->TotalFileCount(), 11);
  EXPECT_EQ(page->CategoryFileCounts(),
            (std::map<int32_t, int32_t>{{1, 5}, {2, 2}, {3, 2}, {5, 2}}));
  EXPECT_EQ(page->CategoryByteTotals().at(1), 11000);
  // 11000 / 1024 = 10.74, shown with one decimal as 10.7 KB.
  EXPECT_EQ(page->CategoryCaption(1), "Photos (5 files - 10.7 KB)");
  EXPECT_EQ(page->CategoryCaption(4), "Music (0 files - 0 KB)");
  EXPECT_EQ(page->GetItem(105)->GetShownCaption(), page->CategoryCaption(1));
  EXPECT_EQ(page->LocationText(), folder_.Root());

  // All files: every group, the largest file first within each category, files collapsed.
  FileTreeCtrl& all = page->Tree(0);
  std::vector<std::string> headers;
  for (ui::TreeItem h = all.GetRootItem(); h; h = all.GetNextSiblingItem(h)) {
    headers.push_back(all.GetItemInfo(h).firstText);
    EXPECT_TRUE(all.GetItemInfo(h).collapsed);
  }
  // Categories follow the order photos, videos, documents, other. Within photos the larger group
  // comes first: p1.jpg at 3000 bytes before p2.png at 1000.
  EXPECT_EQ(headers, (std::vector<std::string>{"p1.jpg", "p2.png", "v.mp4", "d.pdf", "o.zip"}));
  EXPECT_EQ(ShownPaths(0).size(), 11u);
  EXPECT_EQ(ShownPaths(1).size(), 5u);
  EXPECT_TRUE(TreeShown(0));
  EXPECT_TRUE(all.GetItemInfo(all.GetRootItem()).confirmed);  // the scan compared them all
  for (int32_t view = 0; view < kViewCount; ++view) {
    EXPECT_TRUE(page->Tree(view).CheckedItems().Empty());
  }
}

TEST_F(ResultsPageTest, FollowsALanguageChange) {
  FillFromFolder();
  ClickItem(107);
  // The documents view is chosen first, so the filter caption must also be rebuilt in the new
  // language.
  SkinResources::Instance().SetLanguage(1, "Japanese.dat");
  page->ReloadLanguage();
  EXPECT_EQ(page->CategoryCaption(1), "写真 (5 件 - 10.7 KB)");
  EXPECT_EQ(page->GetItem(103)->GetShownCaption(), "表示：文書");
  EXPECT_EQ(page->GetItem(104)->GetShownCaption(), "自動選択");
  EXPECT_EQ(page->FilterWindow().GetItem(100)->GetShownCaption(), "すべてのファイル");
  FileTreeCtrl& photos = page->Tree(1);
  // The p1.jpg group of three: 9000 / 1024 = 8.79, shown as 8.8 KB.
  EXPECT_EQ(photos.GetItemInfo(photos.GetRootItem()).secondText, "8.8 KB(3 件)");
}

TEST_F(ResultsPageTest, TheOpenButtonOpensDocumentsAndNeverRunsAProgram) {
  FillFromFolder();
  RecordedLaunches launches;
  FileTreeCtrl& all = page->Tree(0);
  ui::TreeItem header = all.GetRootItem();
  // Expand the first group, p1.jpg, and let the tree handle it before its rows are read.
  all.Expand(header, ui::TVE_EXPAND);
  ui::PumpUntilIdle();
  auto clickOpen = [&](ui::TreeItem row) {
    ui::Rect button = all.OpenButtonArea(row);
    // Click just inside the button's top-left corner, and pump so the click is handled before the
    // launches are read.
    ui::inject::Click(all.Handle(), {button.left + 5, button.top + 5});
    ui::PumpUntilIdle();
  };
  std::vector<ui::TreeItem> rows = all.ChildRows(header);
  clickOpen(rows[0]);
  ASSERT_EQ(launches.opened.size(), 1u);
  EXPECT_EQ(launches.opened[0], "file://" + all.GetItemInfo(rows[0]).file->FullPath());

  // With the owner's execute bit on the second copy, the page launches nothing. It shows the
  // translated OpenRefused text instead.
  fs::permissions(all.GetItemInfo(rows[1]).file->FullPath(), fs::perms::owner_exec,
                  fs::perm_options::add);
  clickOpen(rows[1]);
  EXPECT_EQ(launches.opened.size(), 1u);
  ASSERT_EQ(responder->seen.size(), 1u);
  EXPECT_EQ(responder->seen[0].message, SkinResources::Instance().TranslateCaption("OpenRefused"));
}

TEST_F(ResultsPageTest, SwitchesViewsByTabDropDownAndSlice) {
  FillFromFolder();
  auto filterCaption = [&] { return page->GetItem(103)->GetShownCaption(); };
  EXPECT_EQ(filterCaption(), "Filter: All files");

  ClickItem(106);
  EXPECT_EQ(page->CurrentView(), 2);
  EXPECT_TRUE(TreeShown(2));
  EXPECT_FALSE(TreeShown(0));
  EXPECT_EQ(filterCaption(), "Filter: Videos");

  ClickItem(108);  // no music: the list shows the tips picture instead of a tree
  EXPECT_EQ(page->CurrentView(), 4);
  for (int32_t view = 0; view < kViewCount; ++view) EXPECT_FALSE(TreeShown(view)) << view;

  // The drop-down opens under the filter button; its "Documents" shows view 3.
  ClickItem(103);
  UiCtrl::FilterFileTypeWnd& dropDown = page->FilterWindow();
  ASSERT_TRUE(ui::IsWindowVisible(dropDown.Handle()));
  ui::Rect filter = page->GetItem(103)->GetRect();
  // The drop-down's top-left corner sits 5 pixels right of and 4 below the filter button's
  // bottom-left corner, in screen coordinates.
  EXPECT_EQ(ui::GetWindowRect(dropDown.Handle()).TopLeft(),
            ui::ClientToScreen(page->Handle(), {filter.left + 5, filter.bottom + 4}));
  // Entries seen here are 100 plus their view: 100 all files, 103 documents, 104 music.
  EXPECT_EQ(dropDown.CheckedEntry(), 104);  // the music view is shown
  ui::Rect documents = dropDown.GetItem(103)->GetRect();
  ui::inject::Click(dropDown.Handle(), {(documents.left + documents.right) / 2,
                                        (documents.top + documents.bottom) / 2});
  ui::PumpUntilIdle();
  EXPECT_FALSE(ui::IsWindowVisible(dropDown.Handle()));
  EXPECT_EQ(page->CurrentView(), 3);
  EXPECT_EQ(filterCaption(), "Filter: Documents");
  EXPECT_EQ(page->GetItem(103)->GetText(), "OfficeDoc");

  ui::PostMessage(page->Handle(), ScanResultPageWnd::kMsgSliceClicked, 1);
  ui::PumpUntilIdle();
  EXPECT_EQ(page->CurrentView(), 1);

  // Views outside the table are ignored, whoever names them.
  for (ui::WParam slice : {0, 6, 100}) {
    ui::PostMessage(page->Handle(), ScanResultPageWnd::kMsgSliceClicked, slice);
  }
  // For the chosen-view command, 200 means view 0, so 199, 206 and -1 lie outside it, as do slices
  // 0, 6 and 100. The page stays on view 1.
  for (ui::LParam chosen : {199, 206, -1}) {
    Command(ScanResultPageWnd::kViewChosenCommand, chosen);
  }
  ui::PumpUntilIdle();
  EXPECT_EQ(page->CurrentView(), 1);
  Command(ScanResultPageWnd::kViewChosenCommand, 200);
  EXPECT_EQ(page->CurrentView(), 0);
  EXPECT_TRUE(TreeShown(0));
}

TEST_F(ResultsPageTest, MarksByHandAutoSelectAndUnselect) {
  FillFromFolder();
  // Auto select marks every copy but the first of each group, in every view.
  ClickItem(104);
  for (int32_t view = 0; view < kViewCount; ++view) {
    FileTreeCtrl& tree = page->Tree(view);
    for (ui::TreeItem h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
      std::vector<ui::TreeItem> files = tree.ChildRows(h);
      EXPECT_FALSE(tree.CheckedItems().Contains(files[0]));
      for (size_t i = 1; i < files.size(); ++i) EXPECT_TRUE(tree.CheckedItems().Contains(files[i]));
    }
  }
  // Groups of 3, 2, 2, 2 and 2 leave 2 + 1 + 1 + 1 + 1 = 6 marks in view 0. That is 9600 bytes,
  // and 9600 / 1024 = 9.375 shows as 9.4 KB.
  EXPECT_EQ(page->Tree(0).CheckedItems().Size(), 6u);
  // While marks exist, the auto-select button gives way to unselect (101).
  EXPECT_FALSE(page->GetItem(104)->IsVisible());
  EXPECT_TRUE(page->GetItem(101)->IsVisible());
  // 2 × 3000 + 1000 + 2000 + 500 + 100 bytes.
  EXPECT_EQ(page->SelectionSummaryText(), "Selected: 9.4 KB · Files: 6");

  // Unselect clears the marks of every view and swaps the two buttons back.
  ClickItem(101);
  for (int32_t view = 0; view < kViewCount; ++view) {
    EXPECT_TRUE(page->Tree(view).CheckedItems().Empty());
  }
  EXPECT_EQ(page->SelectionSummaryText(), "");
  EXPECT_TRUE(page->GetItem(104)->IsVisible());
  EXPECT_FALSE(page->GetItem(101)->IsVisible());

  // By hand, in the All Files view: the category's own view keeps its marks.
  FileTreeCtrl& all = page->Tree(0);
  ui::TreeItem header = all.GetRootItem();
  all.Expand(header, ui::TVE_EXPAND);
  ui::PumpUntilIdle();
  // The second copy of p1.jpg: 3000 / 1024 = 2.93, shown as 2.9 KB.
  ui::TreeItem second = all.ChildRows(header)[1];
  ui::Rect box = all.CheckBoxArea(second);
  ui::inject::Click(all.Handle(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  ui::PumpUntilIdle();
  EXPECT_TRUE(all.CheckedItems().Contains(second));
  EXPECT_EQ(page->SelectionSummaryText(), "Selected: 2.9 KB · Files: 1");
  EXPECT_TRUE(page->Tree(1).CheckedItems().Empty());
}

TEST_F(ResultsPageTest, NothingMarkedSaysSoAndRemovesNothing) {
  FillFromFolder();
  ClickItem(102);
  ASSERT_EQ(responder->seen.size(), 1u);
  EXPECT_EQ(responder->seen[0].message, "Please select the duplicate files to delete first.");
  EXPECT_EQ(TrashedPaths().size(), 0u);
  EXPECT_EQ(ShownPaths(0).size(), 11u);
}

TEST_F(ResultsPageTest, RemovesTheMarksAndCountsWhatIsLeft) {
  FillFromFolder();
  ClickItem(104);
  std::vector<std::string> marked;
  // The marked paths are collected before removal and sorted to compare with the trash's records.
  for (ui::TreeItem row : page->Tree(0).CheckedItems().Rows()) {
    marked.push_back(page->Tree(0).GetItemInfo(row).file->FullPath());
  }
  std::sort(marked.begin(), marked.end());
  ClickItem(102);
  std::vector<std::string> kinds;
  for (const auto& seen : responder->seen) kinds.push_back(seen.kind);
  // One finish message comes between two waits. Its notes stay empty because every marked file
  // went to the trash.
  EXPECT_EQ(kinds, (std::vector<std::string>{"wait", "finish", "wait"}));
  EXPECT_EQ(TrashedPaths(), marked);
  EXPECT_EQ(RemovedFileCount.load(), 6);
  EXPECT_EQ(page->LastRemovalReport().Count(RemovalOutcome::Trashed), 6);
  EXPECT_TRUE(responder->seen[1].notes.empty());
  // One copy of each group is left on disk; no group of one is shown.
  for (const char* kept : {"p1.jpg", "p2.png", "v.mp4", "d.pdf", "o.zip"}) {
    int left = 0;
    for (const char* folder : {"a", "b", "c"}) {
      left += fs::exists(Path(std::string(folder) + "/" + kept)) ? 1 : 0;
    }
    EXPECT_EQ(left, 1) << kept;
  }
  // Each group keeps one file, so every view ends with no rows and is hidden.
  for (int32_t view = 0; view < kViewCount; ++view) {
    EXPECT_FALSE(page->Tree(view).HasRootRow()) << view;
    EXPECT_TRUE(page->Tree(view).ItemInfos().Empty()) << view;
    EXPECT_FALSE(TreeShown(view));
  }
  EXPECT_EQ(page->FoundFileCount(), 0);
  EXPECT_TRUE(page->CategoryFileCounts().empty());
  EXPECT_EQ(page->CategoryCaption(1), "Photos (0 files - 0 KB)");
  EXPECT_EQ(page->SelectionSummaryText(), "");
  // Nothing left: the ring shows its even placeholder and 0 in the middle.
  EXPECT_EQ(page->PieChart().FoundFileCount(), 0);
  ASSERT_EQ(page->PieChart().Slices().size(), 5u);
  // Five placeholder slices share the ring: 360 / 5 = 72 degrees each.
  for (const auto& slice : page->PieChart().Slices()) EXPECT_FLOAT_EQ(slice.sweep, 72.0f);
}

// What happens to a file between the scan and the removal never costs it: a file that changed,
// or whose content differs from the copy that stays (the fingerprint matched by chance), stays
// where it is and in the lists; a file already gone leaves the lists.
TEST_F(ResultsPageTest, FilesThatAreNoLongerWhatTheScanSawAreLeftInPlace) {
  FillFromFolder();
  ClickItem(104);
  FileTreeCtrl& all = page->Tree(0);
  // Gives the first marked copy with this name. An empty result, caught below, would mean auto
  // select marked none.
  auto markedIn = [&](const std::string& name) {
    for (ui::TreeItem row : all.CheckedItems().Rows()) {
      if (all.GetItemInfo(row).firstText == name) return all.GetItemInfo(row).file->FullPath();
    }
    return std::string();
  };
  std::string changed = markedIn("p1.jpg");
  std::string gone = markedIn("v.mp4");
  std::string different = markedIn("d.pdf");
  ASSERT_FALSE(changed.empty() || gone.empty() || different.empty());
  // Appending changes the size the scan recorded, so this copy must come out as changed.
  std::ofstream(changed, std::ios::app) << "edited";
  fs::remove(gone);
  // Putting the old modification time back keeps size and time as the scan saw them. Only
  // comparing the content with the kept copy can then find the difference.
  auto modified = fs::last_write_time(different);
  std::ofstream(different, std::ios::trunc) << Content('z', 500);  // same size, other bytes
  fs::last_write_time(different, modified);

  ClickItem(102);
  const RemovalReport& report = page->LastRemovalReport();
  // Of six marks, the other p1.jpg, p2.png and o.zip are trashed, and each other outcome happens
  // once.
  EXPECT_EQ(report.Count(RemovalOutcome::Trashed), 3);
  EXPECT_EQ(report.Count(RemovalOutcome::AlreadyGone), 1);
  EXPECT_EQ(report.Count(RemovalOutcome::Changed), 1);
  EXPECT_EQ(report.Count(RemovalOutcome::ContentMismatch), 1);
  EXPECT_EQ(RemovedFileCount.load(), 3);
  EXPECT_EQ(TrashedPaths().size(), 3u);
  EXPECT_TRUE(fs::exists(changed) && fs::exists(different));
  ASSERT_EQ(responder->seen.size(), 3u);
  EXPECT_EQ(responder->seen[1].notes,
            (std::vector<std::string>{
                "1 file was left in place because it changed after the scan.",
                "1 file was left in place because it differs from the kept copy."}));

  // The two left in place are listed, unmarked, each with its kept copy; the rest is gone.
  std::vector<std::string> shown = ShownPaths(0);
  // Left listed are the changed p1.jpg and the different d.pdf, each with its kept copy: 2 + 2 =
  // 4.
  EXPECT_EQ(shown.size(), 4u);
  for (const std::string& path : {changed, different}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path;
  }
  EXPECT_TRUE(all.CheckedItems().Empty());
  EXPECT_EQ(page->CategoryFileCounts(), (std::map<int32_t, int32_t>{{1, 2}, {3, 2}}));
  EXPECT_EQ(page->FoundFileCount(), 4);
  EXPECT_EQ(page->PieChart().FoundFileCount(), 4);
  EXPECT_EQ(page->PieChart().Slices().size(), 2u);
  // Two p1.jpg copies of about 3000 bytes: 6000 / 1024 = 5.86, shown as 5.9 KB.
  EXPECT_EQ(page->CategoryCaption(1), "Photos (2 files - 5.9 KB)");
  EXPECT_EQ(all.GetItemInfo(all.GetRootItem()).checkedCount, 0);
}

// A file on a volume without a trash (a RAM disk) is never deleted instead.
TEST_F(ResultsPageTest, AFileTheTrashRefusesStaysListed) {
  TmpfsFolder ram;
  if (ram.Root().empty()) GTEST_SKIP() << "no tmpfs at /dev/shm";
  Records records;
  CategoryResult other;
  std::vector<FileRecord*> copies;
  // Two equal 4000-byte files form one group in the other category, built by hand rather than by a
  // scan.
  for (const char* name : {"/a.iso", "/b.iso"}) {
    std::ofstream(ram.Root() + name) << Content('r', 4000);
    copies.push_back(records.AddFile(ram.Root() + name));
  }
  AddGroup(other, {1, 4000}, copies);
  CategoryResults results;
  results[Category::Other] = other;
  Fill(results, ram.Root());
  ui::TreeItem marked = FileRows(0)[1];
  std::string path = page->Tree(0).GetItemInfo(marked).file->FullPath();
  // Marks the second copy and leaves the first as the kept one.
  page->Tree(0).ToggleFile(marked);

  ClickItem(102);
  EXPECT_EQ(page->LastRemovalReport().Count(RemovalOutcome::Refused), 1);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(TrashedPaths().empty());
  EXPECT_EQ(ShownPaths(0).size(), 2u);
  EXPECT_FALSE(page->Tree(0).GetItemInfo(marked).checked);
  EXPECT_EQ(RemovedFileCount.load(), 0);
  EXPECT_EQ(page->FoundFileCount(), 2);
  ASSERT_EQ(responder->seen.size(), 3u);
  ASSERT_EQ(responder->seen[1].notes.size(), 1u);
  EXPECT_NE(responder->seen[1].notes[0].find("trash refused"), std::string::npos);
}

TEST_F(ResultsPageTest, EveryCopyMarkedIsAskedAboutFirst) {
  FillFromFolder();
  ClickItem(107);
  FileTreeCtrl& documents = page->Tree(3);
  // Marking both copies of d.pdf leaves its group without a copy, which triggers the question.
  for (ui::TreeItem row : FileRows(3)) documents.ToggleFile(row);

  // Answer 2 declines, so nothing is removed and both marks stay.
  responder->Queue(2);  // "No"
  ClickItem(102);
  ASSERT_EQ(responder->seen.size(), 1u);
  EXPECT_EQ(
      responder->seen[0].message,
      "Every file is marked in 1 of the groups, so no copy of them would be left. Remove them "
      "anyway?");
  EXPECT_EQ(TrashedPaths().size(), 0u);
  EXPECT_EQ(documents.CheckedItems().Size(), 2u);

  // Answer 1 accepts: both copies go to the trash, and the documents view and category empty.
  responder->Queue(1);  // "Yes"
  ClickItem(102);
  EXPECT_EQ(TrashedPaths().size(), 2u);
  EXPECT_FALSE(fs::exists(Path("a/d.pdf")) || fs::exists(Path("b/d.pdf")));
  EXPECT_FALSE(documents.HasRootRow());
  // 11 - 2 = 9 files stay in view 0, and the photos view is untouched.
  EXPECT_EQ(ShownPaths(0).size(), 9u);
  EXPECT_EQ(ShownPaths(1).size(), 5u);
  EXPECT_EQ(page->CategoryFileCounts(), (std::map<int32_t, int32_t>{{1, 5}, {2, 2}, {5, 2}}));
  EXPECT_EQ(page->FoundFileCount(), 9);
  EXPECT_EQ(page->CategoryCaption(3), "Documents (0 files - 0 KB)");
}

TEST_F(ResultsPageTest, RemovalInACategoryViewTouchesOnlyItsMarks) {
  FillFromFolder();
  ClickItem(106);
  page->Tree(2).ToggleFile(FileRows(2)[1]);  // a video, marked in its own view
  ClickItem(105);
  // Index 2 falls within p1.jpg's group of three, which comes first among the photos.
  ui::TreeItem photo = FileRows(1)[2];
  std::string gone = page->Tree(1).GetItemInfo(photo).file->FullPath();
  page->Tree(1).ToggleFile(photo);
  ClickItem(102);

  EXPECT_EQ(TrashedPaths().size(), 1u);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(ShownPaths(1).size(), 4u);
  EXPECT_EQ(ShownPaths(0).size(), 10u);
  EXPECT_EQ(page->Tree(2).CheckedItems().Size(), 1u);  // not the current view: left alone
  FileTreeCtrl& photos = page->Tree(1);
  // That group drops to 2 files: 6000 / 1024 = 5.86, shown as 5.9 KB.
  EXPECT_EQ(photos.GetItemInfo(photos.GetRootItem()).fileCount, 2);
  EXPECT_EQ(photos.GetItemInfo(photos.GetRootItem()).secondText, "5.9 KB(2 files)");
  // The category keeps 2 + 2 = 4 photos of 6000 + 2000 = 8000 bytes, and 8000 / 1024 = 7.81 shows
  // as 7.8 KB.
  EXPECT_EQ(page->CategoryCaption(1), "Photos (4 files - 7.8 KB)");
  EXPECT_EQ(page->FoundFileCount(), 10);
}

TEST_F(ResultsPageTest, BackEmptiesThePageAndTellsTheParent) {
  FillFromFolder();
  ClickItem(106);
  ClickItem(104);
  // Drops what the host recorded so far, so only messages caused by back are searched.
  host.Clear();
  ClickItem(100);
  bool told = false;
  for (const auto& received : host.received) {
    if (received.message == ui::WM_COMMAND &&
        ui::LoWord(received.wParam) == ScanResultPageWnd::kLeaveResultsCommand) {
      EXPECT_EQ(ui::WindowFromParam(received.lParam), page->Handle());
      told = true;
    }
  }
  EXPECT_TRUE(told);
  for (int32_t view = 0; view < kViewCount; ++view) {
    EXPECT_TRUE(page->Tree(view).ItemInfos().Empty());
    EXPECT_TRUE(page->Tree(view).CheckedItems().Empty());
  }
  EXPECT_EQ(page->CurrentView(), 0);
  EXPECT_TRUE(page->CategoryFileCounts().empty());
  EXPECT_TRUE(page->CategoryByteTotals().empty());
  EXPECT_EQ(page->FoundFileCount(), 0);
  EXPECT_EQ(page->GetItem(103)->GetShownCaption(), "Filter: All files");
  EXPECT_TRUE(page->GetItem(104)->IsVisible());
  EXPECT_FALSE(page->GetItem(101)->IsVisible());
  EXPECT_EQ(page->SelectionSummaryText(), "");

  FillFromFolder();  // a later scan starts from an empty page
  EXPECT_EQ(ShownPaths(0).size(), 11u);
  // 11 file rows plus 5 group headers make 16 items, with nothing left over from the first fill.
  EXPECT_EQ(page->Tree(0).ItemInfos().Size(), 16u);
}

}  // namespace
