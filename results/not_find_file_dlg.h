#pragma once

#include "platform/ui/color.h"
#include "platform/ui/window_handle.h"
#include "results/finish_dialog.h"

// Said by the home page when a scan found no duplicates (skin element "NotFindFileDlg"): a
// warning picture and the suggestion to scan somewhere else. Ends with 2. UI thread only.
class NotFindFileDlg : public FinishDialog {
 public:
  static constexpr ui::ColorRef kBodyFill = 0x271f1a;
  static constexpr ui::ColorRef kBandFill = 0x201915;
  static constexpr ui::ColorRef kMessageColor = 0xdbbaaf;

  explicit NotFindFileDlg(ui::WindowHandle parent);
  ~NotFindFileDlg() override;

 protected:
  bool OnInitDialog() override;
};
