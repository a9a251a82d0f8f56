/*
 * Checks the drop-down filter windows, the size-unit list FilterKBMBWnd and the file-type list
 * FilterFileTypeWnd, created under a recording owner window. They take their size and entries from
 * the skin and start hidden. A click on an entry hides the list, checks only that entry and posts
 * WM_COMMAND with kDropChoice and the base id plus the entry to the owner. A click elsewhere, or
 * Escape, hides the list without a choice. Choose shows a list and clicks the middle of an entry
 * through injected input.
 */
#include <gtest/gtest.h>

#include "engine/dialogs/filter_file_type_wnd.h"
#include "engine/dialogs/filter_kbmb_wnd.h"
#include "platform/ui/input_injection.h"
#include "program_folder_test.h"

namespace {

using namespace ui;
using UiCtrl::FilterDropWnd;
using UiCtrl::FilterFileTypeWnd;
using UiCtrl::FilterKBMBWnd;
using UiCtrl::kDropChoice;

class FilterDropWndTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(owner.CreateAt({}, {100, 100, 500, 400}));
    // Lets the owner finish appearing before any list is made under it.
    PumpUntilIdle();
  }

  // The second parameters of the drop-down commands the owner received.
  std::vector<LParam> Choices() const {
    std::vector<LParam> choices;
    for (const auto& r : owner.received) {
      // Only drop-down choices count; the owner records every message it gets.
      if (r.message == WM_COMMAND && r.wParam == kDropChoice) choices.push_back(r.lParam);
    }
    return choices;
  }

  void Choose(FilterDropWnd& dropDown, int32_t entry) {
    dropDown.ShowAt({150, 150});
    PumpUntilIdle();
    // The click is real input, so the list must be on screen for it to land.
    ASSERT_TRUE(IsWindowVisible(dropDown.Handle()));
    ASSERT_NE(dropDown.GetItem(entry), nullptr) << entry;
    inject::Click(dropDown.Handle(), Middle(dropDown.GetItem(entry)->GetRect()));
    PumpUntilIdle();
  }

  ui::testing::RecordingWindow owner;
};

TEST_F(FilterDropWndTest, TakesItsSizeAndEntriesFromTheSkinAndStartsHidden) {
  // 1000 is the base id that the owner's command adds to the chosen entry.
  FilterKBMBWnd units(1000);
  ASSERT_TRUE(units.Create(owner.Handle(), {}));
  EXPECT_FALSE(IsWindowVisible(units.Handle()));
  EXPECT_EQ(GetWindowRect(units.Handle()).GetSize(), (Size{90, 120}));
  for (int32_t id : {100, 101, 102, 103}) EXPECT_NE(units.GetItem(id), nullptr) << id;
  EXPECT_EQ(units.Items().size(), 4u);
  EXPECT_EQ(units.GetItem(101)->GetShownCaption(), "MB");
  // No entry is checked before a choice has been set or made.
  EXPECT_EQ(units.CheckedEntry(), 0);

  FilterFileTypeWnd views;
  ASSERT_TRUE(views.Create(owner.Handle(), {}));
  EXPECT_EQ(GetWindowRect(views.Handle()).GetSize(), (Size{214, 188}));
  EXPECT_EQ(views.Items().size(), 6u);
  EXPECT_EQ(views.CheckedEntry(), FilterFileTypeWnd::kAllFilesEntry);
}

// A choice hides the window and reaches the owner as base id + the entry's number; the chosen
// entry becomes the only one checked, whatever was checked before.
TEST_F(FilterDropWndTest, AChoiceIsPostedToTheOwnerAndIsTheOnlyEntryChecked) {
  FilterKBMBWnd upper(2000);
  ASSERT_TRUE(upper.Create(owner.Handle(), {}));
  upper.SetChoice(FilterKBMBWnd::kKB);
  Choose(upper, FilterKBMBWnd::kGB);
  EXPECT_FALSE(IsWindowVisible(upper.Handle()));
  // The window keeps the entry, 102, while the owner gets 2000 + 102 = 2102.
  EXPECT_EQ(upper.LastChoice(), 102);
  EXPECT_EQ(upper.CheckedEntry(), FilterKBMBWnd::kGB);
  // Choosing the checked entry again posts once more, as the second 2102 shows.
  Choose(upper, FilterKBMBWnd::kGB);
  EXPECT_EQ(upper.CheckedEntry(), FilterKBMBWnd::kGB) << "a second pick must not clear it";
  Choose(upper, FilterKBMBWnd::kTB);
  int32_t checked = 0;
  for (const auto& [id, entry] : upper.Items()) {
    checked += static_cast<UiCtrl::CheckableItem&>(*entry).GetCheck() ? 1 : 0;
  }
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(Choices(), (std::vector<LParam>{2102, 2102, 2103}));

  // Drops the earlier commands, so the next check sees only this window's.
  owner.Clear();
  FilterFileTypeWnd views;
  ASSERT_TRUE(views.Create(owner.Handle(), {}));
  Choose(views, 104);
  // Built with no base id given, the type list posts 100 + 104 = 204.
  EXPECT_EQ(Choices(), (std::vector<LParam>{204}));
  EXPECT_EQ(views.LastChoice(), 204);
  EXPECT_EQ(views.CheckedEntry(), 104);
}

TEST_F(FilterDropWndTest, HidesOnAClickElsewhereAndOnEscape) {
  FilterKBMBWnd units(1000);
  ASSERT_TRUE(units.Create(owner.Handle(), {}));
  units.ShowAt({420, 300});
  PumpUntilIdle();
  ASSERT_TRUE(IsWindowVisible(units.Handle()));
  EXPECT_EQ(GetWindowRect(units.Handle()).left, 420);
  // A click on the owner, outside the list, hides it.
  inject::Click(owner.Handle(), {20, 20});
  PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(units.Handle()));
  EXPECT_NE(GetCapture(), units.Handle()) << "the mouse is given back";

  // Shown the way a page shows its list, it takes the keyboard all the same.
  SetWindowPos(units.Handle(), HWND_TOP, 420, 300, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  PumpUntilIdle();
  ASSERT_TRUE(IsWindowVisible(units.Handle()));
  EXPECT_EQ(GetCapture(), units.Handle());
  // Escape hides the list and, unlike a click on an entry, sends no choice.
  inject::Key(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(units.Handle()));
  EXPECT_TRUE(Choices().empty());
}

}  // namespace
