/*
 * Edits the scan's file size bounds with two digit fields, a unit box beside each that opens its
 * own unit drop-down, and two checkable choices: any size or a range. SplitByteCount turns a
 * stored byte bound into a field number and unit, and UnitFactor turns them back into bytes.
 * minUnit and maxUnit hold the units shown on the boxes, and SetUnit keeps each box caption in
 * step with its unit. The drop-downs report back through WM_COMMAND with kDropChoice. Only the
 * Apply button writes the bounds into options; with null options the fields stay empty and nothing
 * is written.
 */
#include "engine/dialogs/filter_file_size_dlg.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/device_context.h"
#include "uikit/checkable_item.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr std::string_view kElement = "FileSizeFilterWnd";
constexpr int32_t kFieldFontHeight = 14;
constexpr int32_t kFieldFontWeight = 400;
// Where the skin does not say: the two fields beside their unit boxes.
constexpr Rect kDefaultMinEdit{56, 84, 136, 112};
constexpr Rect kDefaultMaxEdit{262, 84, 342, 112};
// The largest number a field holds.
constexpr int64_t kFieldMaximum = 99999;
// The unit drop-down opens this far right of and below its box.
constexpr Point kListOffset{5, 4};

// Searched from the largest unit down, so the first unit that divides the bytes exactly gives the
// smallest number.
constexpr std::array<SizeUnit, 5> kUnitsLargestFirst{SizeUnit::TB, SizeUnit::GB, SizeUnit::MB,
                                                     SizeUnit::KB, SizeUnit::B};

// The bound read from a field: its digits as a number, 0 when empty.
int64_t ReadField(EditCtrl& edit) {
  std::string text = edit.GetText();
  int64_t value = 0;
  // from_chars reads the leading digits; text with no digits, or a number too large for int64,
  // gives 0, so an empty field means no bound.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

// The integer part of `value` printed with `digits` decimals, so that rounding carries
// (1048575 bytes print as 1024.0 KB).
int64_t RoundedNumber(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return std::strtoll(text, nullptr, 10);
}

}  // namespace

int64_t UnitFactor(SizeUnit unit) {
  // Each step up the units multiplies by 1024. MB, at index 2 in UnitKey's order, gives 1 << 20 =
  // 1048576.
  return int64_t{1} << (10 * static_cast<int32_t>(unit));
}

std::string_view UnitKey(SizeUnit unit) {
  // Indexed by the unit's value, so this order must follow SizeUnit's.
  static constexpr std::array<std::string_view, 5> kKeys{"B", "KB", "MB", "GB", "TB"};
  return kKeys[static_cast<size_t>(unit)];
}

SizeField SplitByteCount(int64_t bytes) {
  // Zero or a negative value means no bound and splits as 0 B.
  if (bytes <= 0) return {0, SizeUnit::B};
  for (SizeUnit unit : kUnitsLargestFirst) {
    int64_t factor = UnitFactor(unit);
    // B always divides, so the loop either returns or breaks. Example: 5242880 is not a whole
    // number of TB or GB, but it is 5 MB, so it returns {5, MB}.
    if (bytes % factor != 0) continue;
    // The largest exact unit gives the smallest number; when even that does not fit a field,
    // no exact form does.
    if (bytes / factor <= kFieldMaximum) return {bytes / factor, unit};
    break;
  }
  // Reached only when the exact number is too large for a field. Example: 200000 bytes is no whole
  // number of KB, and 200000 B exceeds 99999, so it becomes 195.3125 KB, printed as "195.3" and
  // read back as 195 KB.
  auto in = [bytes](SizeUnit unit) { return static_cast<double>(bytes) / UnitFactor(unit); };
  if (bytes < UnitFactor(SizeUnit::KB)) return {bytes, SizeUnit::B};
  if (bytes < UnitFactor(SizeUnit::MB)) return {RoundedNumber(in(SizeUnit::KB), 1), SizeUnit::KB};
  if (bytes < UnitFactor(SizeUnit::GB)) return {RoundedNumber(in(SizeUnit::MB), 2), SizeUnit::MB};
  if (bytes < UnitFactor(SizeUnit::TB)) return {RoundedNumber(in(SizeUnit::GB), 2), SizeUnit::GB};
  return {RoundedNumber(in(SizeUnit::TB), 2), SizeUnit::TB};
}

