/*
 * Checks SplitByteCount, which turns a byte count into a number and a unit for display, and the
 * modal file-size filter dialog that edits minSize and maxSize in ScanOptions. Run drives DoModal
 * through RunScripted, with a script running inside the dialog's loop. The helpers type through
 * injected keys, press radio choices and pick units from the unit lists. The tests cover applied
 * bounds, reopening with stored bounds, translated unit captions and cancel.
 */
#include "engine/dialogs/filter_file_size_dlg.h"

#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "platform/ui/input_injection.h"
#include "program_folder_test.h"

namespace {

using namespace ui;
using UiCtrl::FilterKBMBWnd;

// Binary units: each is 1024 times the one before.
constexpr int64_t kKB = 1024;
constexpr int64_t kMB = kKB * 1024;
constexpr int64_t kGB = kMB * 1024;
constexpr int64_t kTB = kGB * 1024;

// A count that one unit divides exactly within five digits shows in the largest such unit: 1536 KB
// is not a whole MB, so it stays in KB. Otherwise, 1048575 bytes, which is 1023.999… KB, shows as
// 1024 KB rather than 1 MB, and 2 MB − 1 byte shows as 2 MB.
TEST(SplitByteCountTest, ShowsTheLargestExactUnitElseTheRoundedValue) {
  const struct {
    int64_t bytes;
    SizeField shown;
  } cases[] = {
      {3 * kTB, {3, SizeUnit::TB}},
      {1023 * kKB, {1023, SizeUnit::KB}},
      {1024 * kKB, {1, SizeUnit::MB}},
      {1536 * kKB, {1536, SizeUnit::KB}},
      {5 * kMB, {5, SizeUnit::MB}},
      {1000, {1000, SizeUnit::B}},
      {99999 * kGB, {99999, SizeUnit::GB}},
      // Not exact within five digits: rounded as text, so the carry shows.
      {1048575, {1024, SizeUnit::KB}},
      {123456789, {117, SizeUnit::MB}},
      {kMB * 2 - 1, {2, SizeUnit::MB}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    SizeField shown = SplitByteCount(c.bytes);
    EXPECT_EQ(shown.number, c.shown.number);
    EXPECT_EQ(shown.unit, c.shown.unit);
  }
}

class FilterFileSizeDlgTest : public ProgramFolderTest {
 protected:
  // Runs the dialog on `options` with `script` inside its loop; the dialog's result.
  intptr_t Run(ScanOptions& options, const std::function<void(FilterFileSizeDlg&)>& script) {
    // The dialog lives on this frame and writes into options; RunScripted returns what DoModal
    // returns.
    FilterFileSizeDlg dialog(&options);
    return RunScripted(
        dialog, [&] { return dialog.DoModal(); }, [&] { script(dialog); });
  }

  static void Type(FilterFileSizeDlg& dialog, EditCtrl& edit, std::string_view text) {
    // Clicking near the edit's corner focuses it, so the injected text goes there.
    inject::Click(edit.Handle(), {5, 5});
    PumpUntilIdle();
    inject::Text(text);
    PumpUntilIdle();
    (void)dialog;
  }

  // Presses a choice where its radio mark is.
  static void ClickChoice(FilterFileSizeDlg& dialog, int32_t id) {
    Rect rect = dialog.GetClientItem(id)->GetRect();
    // The point 8 pixels in from the item's top-left corner, in the dialog's client window, is
    // where the radio mark is drawn.
    inject::Click(dialog.ClientWindow(), {rect.left + 8, rect.top + 8});
    PumpUntilIdle();
  }

  // Opens the unit box's drop-down and picks `entry`.
  static void PickUnit(FilterFileSizeDlg& dialog, int32_t boxId, int32_t entry) {
    ClickClientItem(dialog, boxId);
    // The list belongs to the box clicked: the minimum's list for kMinUnitId, else the maximum's.
    FilterKBMBWnd& list =
        boxId == FilterFileSizeDlg::kMinUnitId ? dialog.MinUnitList() : dialog.MaxUnitList();
    ASSERT_TRUE(IsWindowVisible(list.Handle()));
    ASSERT_NE(list.GetItem(entry), nullptr);
    inject::Click(list.Handle(), Middle(list.GetItem(entry)->GetRect()));
    PumpUntilIdle();
    // Picking an entry closes the list.
    EXPECT_FALSE(IsWindowVisible(list.Handle()));
  }
};

// What the user types and picks reaches the options exactly.
TEST_F(FilterFileSizeDlgTest, AppliedValuesReachTheOptions) {
  // Units left unpicked are KB for the lower bound and MB for the upper, so 10 and 500 give 10 KB
  // and 500 MB. Bounds typed the wrong way round are swapped, a letter is dropped so that 1x2
  // gives 12, and only five digits are kept, so 1234567 gives 12345.
  const struct {
    const char* name;
    const char* lower;
    int32_t lowerUnit;  // a drop-down entry, 0 to keep the box's unit
    const char* upper;
    int32_t upperUnit;
    int32_t choice;  // the choice pressed last, 0 for none
    int64_t minSize;
    int64_t maxSize;
  } cases[] = {
      {"range in KB to MB", "10", 0, "500", 0, 0, 10 * kKB, 500 * kMB},
      {"bounds the wrong way round", "5", FilterKBMBWnd::kMB, "1", FilterKBMBWnd::kMB, 0, kMB,
       5 * kMB},
      {"at least 5 MB", "5", FilterKBMBWnd::kMB, "", 0, 0, 5 * kMB, 0},
      {"at most 2 GB", "", 0, "2", FilterKBMBWnd::kGB, 0, 0, 2 * kGB},
      {"3 TB and more", "3", FilterKBMBWnd::kTB, "", 0, 0, 3 * kTB, 0},
      {"both zero", "0", 0, "0", 0, 0, 0, 0},
      {"equal bounds", "7", FilterKBMBWnd::kGB, "7", FilterKBMBWnd::kGB, 0, 7 * kGB, 7 * kGB},
      {"any size after typing", "10", 0, "20", 0, FilterFileSizeDlg::kAnySizeId, 0, 0},
      {"letters are not taken", "1x2", 0, "", 0, 0, 12 * kKB, 0},
      {"at most five digits", "1234567", 0, "", 0, 0, 12345 * kKB, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScanOptions options;
    // Both bounds at 0 mean no limit, so the dialog opens without the range chosen.
    options.minSize = 0;
    options.maxSize = 0;
    intptr_t result = Run(options, [&](FilterFileSizeDlg& dialog) {
      EXPECT_FALSE(dialog.IsLimitChosen());
      if (*c.lower) Type(dialog, dialog.MinEdit(), c.lower);
      if (c.lowerUnit) PickUnit(dialog, FilterFileSizeDlg::kMinUnitId, c.lowerUnit);
      if (*c.upper) Type(dialog, dialog.MaxEdit(), c.upper);
      if (c.upperUnit) PickUnit(dialog, FilterFileSizeDlg::kMaxUnitId, c.upperUnit);
      if (*c.lower || *c.upper) {
        EXPECT_TRUE(dialog.IsLimitChosen()) << "typing picks the range";
      }
      // Pressing Any size after typing discards both bounds, leaving 0 and 0.
      if (c.choice) ClickChoice(dialog, c.choice);
      ClickClientItem(dialog, FilterFileSizeDlg::kApplyId);
    });
    // Applying closes the dialog with IDOK.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(options.minSize, c.minSize);
    EXPECT_EQ(options.maxSize, c.maxSize);
  }
}

// Reopening shows each bound in the largest unit that divides it, and applying again changes
// nothing; the unit boxes show their translated captions.
TEST_F(FilterFileSizeDlgTest, ReopeningShowsTheBoundsAndApplyingAgainKeepsThem) {
  // Each bound shows in the largest unit that divides it: 1536 MB is 1.5 GB, so it stays in MB. An
  // empty bound shows its box's default unit, KB below and MB above.
  const struct {
    int64_t minSize;
    int64_t maxSize;
    const char* lower;
    SizeUnit lowerUnit;
    const char* upper;
    SizeUnit upperUnit;
  } cases[] = {
      {3 * kTB, 0, "3", SizeUnit::TB, "", SizeUnit::MB},
      {1023 * kKB, 1024 * kKB, "1023", SizeUnit::KB, "1", SizeUnit::MB},
      {1536 * kKB, 1536 * kMB, "1536", SizeUnit::KB, "1536", SizeUnit::MB},
      {0, 5 * kGB, "", SizeUnit::KB, "5", SizeUnit::GB},
      {1000, 0, "1000", SizeUnit::B, "", SizeUnit::MB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lower + std::string(" / ") + c.upper);
    ScanOptions options;
    options.minSize = c.minSize;
    options.maxSize = c.maxSize;
    Run(options, [&](FilterFileSizeDlg& dialog) {
      EXPECT_TRUE(dialog.IsLimitChosen());
      EXPECT_EQ(dialog.MinEdit().GetText(), c.lower);
      EXPECT_EQ(dialog.MaxEdit().GetText(), c.upper);
      EXPECT_EQ(dialog.MinUnit(), c.lowerUnit);
      EXPECT_EQ(dialog.MaxUnit(), c.upperUnit);
      // With no translation in the profile, the unit box shows the unit's key itself.
      EXPECT_EQ(dialog.GetClientItem(FilterFileSizeDlg::kMinUnitId)->GetShownCaption(),
                UnitKey(c.lowerUnit));
      ClickClientItem(dialog, FilterFileSizeDlg::kApplyId);
    });
    EXPECT_EQ(options.minSize, c.minSize);
    EXPECT_EQ(options.maxSize, c.maxSize);
  }
}

// The unit box keeps its unit itself: a translated caption is never read back as a unit.
TEST_F(FilterFileSizeDlgTest, AUnitWithATranslatedCaptionStillCounts) {
  // The translation is written before the dialog opens, into the profile file its captions come
  // from.
  ASSERT_TRUE(
      platform::WriteProfileString(folder->Root() + "English.dat", "string", "MB", "Megabytes"));
  ScanOptions options;
  Run(options, [&](FilterFileSizeDlg& dialog) {
    Type(dialog, dialog.MinEdit(), "2");
    PickUnit(dialog, FilterFileSizeDlg::kMinUnitId, FilterKBMBWnd::kMB);
    EXPECT_EQ(dialog.GetClientItem(FilterFileSizeDlg::kMinUnitId)->GetShownCaption(), "Megabytes");
    ClickClientItem(dialog, FilterFileSizeDlg::kApplyId);
  });
  // 2 × 1 MiB: the unit the box holds, not its caption, sets the bound.
  EXPECT_EQ(options.minSize, 2 * kMB);
}

TEST_F(FilterFileSizeDlgTest, CancelChangesNothingAndTheListShowsTheBoxUnit) {
  ScanOptions options;
  options.minSize = 4 * kGB;
  intptr_t result = Run(options, [&](FilterFileSizeDlg& dialog) {
    // Opening the list shows the box's unit as the checked entry, GB for 4 GB.
    ClickClientItem(dialog, FilterFileSizeDlg::kMinUnitId);
    EXPECT_EQ(dialog.MinUnitList().CheckedEntry(), FilterKBMBWnd::kGB);
    Rect box = dialog.GetClientItem(FilterFileSizeDlg::kMinUnitId)->GetRect();
    // The list opens 5 pixels right of the box's left edge and 4 below its bottom, in screen
    // coordinates.
    Point below = ClientToScreen(dialog.ClientWindow(), {box.left + 5, box.bottom + 4});
    EXPECT_EQ(GetWindowRect(dialog.MinUnitList().Handle()).TopLeft(), below);
    inject::Click(dialog.MinUnitList().Handle(),
                  Middle(dialog.MinUnitList().GetItem(FilterKBMBWnd::kKB)->GetRect()));
    PumpUntilIdle();
    // Any size clears the range in the dialog but, because the dialog is then cancelled, not in
    // the options.
    ClickChoice(dialog, FilterFileSizeDlg::kAnySizeId);
    EXPECT_FALSE(dialog.IsLimitChosen());
    // Item 2, the value of IDCANCEL, closes the dialog without applying.
    ClickClientItem(dialog, 2);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(options.minSize, 4 * kGB);
  EXPECT_EQ(options.maxSize, 0);
}

}  // namespace
