/*
 * Tests for the results tree control on a real window: rows built by BuildCategoryRows are added
 * as groups, then marked, counted, purged, clicked and drawn. The fixture creates the control
 * inside the host window and counts its selection callbacks. AddGroupOf adds one group per call
 * under a fresh key and hands back its file rows. Tests read each row's entry through ItemInfos
 * and change record flags directly to act as removals that happened elsewhere. Clicks and mouse
 * moves are injected at the centre of the areas the control reports and are followed by pumping
 * messages, so the state checked afterwards is the one that handling produced.
 */
#include "results/file_tree_ctrl.h"

#include <gtest/gtest.h>

#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "results/category_rows.h"
#include "results_test_support.h"

namespace {

using ui::TreeItem;

class CountingCallBack : public ICallBack {
 public:
  // Each selection change bumps the count; tests check only lower bounds or growth.
  void OnSelectionChanged() override { ++calls; }
  int calls = 0;
};

class FileTreeCtrlTest : public ResultsUiTest {
 protected:
  void SetUp() override {
    ResultsUiTest::SetUp();
    tree = std::make_unique<FileTreeCtrl>();
    ASSERT_TRUE(tree->Create(host.Handle(), {0, 0, 632, 488},
                             ui::WS_VISIBLE | ui::TVS_HASBUTTONS | ui::TVS_LINESATROOT, 1000));
    // The callback is set after Create, so it counts the changes the tests make and not any made
    // while the control was being created.
    tree->SetCallBack(&callBack);
  }
  void TearDown() override {
    tree.reset();
    ResultsUiTest::TearDown();
  }

  // A group of `count` files of `size` bytes in category 1, added as the tree's last group;
  // its file rows in row order.
  std::vector<TreeItem> AddGroupOf(int count, int64_t size, const std::string& prefix = "f") {
    CategoryResult category;
    std::vector<FileRecord*> members;
    for (int i = 1; i <= count; ++i) {
      members.push_back(
          records.Add("/home/me/" + prefix + "/", prefix + std::to_string(i) + ".jpg", size));
    }
    // nextKey gives each group its own fingerprint, so groups of equal size stay apart.
    AddGroup(category, {nextKey++, size}, members);
    std::vector<GroupRows> rows =
        BuildCategoryRows(1, category.members, category.groupSizes, "files");
    TreeItem header = tree->AddGroup(rows.at(0));
    // The rows are in display order, so element 0 is the file the header is named after.
    return tree->ChildRows(header);
  }
  TreeItem HeaderOf(TreeItem row) { return tree->GetParentItem(row); }
  const TreeItemInfo& Info(TreeItem row) { return *tree->ItemInfos().Find(row); }
  bool Checked(TreeItem row) { return Info(row).checked; }