FilterFileSizeDlg::FilterFileSizeDlg(ScanOptions* options, WindowHandle parent)
    : HomeBaseDialog(kPopupTemplate, parent), options(options) {}

FilterFileSizeDlg::~FilterFileSizeDlg() = default;

bool FilterFileSizeDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(kElement);
  SkinResources& skin = SkinResources::Instance();
  SetWindowText(Handle(), skin.TranslateCaption("TitleFileSize"));

  Font font = skin.GetFont(kFieldFontHeight, kFieldFontWeight, ui::Underline::No);
  const struct {
    EditCtrl& edit;
    const char* part;
    Rect fallback;
    int32_t id;
  } fields[] = {{minEdit, "MinEdit", kDefaultMinEdit, kMinEditId},
                {maxEdit, "MaxEdit", kDefaultMaxEdit, kMaxEditId}};
  for (const auto& field : fields) {
    field.edit.Create(ClientWindow(), SkinPartRect(kElement, field.part, field.fallback),
                      WS_VISIBLE | ES_NUMBER | ES_AUTOHSCROLL, field.id);
    field.edit.SetLimitText(kFieldLength);
    field.edit.SetFont(font);
    field.edit.SetColors(kFieldText, kFieldFill);
  }
  minUnitList.Create(Handle(), {});
  maxUnitList.Create(Handle(), {});

  // Titles both boxes with their current default units before any bound is shown.
  SetUnit(minUnit, minUnit, kMinUnitId);
  SetUnit(maxUnit, maxUnit, kMaxUnitId);
  // The range choice starts marked only when options exist and either bound is set.
  bool limited = options && (options->minSize != 0 || options->maxSize != 0);
  if (limited) {
    ShowBound(options->minSize, minEdit, minUnit, kMinUnitId);
    ShowBound(options->maxSize, maxEdit, maxUnit, kMaxUnitId);
  }
  ChooseLimit(limited);
  return true;
}

void FilterFileSizeDlg::ShowBound(int64_t bytes, EditCtrl& edit, SizeUnit& unit, int32_t boxId) {
  // No bound leaves the field empty with its box's default unit.
  if (bytes <= 0) return;
  SizeField field = SplitByteCount(bytes);
  edit.SetText(std::to_string(field.number));
  SetUnit(unit, field.unit, boxId);
}

void FilterFileSizeDlg::SetUnit(SizeUnit& unit, SizeUnit value, int32_t boxId) {
  // The unit that Apply multiplies by and the translated caption on the box are always set
  // together here.
  unit = value;
  if (UiCtrl::UiItem* box = GetClientItem(boxId)) {
    box->SetShownCaption(SkinResources::Instance().TranslateCaption(UnitKey(value)));
  }
  InvalidateRect(ClientWindow(), Erase::No);
}

bool FilterFileSizeDlg::IsLimitChosen() const {
  auto* limit = dynamic_cast<UiCtrl::CheckableItem*>(GetClientItem(kSizeLimitId));
  return limit && limit->GetCheck();
}

void FilterFileSizeDlg::ChooseLimit(bool limit) {
  if (auto* any = dynamic_cast<UiCtrl::CheckableItem*>(GetClientItem(kAnySizeId))) {
    any->SetCheck(!limit);
  }
  if (auto* range = dynamic_cast<UiCtrl::CheckableItem*>(GetClientItem(kSizeLimitId))) {
    range->SetCheck(limit);
  }
  InvalidateRect(ClientWindow(), Erase::No);
}

