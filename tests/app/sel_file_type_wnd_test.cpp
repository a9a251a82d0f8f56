#include "app/sel_file_type_wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/dialogs/filter_file_size_dlg.h"
#include "engine/dialogs/filter_file_type_dlg.h"
#include "engine/file_finder_model.h"
#include "engine/files_filter.h"
#include "engine/scan_state.h"
#include "home_page_test_support.h"
#include "platform/fs/volumes.h"
#include "platform/ui/input_injection.h"
#include "program_folder_test.h"
#include "results/not_find_file_dlg.h"
#include "tests/engine/temp_tree.h"
#include "uikit/format_translated.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;
using namespace std::chrono_literals;
using UiCtrl::SelFileTypeWnd;

class HomePageTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ApplicationClosing = 0;
    ASSERT_TRUE(host.CreateAt({}, {50, 50, 50 + 1000, 50 + 610}));
    ASSERT_TRUE(page.Create(host.Handle(), {0, 0, 996, 607}, WS_VISIBLE));
    PumpUntilIdle();
  }

  void TearDown() override {
    FileFinderModelProxy::Instance().filesFilter = &FileFinderFilterProxy::Instance();
    ApplicationClosing = 0;
    ProgramFolderTest::TearDown();
  }

  // Until the page has handled the end of its scan.
  // Until the page has handed a finished scan with results to its parent.
  void WaitForTheScan() {
    PumpFor(20000, [&] { return !page.Session().IsRunning() && FoundCommandSent(); });
  }
  bool FoundCommandSent() const { return Count(WM_COMMAND, SelFileTypeWnd::kFoundCommand) > 0; }
  // Progress reports sent to the parent, one per tick of the progress timer.
  size_t ProgressTicks() const {
    size_t count = 0;
    for (const auto& r : host.received) count += r.message == UiCtrl::MSG_TASKBAR_PROGRESS;
    return count;
  }
  size_t Count(uint32_t message, WParam wParam) const {
    size_t count = 0;
    for (const auto& r : host.received) count += r.message == message && r.wParam == wParam;
    return count;
  }

  void Click(int32_t id) {
    ASSERT_NE(page.GetItem(id), nullptr) << id;
    ASSERT_TRUE(page.GetItem(id)->IsVisible()) << id;
    inject::Click(page.Handle(), Middle(page.GetItem(id)->GetRect()));
    PumpUntilIdle();
  }

  // A holding filter in place of the page's, until TearDown.
  void Hold(GateFilter& gate) { FileFinderModelProxy::Instance().filesFilter = &gate; }
  void WaitUntilHeld(GateFilter& gate) {
    PumpFor(20000, [&] { return gate.reached.load(); });
    ASSERT_TRUE(gate.reached.load());
  }

  // Starts a scan of a folder of duplicates that `gate` holds.
  void StartHeldScan(GateFilter& gate) {
    WriteDuplicates("scan");
    Hold(gate);
    page.SetLocationPath(tree.Path("scan"));
    ASSERT_TRUE(page.StartScan());
    WaitUntilHeld(gate);
  }

  // Two folders of duplicates: photos (two copies) and a text file (two copies).
  void WriteDuplicates(const std::string& folder) {
    tree.Write(folder + "/a/beach.jpg", std::string(5000, 'p'));
    tree.Write(folder + "/b/beach copy.jpg", std::string(5000, 'p'));
    tree.Write(folder + "/a/notes.txt", "the same notes");
    tree.Write(folder + "/b/notes again.txt", "the same notes");
  }

  int32_t GroupCount(Category category) const {
    return static_cast<int32_t>(page.Session().Results()[category].groupSizes.size());
  }

  TempTree tree;
  ui::testing::RecordingWindow host;
  TestHomePage page;
};