  Records records;
  int64_t nextKey = 1;
  CountingCallBack callBack;
  std::unique_ptr<FileTreeCtrl> tree;
};

TEST_F(FileTreeCtrlTest, RowsTakeTheirHeightsAndMarkedFilesJoinTheMarks) {
  std::vector<TreeItem> files = AddGroupOf(2, 10);
  TreeItem header = HeaderOf(files[0]);
  // A header takes three height units and a file row two.
  EXPECT_EQ(tree->GetItemIntegral(header), 3);
  EXPECT_EQ(tree->GetItemIntegral(files[0]), 2);
  // The header is named after the last member, f2.jpg, and its six characters are padded with the
  // full 64 '0's.
  EXPECT_EQ(tree->GetItemText(header), "f2.jpg" + std::string(64, '0'));

  TreeItemInfo marked = Info(files[0]);
  marked.checked = true;
  TreeItem added = tree->AddItem(header, marked);
  // Adding an entry that is already marked puts the row straight into the marked set, but a marked
  // header added at the root does not join it.
  EXPECT_TRUE(tree->CheckedItems().Contains(added));
  TreeItemInfo checkedHeader = Info(header);
  checkedHeader.checked = true;
  EXPECT_FALSE(tree->CheckedItems().Contains(tree->AddItem(ui::TVI_ROOT, checkedHeader)));
  // Five entries: the header, its two files, the added file row and the added root header.
  EXPECT_EQ(tree->ItemInfos().Size(), 5u);

  // A row without an entry reads as the default entry.
  EXPECT_EQ(tree->GetItemInfo(TreeItem{999}).file, nullptr);
  tree->ResetItems();
  EXPECT_TRUE(tree->ItemInfos().Empty());
  EXPECT_TRUE(tree->CheckedItems().Empty());
  // ResetItems drops the rows, their entries and all marks together.
  EXPECT_FALSE(tree->HasRootRow());
}

TEST_F(FileTreeCtrlTest, AutoSelectAndGroupBoxKeepTheFirstFile) {
  std::vector<TreeItem> f = AddGroupOf(3, 1000);
  TreeItem header = HeaderOf(f[0]);

  // f[0] is the first row, the file the header is named after.
  tree->ToggleFile(f[0]);  // the first file, marked by hand first
  EXPECT_TRUE(Checked(f[0]));
  EXPECT_EQ(Info(header).checkedCount, 1);
  // AutoSelect unmarks the first file even when it was marked by hand, and marks every other file
  // of the group.
  tree->AutoSelect();
  EXPECT_FALSE(Checked(f[0]));
  EXPECT_FALSE(tree->CheckedItems().Contains(f[0]));
  EXPECT_TRUE(Checked(f[1]) && Checked(f[2]));
  EXPECT_EQ(tree->CheckedItems().Size(), 2u);
  EXPECT_EQ(Info(header).checkedCount, 2);
  EXPECT_TRUE(Info(header).checked);

  // The header's box was ticked, so this click clears every mark in the group.
  tree->ToggleGroup(header);  // unticked: nothing of the group stays marked
  EXPECT_FALSE(Checked(f[0]) || Checked(f[1]) || Checked(f[2]));
  EXPECT_EQ(Info(header).checkedCount, 0);
  EXPECT_TRUE(tree->CheckedItems().Empty());

  // One marked file is enough to tick the header's box.
  tree->ToggleFile(f[0]);  // the header's box shows a marked file: the next click unticks
  EXPECT_TRUE(Info(header).checked);
  tree->ToggleGroup(header);
  EXPECT_TRUE(tree->CheckedItems().Empty());
  tree->ToggleGroup(header);  // ticked: every file but the first
  EXPECT_FALSE(Checked(f[0]));
  EXPECT_EQ(tree->CheckedItems().Rows(), (std::vector<TreeItem>{f[1], f[2]}));
  EXPECT_EQ(Info(header).checkedCount, 2);

  // The group's whole set of files may be marked by hand, and the group then counts as losing all
  // its copies.
  for (TreeItem row : {f[0]}) tree->ToggleFile(row);  // every file, by hand, is allowed
  EXPECT_EQ(Info(header).checkedCount, 3);
  EXPECT_EQ(tree->GroupsLosingAllCopies(), 1);

  tree->UnselectAll();
  EXPECT_TRUE(tree->CheckedItems().Empty());
  EXPECT_EQ(Info(header).checkedCount, 0);
  EXPECT_FALSE(Checked(f[0]) || Checked(f[1]) || Checked(f[2]));
  EXPECT_GE(callBack.calls, 5);
}

TEST_F(FileTreeCtrlTest, SelectionSummaryCountsMarkedFilesNotRemoved) {
  std::vector<TreeItem> f = AddGroupOf(3, 1000);
  EXPECT_EQ(tree->SelectionSummary(), "");
  tree->ToggleFile(f[1]);
  tree->ToggleFile(f[2]);
  // 2000 bytes: one decimal below a megabyte.
  EXPECT_EQ(tree->SelectionSummary(), "Selected: 2.0 KB · Files: 2");
  // Setting the removed flag on the record stands in for a removal made elsewhere; the row keeps
  // its mark, but counting skips it.
  tree->GetItemInfo(f[2]).file->flags |= kRecordRemoved;
  EXPECT_EQ(tree->CountSelection().files, 1);
  EXPECT_EQ(tree->CountSelection().bytes, 1000);
  tree->ToggleFile(f[1]);
  // Counting again refreshes the header: with its only remaining mark on a removed file, the
  // header's box is no longer ticked.
  tree->CountSelection();
  EXPECT_FALSE(Info(HeaderOf(f[0])).checked);
}

TEST_F(FileTreeCtrlTest, PurgeDropsRemovedFilesAndGroupsOfOneAndCountsWhatIsLeft) {
  // The header names the last member, which is the first row, so named[0] is the file the header
  // is named after.
  std::vector<TreeItem> two = AddGroupOf(3, 100, "two");      // two of three go
  std::vector<TreeItem> named = AddGroupOf(3, 100, "named");  // only the file the header names
  std::vector<TreeItem> all = AddGroupOf(2, 100, "all");      // every file goes
  std::vector<TreeItem> kept = AddGroupOf(2, 100, "kept");    // untouched, with a mark
  tree->ToggleFile(kept[1]);
  tree->ToggleFile(named[2]);
  for (TreeItem row : {two[0], two[1], named[0], all[0], all[1]}) {
    tree->GetItemInfo(row).file->flags |= kRecordRemoved;
  }
  TreeItem namedHeader = HeaderOf(named[0]);
  TreeItem keptHeader = HeaderOf(kept[0]);
  // RecountRemoved writes each group's number of removed files into its header before the purge
  // uses it.
  tree->RecountRemoved();
  EXPECT_EQ(Info(HeaderOf(two[0])).removedCount, 2);
  int callsBefore = callBack.calls;

  // Purging drops removed rows, then drops any group left with one file or none: "two" keeps one
  // file and "all" keeps none.
  tree->PurgeRemovedItems();

  std::vector<TreeItem> roots;
  for (TreeItem r = tree->GetRootItem(); r; r = tree->GetNextSiblingItem(r)) roots.push_back(r);
  EXPECT_EQ(roots, (std::vector<TreeItem>{namedHeader, keptHeader}));
  // The group that lost the file it was named after stays, named after its new first file.
  const TreeItemInfo& header = Info(namedHeader);
  EXPECT_EQ(header.firstText, "named2.jpg");
  EXPECT_EQ(header.file, tree->GetItemInfo(named[1]).file);
  EXPECT_EQ(header.fileCount, 2);
  // Two remaining files of 100 bytes give 200.0 B.
  EXPECT_EQ(header.secondText, "200.0 B(2 files)");
  EXPECT_EQ(header.checkedCount, 1);
  EXPECT_EQ(Info(keptHeader).checkedCount, 1);
  // Marks of rows that stay stay; no entry is left for a deleted row.
  EXPECT_EQ(tree->CheckedItems().Rows(), (std::vector<TreeItem>{named[2], kept[1]}));
  // Six entries remain: two headers and two files under each.
  EXPECT_EQ(tree->ItemInfos().Size(), 6u);
  for (TreeItem gone : {two[0], two[1], two[2], all[0], all[1], named[0]}) {
    EXPECT_EQ(tree->ItemInfos().Find(gone), nullptr);
  }
  EXPECT_GT(callBack.calls, callsBefore);
}

TEST_F(FileTreeCtrlTest, ClicksMarkExpandAndOpen) {
  std::vector<TreeItem> f = AddGroupOf(2, 100);
  TreeItem header = HeaderOf(f[0]);
  std::vector<std::string> opened;
  tree->SetFileOpener([&](const FileRecord& file) { opened.push_back(file.FullPath()); });
  auto click = [&](ui::Rect area) {
    // Each click goes to the centre of the area the control reports, and the messages are pumped
    // so the control has handled it before anything is checked.
    ui::inject::Click(tree->Handle(), {(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    ui::PumpUntilIdle();
  };

  ui::Rect arrow = tree->ExpandArrowArea(header);
  ASSERT_FALSE(arrow.IsEmpty());
  click(arrow);
  EXPECT_TRUE(tree->GetItemState(header, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED);
  EXPECT_FALSE(Info(header).collapsed);

  click(tree->CheckBoxArea(f[1]));
  EXPECT_TRUE(tree->CheckedItems().Contains(f[1]));
  // The box reads as ticked because f[1] is marked, so the click clears the group.
  click(tree->CheckBoxArea(header));  // ticked by the mark below it: unticks the group
  EXPECT_TRUE(tree->CheckedItems().Empty());
  click(tree->CheckBoxArea(header));  // ticks every file but the first
  EXPECT_EQ(tree->CheckedItems().Rows(), (std::vector<TreeItem>{f[1]}));
  EXPECT_TRUE(Info(header).checked);

  click(tree->OpenButtonArea(f[0]));
  // f[0] is the first row, whose record is f2.jpg, the last member added.
  EXPECT_EQ(opened, (std::vector<std::string>{"/home/me/f/f2.jpg"}));
  tree->GetItemInfo(f[0]).file->flags |= kRecordRemoved;
  click(tree->OpenButtonArea(f[0]));  // a removed file is never opened
  EXPECT_EQ(opened.size(), 1u);

  // Collapsed by the arrow again, whatever the flag said.
  tree->ItemInfos().Find(header)->collapsed = true;
  click(arrow);
  EXPECT_FALSE(tree->GetItemState(header, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED);
  EXPECT_TRUE(Info(header).collapsed);
}

TEST_F(FileTreeCtrlTest, DrawsHoverOpenButtonAndStrikeThrough) {
  std::vector<TreeItem> f = AddGroupOf(2, 100);
  TreeItem header = HeaderOf(f[0]);
  tree->Expand(header, ui::TVE_EXPAND);
  tree->ToggleFile(f[1]);
  ui::PumpUntilIdle();

  ui::Rect button = tree->OpenButtonArea(f[0]);
  // A point 10 pixels above the open button, still inside the first file row, samples the row's
  // background.
  ui::Point inRow{400, button.top - 10};
  auto pixel = [&](ui::Point p) { return ui::testing::PixelOf(host.Handle(), p); };
  EXPECT_EQ(pixel(inRow), ui::ToArgb(kFileShade));
  // No open button image is attached to a row until the pointer is over it.
  EXPECT_EQ(tree->GetItemInfo(f[0]).openButton, nullptr);

  ui::inject::MouseMove(tree->Handle(), inRow);
  ui::PumpUntilIdle();
  EXPECT_EQ(tree->HoveredRow(), f[0]);
  EXPECT_EQ(pixel(inRow), ui::ToArgb(kHoverShade));
  const ui::Image* normal = tree->GetItemInfo(f[0]).openButton;
  ASSERT_NE(normal, nullptr);
  // Moving onto the button itself swaps in a different image from the one shown on hover over the
  // row.
  ui::inject::MouseMove(tree->Handle(), {button.left + 5, button.top + 5});
  ui::PumpUntilIdle();
  EXPECT_NE(tree->GetItemInfo(f[0]).openButton, normal);

  // The marked row is struck through: the strike colour somewhere along its second line.
  ui::Rect text;
  ASSERT_TRUE(tree->GetItemRect(f[1], text, ui::TreeCtrl::ItemPart::Text));
  int strikes = 0;
  // The band from 21 to 37 pixels below the text's top covers the second text line, sampled in one
  // column.
  for (int y = text.top + 21; y < text.top + 38; ++y) {
    if (pixel({text.left + 200, y}) == ui::ToArgb(FileTreeCtrl::kStrikeColor)) ++strikes;
  }
  // Exactly one pixel row in the column has the strike colour, so the line is one pixel thick.
  EXPECT_EQ(strikes, 1);
  ASSERT_TRUE(tree->GetItemRect(f[0], text, ui::TreeCtrl::ItemPart::Text));
  for (int y = text.top + 21; y < text.top + 38; ++y) {
    EXPECT_NE(pixel({text.left + 200, y}), ui::ToArgb(FileTreeCtrl::kStrikeColor));
  }
  // The drawn tree is saved as a picture beside the other screen captures.
  EXPECT_TRUE(ui::SaveWindowPng(host.Handle(), ui::testing::ScreenPath("file_tree.png")));
}

}  // namespace