void FilterFileSizeDlg::OpenUnitList(UiCtrl::FilterKBMBWnd& list, int32_t boxId, SizeUnit current) {
  UiCtrl::UiItem* box = GetClientItem(boxId);
  if (!box) return;
  // Bytes have no entry: the list then shows no mark.
  list.SetChoice(current == SizeUnit::B
                     ? 0
                     : UiCtrl::FilterKBMBWnd::kKB + static_cast<int32_t>(current) -
                           static_cast<int32_t>(SizeUnit::KB));
  Rect rect = box->GetRect();
  list.ShowAt(
      ClientToScreen(ClientWindow(), {rect.left + kListOffset.x, rect.bottom + kListOffset.y}));
}

void FilterFileSizeDlg::OnUnitChosen(LParam choice) {
  // The list posts its base id plus the entry number, and a value up to kMaxUnitListBase is taken
  // as coming from the lower bound's list. An entry outside kKB..kTB falls back to KB.
  bool lower = choice <= kMaxUnitListBase;
  int32_t entry = static_cast<int32_t>(choice - (lower ? kMinUnitListBase : kMaxUnitListBase));
  SizeUnit unit = SizeUnit::KB;
  if (entry >= UiCtrl::FilterKBMBWnd::kKB && entry <= UiCtrl::FilterKBMBWnd::kTB) {
    unit = static_cast<SizeUnit>(static_cast<int32_t>(SizeUnit::KB) + entry -
                                 UiCtrl::FilterKBMBWnd::kKB);
  }
  if (lower) {
    SetUnit(minUnit, unit, kMinUnitId);
  } else {
    SetUnit(maxUnit, unit, kMaxUnitId);
  }
}

void FilterFileSizeDlg::Apply() {
  if (!options) return;
  // Any size clears both bounds, whatever the fields hold.
  if (!IsLimitChosen()) {
    options->minSize = 0;
    options->maxSize = 0;
    return;
  }
  // Example: 5 in the field with MB gives 5 * 1048576 = 5242880 bytes; an empty field gives 0, no
  // bound.
  int64_t lower = ReadField(minEdit) * UnitFactor(minUnit);
  int64_t upper = ReadField(maxEdit) * UnitFactor(maxUnit);
  // Bounds typed the wrong way round are put right; a lone bound stays what it was typed as
  // ("at least 5 MB").
  if (lower > 0 && upper > 0 && lower > upper) std::swap(lower, upper);
  options->minSize = lower;
  options->maxSize = upper;
}

LResult FilterFileSizeDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_COMMAND) {
    // The drop-downs send kDropChoice as the whole first parameter, so it is tested before the low
    // word is read as a control id.
    if (wParam == UiCtrl::kDropChoice) {
      OnUnitChosen(lParam);
      return 0;
    }
    int32_t id = LoWord(wParam);
    switch (id) {
      case kAnySizeId:
      case kSizeLimitId:
        ChooseLimit(id == kSizeLimitId);
        return 0;
      case kApplyId:
        Apply();
        // The bounds are written, then the dialog ends with IDOK; Apply itself returns nothing to
        // check.
        EndDialog(IDOK);
        return 0;
      case kMinUnitId:
        OpenUnitList(minUnitList, kMinUnitId, minUnit);
        return 0;
      case kMaxUnitId:
        OpenUnitList(maxUnitList, kMaxUnitId, maxUnit);
        return 0;
      case kMinEditId:
      case kMaxEditId:
        // A value typed means a range, whichever choice was marked.
        if (HiWord(wParam) == EN_CHANGE &&
            !(id == kMinEditId ? minEdit : maxEdit).GetText().empty()) {
          ChooseLimit(true);
        }
        return 0;
      default:
        break;
    }
  }
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

void FilterFileSizeDlg::DrawClient(DeviceContext& dc, const Rect& client) {
  // Only the body is filled here.
  dc.FillRect(client, kBodyFill);
}
