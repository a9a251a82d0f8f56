/*
 * Shows the no-duplicates dialog: a warning picture and the translated "NothingFound" message,
 * laid out by the finish dialog.
 */
#include "results/not_find_file_dlg.h"

#include "uikit/skin_resources.h"

NotFindFileDlg::NotFindFileDlg(ui::WindowHandle parent)
    : FinishDialog(parent, "NotFindFileDlg", kBodyFill, kBandFill) {}

NotFindFileDlg::~NotFindFileDlg() = default;

bool NotFindFileDlg::OnInitDialog() {
  SetPicture("warning.png");
  SetMessage(SkinResources::Instance().TranslateCaption("NothingFound"), kMessageColor);
  return FinishDialog::OnInitDialog();
}
