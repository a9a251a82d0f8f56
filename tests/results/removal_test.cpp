/*
 * Tests removal from the results tree. CollectRemoval gathers the marked rows, and RunRemoval asks
 * a callback for each item's outcome until told to stop. ApplyRemoval then writes the outcomes
 * back into marks, group counts and the removed-file counter, after which PurgeRemovedItems can
 * drop emptied groups. Each test builds its groups in a FileTreeCtrl on the shared host window,
 * using the test's own records.
 */
#include "results/removal.h"

#include <gtest/gtest.h>

#include "results/category_rows.h"
#include "results/file_tree_ctrl.h"
#include "results/results_state.h"
#include "results_test_support.h"

namespace {

using ui::TreeItem;

class RemovalTest : public ResultsUiTest {
 protected:
  void SetUp() override {
    ResultsUiTest::SetUp();
    tree = std::make_unique<FileTreeCtrl>();
    ASSERT_TRUE(tree->Create(host.Handle(), {0, 0, 632, 488}, ui::WS_VISIBLE, 1000));
  }
  void TearDown() override {
    tree.reset();
    ResultsUiTest::TearDown();
  }

  // Each group gets its own folder, /g<key>/, holding files f1 to fN of 100 bytes each under the
  // key {nextKey, 100}. nextKey rises with every call, so folders and keys never repeat, even
  // across ResetItems. Returns the group's file rows.
  std::vector<TreeItem> AddGroupOf(int count) {
    CategoryResult category;
    std::vector<FileRecord*> members;
    for (int i = 1; i <= count; ++i) {
      members.push_back(
          records.Add("/g" + std::to_string(nextKey) + "/", "f" + std::to_string(i), 100));
    }
    AddGroup(category, {nextKey++, 100}, members);
    return tree->ChildRows(
        tree->AddGroup(BuildCategoryRows(1, category.members, category.groupSizes, "files").at(0)));
  }
  const TreeItemInfo& Info(TreeItem row) { return *tree->ItemInfos().Find(row); }

  Records records;
  int64_t nextKey = 1;
  std::unique_ptr<FileTreeCtrl> tree;
};

TEST_F(RemovalTest, EachMarkedFileCarriesAnUnmarkedCopyOfItsGroupWhenOneStays) {
  std::vector<TreeItem> kept = AddGroupOf(3);
  std::vector<TreeItem> all = AddGroupOf(2);
  // In the first group the middle row stays unmarked, so it becomes the kept copy of both marked
  // rows. The second group has every row marked, so its items carry no kept copy and the group
  // counts as losing all copies.
  tree->ToggleFile(kept[0]);
  tree->ToggleFile(kept[2]);
  tree->ToggleFile(all[0]);
  tree->ToggleFile(all[1]);
  std::vector<RemovalItem> items = CollectRemoval(*tree);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].row, kept[0]);
  ASSERT_TRUE(items[0].keptCopy);
  EXPECT_EQ(items[0].keptCopy->FullPath(), Info(kept[1]).file->FullPath());
  EXPECT_EQ(items[1].keptCopy->FullPath(), Info(kept[1]).file->FullPath());
  EXPECT_FALSE(items[2].keptCopy);
  EXPECT_FALSE(items[3].keptCopy);
  EXPECT_EQ(tree->GroupsLosingAllCopies(), 1);
}

TEST_F(RemovalTest, OutcomesDecideMarksCountsAndWhatIsPurged) {
  const struct {
    const char* name;
    RemovalOutcome outcome;
    bool removed;
    bool counted;
  } cases[] = {
      {"trashed", RemovalOutcome::Trashed, true, true},
      {"already gone", RemovalOutcome::AlreadyGone, true, false},
      {"changed after the scan", RemovalOutcome::Changed, false, false},
      {"content differs", RemovalOutcome::ContentMismatch, false, false},
      {"refused by the trash", RemovalOutcome::Refused, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree->ResetItems();
    std::vector<TreeItem> f = AddGroupOf(3);
    TreeItem header = tree->GetParentItem(f[0]);
    tree->ToggleFile(f[1]);
    tree->ToggleFile(f[2]);
    // RemovedFileCount is global, so it is zeroed before each case.
    RemovedFileCount = 0;
    std::vector<RemovalItem> items = CollectRemoval(*tree);
    std::atomic<bool> stop{false};
    std::vector<std::string> asked;
    RunRemoval(
        items,
        [&](const FileRecord& file, const FileRecord* kept) {
          asked.push_back(file.FullPath() + " against " + (kept ? kept->FullPath() : "-"));
          return c.outcome;
        },
        stop);
    std::string g = "/g" + std::to_string(nextKey - 1) + "/";
    // Each marked file is asked about once, paired with the file of the group's one unmarked row.
    EXPECT_EQ(asked, (std::vector<std::string>{g + "f2 against " + g + "f3",
                                               g + "f1 against " + g + "f3"}));
    // Per the table, only Trashed raises RemovedFileCount. Trashed and AlreadyGone flag the record
    // removed and keep its mark, dropping the header's file count from 3 to 1. The other outcomes
    // unmark the file and leave the count at 3.
    RemovalReport report = ApplyRemoval(*tree, items);
    EXPECT_EQ(report.Count(c.outcome), 2);
    EXPECT_TRUE(tree->CheckedItems().Empty());
    EXPECT_EQ(RemovedFileCount.load(), c.counted ? 2 : 0);
    EXPECT_EQ((Info(f[1]).file->flags & kRecordRemoved) != 0, c.removed);
    EXPECT_EQ(Info(f[1]).checked, c.removed);  // a file left in place loses its mark
    EXPECT_EQ(Info(header).fileCount, c.removed ? 1 : 3);
    EXPECT_EQ(Info(header).checkedCount, 0);

    // Once both removed files are purged, the group's one remaining row no longer keeps the group
    // in the tree; in the other cases the group stays.
    tree->PurgeRemovedItems();
    EXPECT_EQ(tree->HasRootRow(), !c.removed);
  }
}

TEST_F(RemovalTest, AStoppedRemovalLeavesTheRestMarked) {
  std::vector<TreeItem> f = AddGroupOf(3);
  tree->ToggleFile(f[1]);
  tree->ToggleFile(f[2]);
  std::vector<RemovalItem> items = CollectRemoval(*tree);
  std::atomic<bool> stop{false};
  RunRemoval(
      items,
      [&](const FileRecord&, const FileRecord*) {
        // The callback sets stop on its first call, so only the first marked item is processed and
        // f[2] keeps its mark.
        stop = true;
        return RemovalOutcome::Trashed;
      },
      stop);
  ApplyRemoval(*tree, items);
  EXPECT_EQ(tree->CheckedItems().Rows(), (std::vector<TreeItem>{f[2]}));
}

}  // namespace
