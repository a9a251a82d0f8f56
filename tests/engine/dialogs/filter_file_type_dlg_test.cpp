/*
 * Exercises the file-type filter dialog from end to end. The extension-list normalizer and the
 * editor's example line are tested as plain functions, then the dialog itself runs modally over a
 * ScanOptions while scripted clicks play inside its modal loop. Nested dialogs (the list editor
 * and the message box) are answered by a WhenActive that is armed before the click that opens
 * them. Applying writes one list per slot into the options and gives unchecked rows an empty list.
 * Edited lists go to the user's text file under keys such as VideoDescUser.
 */
#include "engine/dialogs/filter_file_type_dlg.h"

#include <gtest/gtest.h>

#include "engine/dialogs/edit_file_type_item_dlg.h"
#include "engine/dialogs/extension_list.h"
#include "platform/profile/profile.h"
#include "platform/ui/input_injection.h"
#include "program_folder_test.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;

// Entries may be split by ';', ',', blanks or line breaks. A leading '*' or '.' is dropped,
// letters are lowered, and each kept entry gets a leading dot and a closing ';'. In "tar.gz *."
// only the part after the last dot survives, giving ".gz;". A bare "*." or a run of separators
// leaves nothing.
TEST(NormalizeExtensionListTest, KeepsDotExtensionSemicolonEntriesInLowerCase) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {".jpg;.png;", ".jpg;.png;"},
      {".JPG;.Png", ".jpg;.png;"},
      {"jpg png\ngif", ".jpg;.png;.gif;"},
      {"*.MKV , avi;;\r\n .mp4 ;", ".mkv;.avi;.mp4;"},
      {"tar.gz *.", ".gz;"},
      {"", ""},
      {" ;\n;. ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(NormalizeExtensionList(c.typed), c.stored);
  }
}

// A list of four entries yields its first three. A list of exactly three entries, like an empty
// list, gives an empty line rather than the whole list.
TEST(EditFileTypeItemDlgTest, TheExampleLineIsTheFirstThreeEntriesOfALongerList) {
  EXPECT_EQ(EditFileTypeItemDlg::ExampleLineOf(".a;.b;.c;.d;"), ".a;.b;.c;");
  EXPECT_EQ(EditFileTypeItemDlg::ExampleLineOf(".a;.b;.c;"), "");
  EXPECT_EQ(EditFileTypeItemDlg::ExampleLineOf(""), "");
}

class FilterFileTypeDlgTest : public ProgramFolderTest {
 protected:
  // Builds the dialog over `options`, calls DoModal and plays `script` from inside its modal loop.
  // The return value is DoModal's result: IDOK after Apply, IDCANCEL after command 2.
  intptr_t Run(ScanOptions& options, const std::function<void(FilterFileTypeDlg&)>& script) {
    FilterFileTypeDlg dialog(&options);
    return RunScripted(
        dialog, [&] { return dialog.DoModal(); }, [&] { script(dialog); });
  }

  static std::vector<int32_t> CheckedBoxes(FilterFileTypeDlg& dialog) {
    std::vector<int32_t> checked;
    // Rows are ids 100 to 104, one per slot. An id with no box is skipped rather than
    // dereferenced, so a missing row shows up as a shorter vector.
    for (int32_t id = 100; id <= 104; ++id) {
      if (dialog.Box(id) && dialog.Box(id)->GetCheck()) checked.push_back(id);
    }
    return checked;
  }

  static void ToggleCheck(FilterFileTypeDlg& dialog, int32_t id) {
    // The click lands on the centre of the check image so that it toggles the check. The pump lets
    // the dialog handle it before the script's next step reads or clicks.
    inject::Click(dialog.ClientWindow(), Middle(dialog.Box(id)->CheckImageRect()));
    PumpUntilIdle();
  }

  // A press on the row beside its check box.
  static void SelectRow(FilterFileTypeDlg& dialog, int32_t id) {
    Rect rect = dialog.Box(id)->GetRect();
    // The press lands 200 pixels right of the row's left edge, at its vertical middle, away from
    // the check image. The Apply later in the editor test still finds row 102 checked.
    inject::Click(dialog.ClientWindow(), {rect.left + 200, (rect.top + rect.bottom) / 2});
    PumpUntilIdle();
  }

  // Returns the translated caption for `key`. For the *Desc keys this is the shipped extension
  // list that a row shows and a checked slot receives.
  static std::string Default(const char* key) {
    return SkinResources::Instance().TranslateCaption(key);
  }
};