// The shown button always says what is scanned: 101 while hidden files are scanned.
TEST_F(HomePageTest, TheHiddenFilesButtonFollowsTheOptionAndFlipsIt) {
  EXPECT_TRUE(page.Options().keepHiddenFiles);
  EXPECT_TRUE(page.GetItem(101)->IsVisible());
  EXPECT_FALSE(page.GetItem(102)->IsVisible());
  EXPECT_FALSE(page.GetItem(106)->IsVisible());
  Click(101);
  EXPECT_FALSE(page.Options().keepHiddenFiles);
  EXPECT_EQ(page.HiddenToggle(), 0);
  EXPECT_FALSE(page.GetItem(101)->IsVisible());
  EXPECT_TRUE(page.GetItem(102)->IsVisible());
  Click(102);
  EXPECT_TRUE(page.Options().keepHiddenFiles);
  EXPECT_TRUE(page.GetItem(101)->IsVisible());
  EXPECT_FALSE(page.GetItem(102)->IsVisible());
}

// The dialogs the page opens edit the options the next scan uses: only photos of at least
// 4 KB are left, so the text files' group is not found.
TEST_F(HomePageTest, OptionsSetThroughTheDialogsReachTheScan) {
  WhenActive<FilterFileSizeDlg> sizes([&](FilterFileSizeDlg& dialog) {
    inject::Click(dialog.MinEdit().Handle(), {5, 5});
    PumpUntilIdle();
    inject::Text("4");
    PumpUntilIdle();
    ClickClientItem(dialog, FilterFileSizeDlg::kApplyId);
  });
  Click(SelFileTypeWnd::kFileSizeId);
  ASSERT_TRUE(sizes.Ran());
  EXPECT_EQ(page.Options().minSize, 4096);
  EXPECT_EQ(page.Options().maxSize, 0);

  WhenActive<FilterFileTypeDlg> types([&](FilterFileTypeDlg& dialog) {
    for (int32_t id = 101; id <= 104; ++id) {
      inject::Click(dialog.ClientWindow(), Middle(dialog.Box(id)->CheckImageRect()));
    }
    PumpUntilIdle();
    ClickClientItem(dialog, FilterFileTypeDlg::kApplyId);
  });
  Click(SelFileTypeWnd::kFileTypesId);
  ASSERT_TRUE(types.Ran());
  EXPECT_FALSE(page.Options().typeLists[kPhotoSlot].empty());
  EXPECT_TRUE(page.Options().typeLists[kOfficeDocSlot].empty());

  WriteDuplicates("scan");
  tree.Write("scan/a/small.jpg", "tiny");
  tree.Write("scan/b/small copy.jpg", "tiny");
  page.picked = tree.Path("scan");
  Click(SelFileTypeWnd::kScanId);
  WaitForTheScan();
  ASSERT_TRUE(FoundCommandSent());
  EXPECT_EQ(GroupCount(Category::Photo), 1);
  EXPECT_EQ(GroupCount(Category::OfficeDoc), 0);
  CategoryMembers members;
  CategoryGroupSizes sizesOfGroups;
  page.GetCategoryResults(0, members, sizesOfGroups);
  ASSERT_EQ(sizesOfGroups.size(), 1u);
  EXPECT_EQ(sizesOfGroups.begin()->second, 5000);
}

