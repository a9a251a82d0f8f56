#include "results/remove_file_finish_dlg.h"

#include <string>
#include <vector>

#include "uikit/format_translated.h"
#include "uikit/skin_resources.h"

RemoveFileFinishDlg::RemoveFileFinishDlg(ui::WindowHandle parent)
    : FinishDialog(parent, "RemoveFileFinishDlg", kBodyFill, kBandFill) {}

RemoveFileFinishDlg::~RemoveFileFinishDlg() = default;

bool RemoveFileFinishDlg::OnInitDialog() {
  SkinResources& skin = SkinResources::Instance();
  bool anyTrashed = report.Count(RemovalOutcome::Trashed) > 0;
  if (anyTrashed) {
    SetMessage(skin.TranslateCaption("RemovedToTrash"), kMessageColor);
    HighlightWords(skin.TranslateCaption("TrashWords"), kTrashWordsColor);
  } else {
    // Never a word of success for files that did not move.
    SetMessage(skin.TranslateCaption("NothingTrashed"), kMessageColor);
  }
  // One line per reason files were left, with a wording of its own for a single file, as
  // languages say "1 file was" and "2 files were" differently.
  struct LeftReason {
    RemovalOutcome outcome;
    const char* one;
    const char* many;
  };
  static constexpr LeftReason kReasons[] = {
      {RemovalOutcome::Changed, "LeftChangedOne", "LeftChangedMany"},
      {RemovalOutcome::ContentMismatch, "LeftDifferentOne", "LeftDifferentMany"},
      {RemovalOutcome::Refused, "LeftRefusedOne", "LeftRefusedMany"},
  };
  std::vector<std::string> lines;
  for (const LeftReason& reason : kReasons) {
    int32_t count = report.Count(reason.outcome);
    if (count == 1) lines.push_back(skin.TranslateCaption(reason.one));
    if (count > 1) lines.push_back(FormatTranslated(skin.TranslateCaption(reason.many), count));
  }
  SetNotes(std::move(lines), kLeftColor);
  SetPicture(anyTrashed && report.LeftInPlace() == 0 ? "remove_finished.png" : "warning.png");
  return FinishDialog::OnInitDialog();
}
