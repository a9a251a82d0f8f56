/*
 * Tests for the dialogs shown when a removal or a search finishes, and for the messages given when
 * opening a file fails. RunScripted runs a dialog modally and runs the script while it is open;
 * the script checks the message, notes, picture, highlights and layout and then closes the dialog.
 * Texts are compared through T, so the same checks hold for every loaded language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/ui/window_system.h"
#include "program_ui_test.h"
#include "results/not_find_file_dlg.h"
#include "results/open_file_message.h"
#include "results/remove_file_finish_dlg.h"

namespace {

using namespace ui;

// Counts are filled in outcome order: trashed, already gone, changed, different content, refused.
RemovalReport MakeReport(int32_t trashed, int32_t gone, int32_t changed, int32_t different,
                         int32_t refused) {
  RemovalReport report;
  report.counts = {trashed, gone, changed, different, refused};
  return report;
}

// The texts of the highlighted parts of a dialog's message.
std::vector<std::string> HighlightedTexts(const FinishDialog& dialog) {
  std::vector<std::string> texts;
  for (const TextHighlight& h : dialog.Highlights()) {
    // Each highlight is a range in the message text, begin inclusive and end exclusive.
    texts.push_back(dialog.Message().substr(h.begin, h.end - h.begin));
  }
  return texts;
}

using FinishDialogsTest = ProgramUiTest;

TEST_F(FinishDialogsTest, TheRemovalIsToldAsItWent) {
  const struct {
    const char* name;
    RemovalReport report;
    std::string message;
    std::vector<std::string> notes;
    const char* picture;
  } cases[] = {
      {"all trashed", MakeReport(3, 0, 0, 0, 0), T("RemovedToTrash"), {}, "remove_finished.png"},
      {"some were gone already",
       MakeReport(2, 1, 0, 0, 0),
       T("RemovedToTrash"),
       {},
       "remove_finished.png"},
      {"one of each kind left",
       MakeReport(4, 0, 1, 1, 1),
       T("RemovedToTrash"),
       {T("LeftChangedOne"), T("LeftDifferentOne"), T("LeftRefusedOne")},
       "warning.png"},
      {"several left",
       MakeReport(1, 0, 2, 0, 12),
       T("RemovedToTrash"),
       {"2 files were left in place because they changed after the scan.",
        "12 files were left in place because the trash refused them (no trash on their drive, "
        "or no rights)."},
       "warning.png"},
      {"nothing reached the trash",
       MakeReport(0, 0, 0, 3, 0),
       T("NothingTrashed"),
       {"3 files were left in place because they differ from the kept copies."},
       "warning.png"},
      {"everything was gone already",
       MakeReport(0, 2, 0, 0, 0),
       T("NothingTrashed"),
       {},
       "warning.png"},
  };
  // Each case builds a new dialog, so notes and highlights from one report never carry into the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveFileFinishDlg dialog({});
    dialog.SetReport(c.report);
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          EXPECT_EQ(dialog.Message(), c.message);
          EXPECT_EQ(dialog.Notes(), c.notes);
          EXPECT_EQ(dialog.PictureFile(), c.picture);
          // The trash's name stands out only where files did reach it.
          bool trashed = c.report.Count(RemovalOutcome::Trashed) > 0;
          EXPECT_EQ(HighlightedTexts(dialog),
                    trashed ? std::vector<std::string>{"trash"} : std::vector<std::string>{});
          // Every text lies above the band that holds the button, which stays in the band.
          Rect client = GetClientRect(dialog.ClientWindow());
          // The band at the bottom of the client area, kBandHeight tall, holds the OK button.
          int32_t bandTop = client.bottom - FinishDialog::kBandHeight;
          // With no notes, the message is the lowest text; otherwise the last note is.
          int32_t textBottom = dialog.NoteRects().empty() ? dialog.MessageRect().bottom
                                                          : dialog.NoteRects().back().bottom;
          EXPECT_LE(textBottom, bandTop);
          UiCtrl::UiItem* ok = dialog.GetClientItem(FinishDialog::kOkId);
          ASSERT_NE(ok, nullptr);
          EXPECT_GE(ok->GetRect().top, bandTop);
          EXPECT_LE(ok->GetRect().bottom, client.bottom);
          ClickClientItem(dialog, FinishDialog::kOkId);
        });
    // Closing with OK ends the modal loop with 2.
    EXPECT_EQ(result, 2);
  }
}

TEST_F(FinishDialogsTest, TheTrashWordsStandOutInEveryLanguage) {
  const char* files[] = {"English.dat", "Japanese.dat",       "Deutsch.dat",
                         "French.dat",  "Portuguesa(Br).dat", "Spanish.dat"};
  // Ids 0 to 5 follow the order of the file names above, one language each.
  for (int32_t id = 0; id < 6; ++id) {
    SCOPED_TRACE(files[id]);
    UseLanguage(id, files[id]);
    RemoveFileFinishDlg dialog({});
    dialog.SetReport(MakeReport(1, 0, 0, 0, 0));
    RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          std::vector<std::string> highlighted = HighlightedTexts(dialog);
          ASSERT_FALSE(highlighted.empty()) << "the message does not hold " << T("TrashWords");
          // Every highlighted span matches the language's trash words exactly, not just some part
          // of them.
          for (const std::string& words : highlighted) EXPECT_EQ(words, T("TrashWords"));
          dialog.EndDialog(2);
        });
  }
}

TEST_F(FinishDialogsTest, TheHighlightIsDrawnOverTheWords) {
  RemoveFileFinishDlg dialog({});
  dialog.SetReport(MakeReport(1, 0, 0, 0, 0));
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        PumpUntilIdle();
        auto dc = GetDC(dialog.Handle());
        ASSERT_NE(dc, nullptr);
        Rect area =
            dialog.MessageRect().Offset(HomeBaseDialog::kBorder, HomeBaseDialog::kCaptionHeight);
        int32_t highlighted = 0;
        for (int32_t y = area.top; y < area.bottom; ++y) {
          for (int32_t x = area.left; x < area.right; ++x) {
            Argb p = dc->Target().PixelAt(x, y);
            // 0x5388ff is orange: far more red than blue.
            highlighted += ((p >> 16) & 0xFF) > 0xC0 && (p & 0xFF) < 0x80;
          }
        }
        EXPECT_GT(highlighted, 10);
        dialog.EndDialog(2);
      });
}

TEST_F(FinishDialogsTest, NothingFoundClosesWithItsButtonOrTheCaption) {
  // Both the OK button and the caption's close button end the dialog with 2.
  for (bool caption : {false, true}) {
    SCOPED_TRACE(caption ? "caption's close button" : "OK");
    NotFindFileDlg dialog({});
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          EXPECT_EQ(dialog.Message(), T("NothingFound"));
          EXPECT_EQ(dialog.PictureFile(), "warning.png");
          EXPECT_TRUE(dialog.Notes().empty());
          EXPECT_TRUE(dialog.Highlights().empty());
          if (caption) {
            ClickCaptionButton(dialog, HomeBaseDialog::kCloseId);
          } else {
            ClickClientItem(dialog, FinishDialog::kOkId);
          }
        });
    EXPECT_EQ(result, 2);
  }
}

TEST_F(FinishDialogsTest, OpenFileMessages) {
  using platform::OpenFileResult;
  // A file that opened gives an empty message, so nothing is shown.
  EXPECT_EQ(OpenFileMessage(OpenFileResult::Opened), "");
  // Executables, programs and desktop entries are refused alike with one message.
  for (OpenFileResult refused :
       {OpenFileResult::Executable, OpenFileResult::Program, OpenFileResult::DesktopEntry}) {
    EXPECT_EQ(OpenFileMessage(refused), T("OpenRefused"));
  }
  EXPECT_EQ(OpenFileMessage(OpenFileResult::Missing), T("OpenMissing"));
  EXPECT_EQ(OpenFileMessage(OpenFileResult::NoApplication), T("OpenFailed"));
  EXPECT_EQ(OpenFileMessage(OpenFileResult::Failed), T("OpenFailed"));
  // This makes sure the refusal text is not empty, so the equal comparisons above are not between
  // two empty strings.
  EXPECT_FALSE(T("OpenRefused").empty());
}

}  // namespace