// A scan from the scan button runs to the end with the animation and progress moving, hands
// over to the parent with command 200, and keeps the page busy until the parent resets it.
TEST_F(HomePageTest, AScanRunsToTheEndAndHandsTheResultsToTheParent) {
  WriteDuplicates("scan");
  GateFilter gate;
  Hold(gate);
  page.picked = tree.Path("scan");
  page.usedSpace = 1000;
  Click(SelFileTypeWnd::kScanId);
  EXPECT_TRUE(page.IsScanning());
  EXPECT_EQ(page.LocationPath(), tree.Path("scan"));
  EXPECT_FALSE(page.GetItem(100)->IsVisible());
  EXPECT_FALSE(page.GetItem(101)->IsVisible());
  EXPECT_FALSE(page.GetItem(103)->IsVisible());
  EXPECT_TRUE(page.GetItem(106)->IsVisible());
  EXPECT_FALSE(page.GetItem(104)->IsEnabled());
  WaitUntilHeld(gate);
  EXPECT_EQ(page.Session().IdleFlag().load(), 0);

  // The figures the walk and the content check would show; the walkers wait at the gate
  // meanwhile. The walk's share of the used space comes first, then the check's share of what
  // is left, and the total never passes 99 %.
  const struct {
    int64_t scanned;
    int64_t toConfirm;
    int64_t confirmed;
    double fraction;
  } figures[] = {
      {0, 0, 0, 0.0},        {400, 0, 0, 0.40},  {400, 200, 100, 0.695},
      {400, 200, 200, 0.99}, {5000, 0, 0, 0.99}, {5000, 200, 0, 0.99},
  };
  for (const auto& f : figures) {
    SCOPED_TRACE(f.fraction);
    ScannedByteTotal = f.scanned;
    ConfirmByteTotal = f.toConfirm;
    ConfirmedByteTotal = f.confirmed;
    int32_t frame = page.FrameNumber();
    size_t before = ProgressTicks();
    PumpFor(20000, [&] { return ProgressTicks() > before; });
    EXPECT_NE(page.FrameNumber(), frame) << "the animation moves on the 100 ms timer";
    EXPECT_NEAR(page.ProgressFraction(), f.fraction, 1e-6);
    EXPECT_EQ(host.received.back().message, UiCtrl::MSG_TASKBAR_PROGRESS);
    EXPECT_EQ(host.received.back().wParam, static_cast<WParam>(f.fraction * 100.0 + 1e-9));
    EXPECT_EQ(host.received.back().lParam, 100);
  }
  ConfirmByteTotal = 0;
  ConfirmedByteTotal = 0;
  EXPECT_FALSE(page.StartScan()) << "one scan at a time";

  gate.open = true;
  WaitForTheScan();
  ASSERT_TRUE(FoundCommandSent());
  for (const auto& r : host.received) {
    if (r.message == WM_COMMAND && r.wParam == SelFileTypeWnd::kFoundCommand) {
      EXPECT_EQ(r.lParam, static_cast<LParam>(page.Handle().Value()));
    }
  }
  EXPECT_GE(Count(UiCtrl::MSG_TASKBAR_PROGRESS, 0), 1u) << "the progress is cleared";
  EXPECT_EQ(GroupCount(Category::Photo), 1);
  EXPECT_EQ(GroupCount(Category::OfficeDoc), 1);
  EXPECT_TRUE(page.GetItem(104)->IsEnabled());

  // Until the parent gives the page back, the records stay: no new scan, not even by a drop.
  EXPECT_TRUE(page.IsScanning());
  EXPECT_FALSE(page.StartScan());
  inject::Drop(page.Handle(), {500, 300}, {tree.Path("scan/a")});
  PumpUntilIdle();
  EXPECT_EQ(page.LocationPath(), tree.Path("scan"));
  page.ResetPage();
  EXPECT_FALSE(page.IsScanning());
  EXPECT_TRUE(page.GetItem(101)->IsVisible());
  EXPECT_FALSE(page.GetItem(106)->IsVisible());
}

// Stop ends the scan early; the page then reports what the scan had found, as after a full one.
TEST_F(HomePageTest, StopEndsTheScanAndReportsWhatWasFound) {
  GateFilter gate;
  StartHeldScan(gate);
  WhenActive<NotFindFileDlg> notFound(
      [&](NotFindFileDlg& box) { ClickClientItem(box, NotFindFileDlg::kOkId); });
  Click(SelFileTypeWnd::kStopId);
  EXPECT_FALSE(page.GetItem(SelFileTypeWnd::kStopId)->IsEnabled());
  bool found = false;
  PumpFor(20000, [&] {
    found = FoundCommandSent();
    return found || (!page.IsScanning() && notFound.Ran());
  });
  EXPECT_TRUE(page.Session().WasStopped());
  EXPECT_TRUE(found || notFound.Ran());
  EXPECT_EQ(found, page.IsScanning()) << "handed over, or ready again after the notice";
}

// Files that share size and extension but not content are candidates, not duplicates: the
// page says nothing was found and shows no results.
TEST_F(HomePageTest, ACandidateWithoutAGroupIsNotAFind) {
  tree.Write("scan/one.txt", "first text");
  tree.Write("scan/two.txt", "other text");
  page.picked = tree.Path("scan");
  std::string message;
  WhenActive<NotFindFileDlg> notFound([&](NotFindFileDlg& box) {
    message = box.Message();
    ClickClientItem(box, NotFindFileDlg::kOkId);
  });
  Click(SelFileTypeWnd::kScanId);
  PumpFor(20000, [&] { return notFound.Ran() && !page.IsScanning(); });
  ASSERT_TRUE(notFound.Ran());
  EXPECT_EQ(message, SkinResources::Instance().TranslateCaption("NothingFound"));
  EXPECT_EQ(page.Session().Progress().candidateFiles, 1);
  EXPECT_FALSE(FoundCommandSent());
  EXPECT_FALSE(page.IsScanning());
  EXPECT_EQ(page.CurrentLayout(), SelFileTypeWnd::Layout::Idle);
  EXPECT_TRUE(page.GetItem(104)->IsEnabled());
}