// Fresh options show every row checked; applying with only Photo checked keeps Photo's list
// alone and clears the all-types mark, and the next opening shows only Photo checked.
TEST_F(FilterFileTypeDlgTest, AppliedRowsReachTheOptionsSlotBySlot) {
  // A default ScanOptions has all types selected and empty lists, and the dialog shows it as all
  // five rows checked.
  ScanOptions options;
  intptr_t result = Run(options, [&](FilterFileTypeDlg& dialog) {
    EXPECT_EQ(CheckedBoxes(dialog), (std::vector<int32_t>{100, 101, 102, 103, 104}));
    EXPECT_EQ(dialog.Box(102)->GetText(), Default("VideoDesc"));
    // Unchecking rows 101 to 104 leaves Photo (100) as the only checked row.
    for (int32_t id : {101, 102, 103, 104}) ToggleCheck(dialog, id);
    ClickClientItem(dialog, FilterFileTypeDlg::kApplyId);
  });
  EXPECT_EQ(result, IDOK);
  // Only the checked slot receives its default list. The four others are stored as empty strings.
  EXPECT_EQ(options.typeLists[kPhotoSlot], Default("PhotoDesc"));
  for (size_t slot : {kOfficeDocSlot, kVideoSlot, kMusicSlot, kOtherSlot}) {
    EXPECT_EQ(options.typeLists[slot], "") << slot;
  }
  // With fewer than five rows checked, the all-types mark is cleared.
  EXPECT_FALSE(options.allTypesSelected);

  // Slots follow the rows: 101 is OfficeDoc, 102 Video, 103 Music.
  Run(options, [&](FilterFileTypeDlg& dialog) {
    EXPECT_EQ(CheckedBoxes(dialog), (std::vector<int32_t>{100}));
    // Unchecking Photo and checking OfficeDoc and Music leaves rows 101 and 103 checked, so
    // Photo's slot is emptied.
    ToggleCheck(dialog, 100);
    ToggleCheck(dialog, 101);
    ToggleCheck(dialog, 103);
    ClickClientItem(dialog, FilterFileTypeDlg::kApplyId);
  });
  EXPECT_EQ(options.typeLists[kPhotoSlot], "");
  EXPECT_EQ(options.typeLists[kOfficeDocSlot], Default("OfficeDocDesc"));
  EXPECT_EQ(options.typeLists[kVideoSlot], "");
  EXPECT_EQ(options.typeLists[kMusicSlot], Default("MusicDesc"));
}

