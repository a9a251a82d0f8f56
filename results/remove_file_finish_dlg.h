#pragma once

#include "platform/ui/color.h"
#include "platform/ui/window_handle.h"
#include "results/file_removal.h"
#include "results/finish_dialog.h"

// Said after a removal (skin element "RemoveFileFinishDlg"): where the files went, with the
// trash's name standing out, and one line for each reason files were left where they were,
// with how many. When nothing reached the trash it says so instead, and a warning picture
// replaces the finished one whenever a file was left. Give it the removal's report before
// DoModal; it ends with 2. UI thread only.
class RemoveFileFinishDlg : public FinishDialog {
 public:
  static constexpr ui::ColorRef kBodyFill = 0x2b1f18;
  static constexpr ui::ColorRef kBandFill = 0x261b15;
  static constexpr ui::ColorRef kMessageColor = 0xf1cdc2;
  static constexpr ui::ColorRef kTrashWordsColor = 0x5388ff;
  // The lines about files left in place: amber, so they are read.
  static constexpr ui::ColorRef kLeftColor = 0x7ac4f5;

  explicit RemoveFileFinishDlg(ui::WindowHandle parent);
  ~RemoveFileFinishDlg() override;

  void SetReport(const RemovalReport& value) { report = value; }
  const RemovalReport& Report() const { return report; }

 protected:
  bool OnInitDialog() override;

 private:
  RemovalReport report;
};
