#pragma once

#include <cstdint>
#include <string_view>

#include "engine/dialogs/filter_kbmb_wnd.h"
#include "engine/scan_options.h"
#include "platform/ui/color.h"
#include "platform/ui/edit_ctrl.h"
#include "uikit/home_base_dialog.h"

// The units of the size dialog, in the order of their factors (1024 apart).
enum class SizeUnit : int32_t { B = 0, KB = 1, MB = 2, GB = 3, TB = 4 };

// Bytes in one `unit`.
int64_t UnitFactor(SizeUnit unit);
// The language key of a unit's caption ("B", "KB", ...).
std::string_view UnitKey(SizeUnit unit);

// A bound as the dialog shows it: a number of units.
struct SizeField {
  int64_t number = 0;
  SizeUnit unit = SizeUnit::B;
  friend bool operator==(const SizeField&, const SizeField&) = default;
};

// How a bound of `bytes` (above 0) is shown: in the largest unit that divides it exactly, so
// that applying the dialog again gives the same bound (1536 KB stays 1536 KB, 1024 KB shows as
// 1 MB). A bound no field of kFieldLength digits can hold exactly (only set elsewhere) is shown
// rounded, in the unit below which it lies.
SizeField SplitByteCount(int64_t bytes);

// The size dialog (skin element "FileSizeFilterWnd"): "Any size" (100) or a range (101) whose
// lower and upper values are typed in two digit-only fields, each with a unit box (103 lower,
// 104 upper) that opens its unit drop-down. Apply (102) writes the bounds into the options in
// place and ends the dialog with IDOK; Cancel (2) and the close button end it with IDCANCEL and
// change nothing. Typing a value chooses the range. UI thread only.
class FilterFileSizeDlg : public HomeBaseDialog {
 public:
  static constexpr int32_t kAnySizeId = 100;
  static constexpr int32_t kSizeLimitId = 101;
  static constexpr int32_t kApplyId = 102;
  static constexpr int32_t kMinUnitId = 103;
  static constexpr int32_t kMaxUnitId = 104;
  // The unit drop-downs' base ids: their choices arrive as 1000 + entry and 2000 + entry.
  static constexpr int32_t kMinUnitListBase = 1000;
  static constexpr int32_t kMaxUnitListBase = 2000;
  static constexpr int32_t kMinEditId = 300;
  static constexpr int32_t kMaxEditId = 301;
  static constexpr int32_t kFieldLength = 5;
  static constexpr ui::ColorRef kBodyFill = 0x352B25;
  static constexpr ui::ColorRef kFieldText = 0xF5DAD6;
  static constexpr ui::ColorRef kFieldFill = 0x241C17;

  // `options` belongs to the caller and must outlive the dialog; with null the dialog shows the
  // defaults and applies nothing.
  explicit FilterFileSizeDlg(ScanOptions* options, ui::WindowHandle parent = {});
  ~FilterFileSizeDlg() override;

  // What the dialog shows, for its callers' checks.
  bool IsLimitChosen() const;
  SizeUnit MinUnit() const { return minUnit; }
  SizeUnit MaxUnit() const { return maxUnit; }
  ui::EditCtrl& MinEdit() { return minEdit; }
  ui::EditCtrl& MaxEdit() { return maxEdit; }
  UiCtrl::FilterKBMBWnd& MinUnitList() { return minUnitList; }
  UiCtrl::FilterKBMBWnd& MaxUnitList() { return maxUnitList; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  void ChooseLimit(bool limit);
  void ShowBound(int64_t bytes, ui::EditCtrl& edit, SizeUnit& unit, int32_t boxId);
  void SetUnit(SizeUnit& unit, SizeUnit value, int32_t boxId);
  void OpenUnitList(UiCtrl::FilterKBMBWnd& list, int32_t boxId, SizeUnit current);
  void OnUnitChosen(ui::LParam choice);
  void Apply();

  ScanOptions* options = nullptr;  // owned by the caller (the home page)
  ui::EditCtrl minEdit;
  ui::EditCtrl maxEdit;
  UiCtrl::FilterKBMBWnd minUnitList{kMinUnitListBase};
  UiCtrl::FilterKBMBWnd maxUnitList{kMaxUnitListBase};
  // Each box's unit, kept here: its caption is a translation and is never read back.
  SizeUnit minUnit = SizeUnit::KB;
  SizeUnit maxUnit = SizeUnit::MB;
};