TEST_F(FilterFileTypeDlgTest, AllFiveCheckedKeepsTheAllTypesMarkAndCancelChangesNothing) {
  ScanOptions options;
  // Applying the untouched dialog fills every slot, Other included, and keeps the all-types mark.
  Run(options,
      [&](FilterFileTypeDlg& dialog) { ClickClientItem(dialog, FilterFileTypeDlg::kApplyId); });
  EXPECT_TRUE(options.allTypesSelected);
  EXPECT_EQ(options.typeLists[kOtherSlot], Default("OtherDesc"));

  ScanOptions untouched;
  intptr_t result = Run(untouched, [&](FilterFileTypeDlg& dialog) {
    ToggleCheck(dialog, 100);
    // Id 2 is the cancel command. DoModal returns IDCANCEL, and the toggled Photo row never
    // reaches the options.
    ClickClientItem(dialog, 2);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(untouched.allTypesSelected);
  EXPECT_EQ(untouched.typeLists[kPhotoSlot], "");
}

// With no row checked the dialog says so and stays open; nothing is applied.
TEST_F(FilterFileTypeDlgTest, ApplyingWithNoRowCheckedIsRefused) {
  ScanOptions options;
  std::string title;
  intptr_t result = Run(options, [&](FilterFileTypeDlg& dialog) {
    for (int32_t id = 100; id <= 104; ++id) ToggleCheck(dialog, id);
    // Armed before Apply because the message box runs its own modal loop, which must be answered
    // from inside. The title is captured there and checked after the run.
    WhenActive<KestMessageBox> answer([&](KestMessageBox& box) {
      title = GetWindowText(box.Handle());
      ClickClientItem(box, KestMessageBox::kFirstButtonId);
    });
    ClickClientItem(dialog, FilterFileTypeDlg::kApplyId);
    EXPECT_TRUE(answer.Ran());
    // The dialog survives the refusal, so checking Other and applying again ends it with IDOK.
    EXPECT_TRUE(dialog.IsRunning());
    ToggleCheck(dialog, 104);
    ClickClientItem(dialog, FilterFileTypeDlg::kApplyId);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(title, SkinResources::Instance().TranslateCaption("TitleFileTypes"));
  EXPECT_EQ(options.typeLists[kOtherSlot], Default("OtherDesc"));
  EXPECT_EQ(options.typeLists[kPhotoSlot], "");
}

// The editor opens on the selected row's category; what is typed is stored as the user's list
// in the settings' form, the row shows it at once and applying takes it; reset brings the
// default back.
TEST_F(FilterFileTypeDlgTest, TheListEditorStoresTheUsersListAndResetForgetsIt) {
  ScanOptions options;
  Run(options, [&](FilterFileTypeDlg& dialog) {
    // Selecting row 102 makes it the row that the edit-selected command opens.
    SelectRow(dialog, 102);
    EXPECT_EQ(dialog.SelectedBox(), 102);
    EXPECT_TRUE(dialog.Box(102)->IsSelected());
    WhenActive<EditFileTypeItemDlg> edit([&](EditFileTypeItemDlg& editor) {
      EXPECT_EQ(editor.CategoryName(), "Video");
      EXPECT_EQ(editor.ShownList(), Default("VideoDesc"));
      // The example line is the first three entries of the default Video list.
      EXPECT_EQ(editor.ExampleLine(), ".mp4;.m4v;.mov;");
      EXPECT_EQ(GetFocus(), editor.Edit().Handle());
      editor.Edit().SetText("");
      // The text is typed in mixed case with '*', a comma and a line break, and it is stored
      // normalized, in the same form NormalizeExtensionList produces.
      inject::Text("MP4\n*.MKV , avi");
      PumpUntilIdle();
      ClickClientItem(editor, EditFileTypeItemDlg::kSaveId);
    });
    ClickClientItem(dialog, FilterFileTypeDlg::kEditSelectedId);
    ASSERT_TRUE(edit.Ran());
    EXPECT_EQ(ReadUserText("VideoDescUser"), ".mp4;.mkv;.avi;");
    // In the user's own copy; the files beside the program stay as shipped.
    EXPECT_EQ(platform::ReadProfileString(UserTextFile().UserPath(), "string", "VideoDescUser"),
              ".mp4;.mkv;.avi;");
    // The user text file is not the English.dat in the program folder copy, and that file gains no
    // VideoDescUser key.
    EXPECT_NE(UserTextFile().UserPath(), folder->Root() + "English.dat");
    EXPECT_EQ(
        platform::ReadProfileString(folder->Root() + "English.dat", "string", "VideoDescUser"), "");
    // The row shows the edited list before Apply, and Apply copies it into the Video slot.
    EXPECT_EQ(dialog.Box(102)->GetText(), ".mp4;.mkv;.avi;");
    ClickClientItem(dialog, FilterFileTypeDlg::kApplyId);
  });
  EXPECT_EQ(options.typeLists[kVideoSlot], ".mp4;.mkv;.avi;");

  Run(options, [&](FilterFileTypeDlg& dialog) {
    EXPECT_EQ(dialog.Box(102)->GetText(), ".mp4;.mkv;.avi;");
    // Reset puts the default text back in row 102 and drops the stored user list. The drop holds
    // even though this run is then cancelled.
    ClickClientItem(dialog, FilterFileTypeDlg::kResetId);
    EXPECT_EQ(dialog.Box(102)->GetText(), Default("VideoDesc"));
    ClickClientItem(dialog, 2);
  });
  EXPECT_EQ(ReadUserText("VideoDescUser"), "");
}

// An unchanged or empty text stores nothing; 105 edits Other, 106 with no row selected Photo.
TEST_F(FilterFileTypeDlgTest, TheEditorStoresNothingForAnUnchangedOrEmptyText) {
  ScanOptions options;
  Run(options, [&](FilterFileTypeDlg& dialog) {
    std::string category;
    WhenActive<EditFileTypeItemDlg> unchanged([&](EditFileTypeItemDlg& editor) {
      category = editor.CategoryName();
      // Saving the default text unchanged leaves no OtherDescUser text.
      ClickClientItem(editor, EditFileTypeItemDlg::kSaveId);
    });
    ClickClientItem(dialog, FilterFileTypeDlg::kEditOtherId);
    EXPECT_EQ(category, "Other");
    WhenActive<EditFileTypeItemDlg> emptied([&](EditFileTypeItemDlg& editor) {
      category = editor.CategoryName();
      // This text normalizes to an empty list, so nothing is stored for Photo.
      editor.Edit().SetText(" ;\n");
      ClickClientItem(editor, EditFileTypeItemDlg::kSaveId);
    });
    // With no row selected yet, edit-selected opens the Photo category.
    ClickClientItem(dialog, FilterFileTypeDlg::kEditSelectedId);
    EXPECT_EQ(category, "Photo");
    ClickClientItem(dialog, 2);
  });
  EXPECT_EQ(ReadUserText("OtherDescUser"), "");
  EXPECT_EQ(ReadUserText("PhotoDescUser"), "");
}

}  // namespace
