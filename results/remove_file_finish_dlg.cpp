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
  std::vector<std::string> lines;
  int32_t changed = report.Count(RemovalOutcome::Changed);
  int32_t different = report.Count(RemovalOutcome::ContentMismatch);
  int32_t refused = report.Count(RemovalOutcome::Refused);
  if (changed == 1) lines.push_back(skin.TranslateCaption("LeftChangedOne"));
  if (changed > 1) {
    lines.push_back(FormatTranslated(skin.TranslateCaption("LeftChangedMany"), changed));
  }
  if (different == 1) lines.push_back(skin.TranslateCaption("LeftDifferentOne"));
  if (different > 1) {
    lines.push_back(FormatTranslated(skin.TranslateCaption("LeftDifferentMany"), different));
  }
  if (refused == 1) lines.push_back(skin.TranslateCaption("LeftRefusedOne"));
  if (refused > 1) {
    lines.push_back(FormatTranslated(skin.TranslateCaption("LeftRefusedMany"), refused));
  }
  SetNotes(std::move(lines), kLeftColor);
  SetPicture(anyTrashed && report.LeftInPlace() == 0 ? "remove_finished.png" : "warning.png");
  return FinishDialog::OnInitDialog();
}
