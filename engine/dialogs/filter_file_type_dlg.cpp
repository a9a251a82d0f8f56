/*
 * Runs the file-type dialog. Rows 100 to 104 map onto the categories and the options' type-list
 * slots through CategoryOfBox, which also gates Box. OnInitDialog sets each row's check from the
 * options and fills its text through RefreshLists. The edit and reset buttons change the stored
 * lists and refresh the rows. Apply checks the rows and only then copies their lists into the
 * options, after which WindowProc ends the dialog.
 */
#include "engine/dialogs/filter_file_type_dlg.h"

#include "engine/dialogs/edit_file_type_item_dlg.h"
#include "engine/dialogs/extension_list.h"
#include "platform/ui/device_context.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr std::string_view kElement = "FileTypeFilterWnd";
// The categories of the rows in order; row 100 + k is slot k of the options' lists.
constexpr std::array<std::string_view, FilterFileTypeDlg::kBoxCount> kBoxCategories{
    "Photo", "OfficeDoc", "Video", "Music", "Other"};

}  // namespace

// Maps a row id to its slot: 103 gives k = 3 and "Music", while 99 or 105 fall outside 0..4 and
// give an empty view, which callers use as the not-a-row test.
std::string_view FilterFileTypeDlg::CategoryOfBox(int32_t boxId) {
  int32_t k = boxId - kFirstBoxId;
  if (k < 0 || k >= kBoxCount) return {};
  return kBoxCategories[static_cast<size_t>(k)];
}

FilterFileTypeDlg::FilterFileTypeDlg(ScanOptions* options, WindowHandle parent)
    : HomeBaseDialog(kPopupTemplate, parent), options(options) {}

FilterFileTypeDlg::~FilterFileTypeDlg() = default;

UiCtrl::UIFilterTypeItem* FilterFileTypeDlg::Box(int32_t boxId) const {
  if (CategoryOfBox(boxId).empty()) return nullptr;
  // Also null when the item with this id is not a UIFilterTypeItem.
  return dynamic_cast<UiCtrl::UIFilterTypeItem*>(GetClientItem(boxId));
}

bool FilterFileTypeDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(kElement);
  SetWindowText(Handle(), SkinResources::Instance().TranslateCaption("TitleFileTypes"));
  for (int32_t k = 0; k < kBoxCount; ++k) {
    UiCtrl::UIFilterTypeItem* box = Box(kFirstBoxId + k);
    if (!box) continue;
    // With null options every row is checked; otherwise a row is checked when all types are
    // selected or its slot already holds a list.
    bool checked = !options || options->allTypesSelected ||
                   !options->typeLists[static_cast<size_t>(k)].empty();
    box->SetCheck(checked);
  }
  RefreshLists();
  return true;
}

void FilterFileTypeDlg::RefreshLists() {
  SkinResources& skin = SkinResources::Instance();
  for (int32_t boxId = kFirstBoxId; boxId < kFirstBoxId + kBoxCount; ++boxId) {
    UiCtrl::UIFilterTypeItem* box = Box(boxId);
    if (!box) continue;
    std::string key = std::string(CategoryOfBox(boxId)) + "Desc";
    std::string userKey = key + "User";
    // For Photo, the user's list under "PhotoDescUser" wins when it is non-empty; otherwise the
    // default under "PhotoDesc" is shown.
    std::string list = skin.TranslateCaption(userKey);
    if (list.empty()) list = skin.TranslateCaption(key);
    box->SetText(list);
  }
  InvalidateRect(ClientWindow(), Erase::No);
}

void FilterFileTypeDlg::Select(int32_t boxId) {
  selectedBox = boxId;
  // Every row but boxId is cleared, so at most one row shows as selected.
  for (int32_t id = kFirstBoxId; id < kFirstBoxId + kBoxCount; ++id) {
    if (UiCtrl::UIFilterTypeItem* box = Box(id)) box->SetSelected(id == boxId);
  }
  InvalidateRect(ClientWindow(), Erase::No);
}

void FilterFileTypeDlg::EditList(std::string_view category) {
  EditFileTypeItemDlg editor(category, Handle());
  editor.DoModal();
  // The rows are refreshed whatever the editor's result, so a saved list shows at once.
  RefreshLists();
}

void FilterFileTypeDlg::ResetLists() {
  for (std::string_view category : kBoxCategories) {
    // An empty user text makes RefreshLists fall back to each category's default list.
    WriteUserText(std::string(category) + "DescUser", "");
  }
  RefreshLists();
}

bool FilterFileTypeDlg::Apply() {
  int32_t checked = 0;
  for (int32_t boxId = kFirstBoxId; boxId < kFirstBoxId + kBoxCount; ++boxId) {
    if (UiCtrl::UIFilterTypeItem* box = Box(boxId); box && box->GetCheck()) ++checked;
  }
  // Returning false keeps the dialog open, since WindowProc ends it only on true.
  if (checked == 0) {
    // No type at all would scan nothing; the user most likely meant something else.
    SkinResources& skin = SkinResources::Instance();
    KestMessageBox::Show(Handle(), skin.TranslateCaption("ChooseOneType"),
                         skin.TranslateCaption("TitleFileTypes"), MB_OK);
    return false;
  }
  // With no options the checks are still validated, but nothing is written.
  if (!options) return true;
  for (int32_t k = 0; k < kBoxCount; ++k) {
    UiCtrl::UIFilterTypeItem* box = Box(kFirstBoxId + k);
    bool on = box && box->GetCheck();
    // Unchecked rows clear their slot; box is dereferenced only when on is true, and on needs a
    // non-null box.
    options->typeLists[static_cast<size_t>(k)] = on ? NormalizeExtensionList(box->GetText()) : "";
  }
  // When all five rows are checked the flag keeps its previous value; it is never set to true
  // here.
  if (checked < kBoxCount) options->allTypesSelected = false;
  return true;
}

LResult FilterFileTypeDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_COMMAND) {
    int32_t id = LoWord(wParam);
    if (!CategoryOfBox(id).empty()) {
      // A press beside the check box selects the row; a press on it only toggles it.
      if (lParam == 0) Select(id);
      InvalidateRect(ClientWindow(), Erase::No);
      return 0;
    }
    switch (id) {
      case kEditOtherId:
        EditList(CategoryOfBox(kFirstBoxId + kOtherSlot));
        return 0;
      case kEditSelectedId:
        // With no selection (0), the Photo list of row 100 is edited.
        EditList(selectedBox ? CategoryOfBox(selectedBox) : CategoryOfBox(kFirstBoxId));
        return 0;
      case kResetId:
        ResetLists();
        return 0;
      case kApplyId:
        if (Apply()) EndDialog(IDOK);
        return 0;
      default:
        break;
    }
  }
  // Every other message and command, Cancel among them, goes to the base dialog.
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

void FilterFileTypeDlg::DrawClient(DeviceContext& dc, const Rect& client) {
  dc.FillRect(client, kBodyFill);
}