// The first folder of a drop is scanned; a file is not; a second drop while scanning is
// ignored.
TEST_F(HomePageTest, ADroppedFolderStartsAScanAndASecondDropIsIgnored) {
  WriteDuplicates("first");
  WriteDuplicates("second");
  inject::Drop(page.Handle(), {500, 300}, {tree.Path("first/a/notes.txt")});
  PumpUntilIdle();
  EXPECT_FALSE(page.IsScanning()) << "a file is not a place to scan";

  GateFilter gate;
  Hold(gate);
  // Two drops handled in one go: the first one's first folder wins.
  inject::Drop(page.Handle(), {500, 300}, {tree.Path("first"), tree.Path("second")});
  inject::Drop(page.Handle(), {500, 300}, {tree.Path("second")});
  PumpUntilIdle();
  ASSERT_TRUE(page.IsScanning());
  EXPECT_EQ(page.LocationPath(), tree.Path("first"));
  WaitUntilHeld(gate);
  inject::Drop(page.Handle(), {500, 300}, {tree.Path("second")});
  PumpUntilIdle();
  EXPECT_EQ(page.LocationPath(), tree.Path("first"));
  gate.open = true;
  WaitForTheScan();
  EXPECT_EQ(page.Session().Location(), tree.Path("first"));
  EXPECT_EQ(Count(WM_COMMAND, SelFileTypeWnd::kFoundCommand), 1u);
}

TEST_F(HomePageTest, ADropIsIgnoredWhileADialogRunsOverThePage) {
  WriteDuplicates("scan");
  WhenActive<FilterFileSizeDlg> dialog([&](FilterFileSizeDlg& sizes) {
    inject::Drop(page.Handle(), {500, 300}, {tree.Path("scan")});
    PumpUntilIdle();
    EXPECT_FALSE(page.IsScanning());
    ClickClientItem(sizes, 2);
  });
  Click(SelFileTypeWnd::kFileSizeId);
  ASSERT_TRUE(dialog.Ran());
  PumpUntilIdle();
  EXPECT_FALSE(page.IsScanning());
  EXPECT_TRUE(page.LocationPath().empty());
}

// Closing during a scan stops it and waits for its thread; nothing is reported afterwards.
TEST_F(HomePageTest, ExitStopsAndJoinsARunningScan) {
  GateFilter gate;
  StartHeldScan(gate);
  page.OnExitRequested();
  EXPECT_FALSE(page.Session().IsRunning());
  EXPECT_EQ(page.Session().IdleFlag().load(), 1);
  PumpFor(300);
  EXPECT_FALSE(FoundCommandSent());
}

TEST_F(HomePageTest, TheLocationIsNamedByItsLastFolderOrAsADrive) {
  std::string drive =
      FormatTranslated(SkinResources::Instance().TranslateCaption("Localdisk"), "/");
  const struct {
    const char* path;
    std::string label;
  } cases[] = {
      {"", ""},
      {"/home/me/Photos", "Photos"},
      {"/home/me/Photos/", "Photos"},
      {"/home/me/Photos//", "Photos"},
      {"/", drive},
      {"//", drive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    page.SetLocationPath(c.path);
    EXPECT_EQ(page.LocationLabel(), c.label);
  }
  // Any other mount point of this machine is a drive too, named by its volume.
  for (const platform::MountPoint& mount : platform::ReadMountTable()) {
    if (mount.path == "/") continue;
    SCOPED_TRACE(mount.path);
    page.SetLocationPath(mount.path + "/");
    EXPECT_EQ(page.LocationLabel(),
              FormatTranslated(SkinResources::Instance().TranslateCaption("Localdisk"),
                               platform::VolumeName(mount)));
    break;
  }
}

}  // namespace
