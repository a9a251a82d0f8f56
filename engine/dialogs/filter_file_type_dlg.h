#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scan_options.h"
#include "platform/ui/color.h"
#include "uikit/home_base_dialog.h"
#include "uikit/ui_filter_type_item.h"

// The file-type dialog (skin element "FileTypeFilterWnd"): one row per category, 100 Photo,
// 101 OfficeDoc, 102 Video, 103 Music and 104 Other, each showing the category's extension list
// (the user's own, else the default) with a check box; row 100 + k feeds slot k of the options'
// type lists. 105 edits the Other list, 106 the selected row's list (Photo when none is
// selected), 107 restores every default list; Apply (108) writes the checked rows' lists into
// the options in place (the others empty) and ends the dialog with IDOK. With no row checked
// Apply is refused with a message. Cancel (2) ends it with IDCANCEL and changes nothing.
// UI thread only.
class FilterFileTypeDlg : public HomeBaseDialog {
 public:
  static constexpr int32_t kFirstBoxId = 100;
  static constexpr int32_t kBoxCount = 5;
  static constexpr int32_t kEditOtherId = 105;
  static constexpr int32_t kEditSelectedId = 106;
  static constexpr int32_t kResetId = 107;
  static constexpr int32_t kApplyId = 108;
  static constexpr ui::ColorRef kBodyFill = 0x352B25;

  // The category of row `boxId` ("Photo", "OfficeDoc", ...), empty for any other id.
  static std::string_view CategoryOfBox(int32_t boxId);

  // `options` belongs to the caller and must outlive the dialog; with null the dialog shows
  // every row checked and applies nothing.
  explicit FilterFileTypeDlg(ScanOptions* options, ui::WindowHandle parent = {});
  ~FilterFileTypeDlg() override;

  UiCtrl::UIFilterTypeItem* Box(int32_t boxId) const;
  // The row last selected, 0 when none.
  int32_t SelectedBox() const { return selectedBox; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  // Every row's list read again (after an edit or a reset).
  void RefreshLists();
  void Select(int32_t boxId);
  void EditList(std::string_view category);
  void ResetLists();
  // False (and a message) when no row is checked.
  bool Apply();

  ScanOptions* options = nullptr;  // owned by the caller (the home page)
  int32_t selectedBox = 0;
};
