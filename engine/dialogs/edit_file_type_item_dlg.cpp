/*
 * Edits one category's extension list. OnInitDialog reads the default list and the user's list
 * from the translated captions "<category>Desc" and "<category>DescUser". It fills the multi-line
 * field and translates, once, every text that DrawClient paints. The Save button makes WindowProc
 * call Save, which normalizes the field and writes it only when it differs from what was shown.
 * WindowProc then ends the dialog, or reports the failure and keeps the dialog open. ExampleLineOf
 * uses no dialog state and runs once, on the default list.
 */
#include "engine/dialogs/edit_file_type_item_dlg.h"

#include "engine/dialogs/extension_list.h"
#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr std::string_view kElement = "EditFileTypeItemDlg";
// ExampleLineOf keeps at most this many entries, and returns a line only when the list holds more
// than this.
constexpr int32_t kExampleEntries = 3;
// Where the skin does not say.
constexpr Rect kDefaultLabel{20, 16, 470, 36};
constexpr Rect kDefaultHint{20, 42, 470, 60};
constexpr Rect kDefaultExample{20, 60, 470, 76};
constexpr Rect kDefaultEdit{20, 80, 470, 240};

}  // namespace

EditFileTypeItemDlg::EditFileTypeItemDlg(std::string_view categoryName, WindowHandle parent)
    : HomeBaseDialog(kPopupTemplate, parent), categoryName(categoryName) {}

EditFileTypeItemDlg::~EditFileTypeItemDlg() = default;

std::string EditFileTypeItemDlg::ExampleLineOf(std::string_view list) {
  std::string line;
  int32_t entries = 0;
  size_t position = 0;
  // Walks the ';'-separated entries; empty ones (from ";;" or a trailing ';') are neither kept nor
  // counted. Example: ".jpg;.png;.gif;.bmp;" counts 4 entries and returns ".jpg;.png;.gif;", while
  // ".jpg;.png;.gif;" counts 3 and returns an empty string.
  while (position < list.size()) {
    size_t end = list.find(';', position);
    if (end == std::string_view::npos) end = list.size();
    if (end > position) {
      if (++entries <= kExampleEntries) {
        line += list.substr(position, end - position);
        line += ';';
      }
    }
    position = end + 1;
  }
  return entries > kExampleEntries ? line : std::string();
}

bool EditFileTypeItemDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(kElement);
  SkinResources& skin = SkinResources::Instance();
  SetWindowText(Handle(), skin.TranslateCaption("TitleEditList"));
  std::string baseKey = categoryName + "Desc";
  std::string userKey = baseKey + "User";
  defaultList = skin.TranslateCaption(baseKey);
  userList = skin.TranslateCaption(userKey);
  // An empty user caption counts as no saved list, so the default shows; shownList is the text
  // Save compares against.
  shownList = userList.empty() ? defaultList : userList;
  // The example always comes from the default list, even when the user's own list is the one
  // shown.
  exampleLine = ExampleLineOf(defaultList);
  labelText = skin.TranslateCaption("FileType") + " " + skin.TranslateCaption(categoryName);
  hintText = skin.TranslateCaption("Morefiletypes");

  edit.Create(ClientWindow(), SkinPartRect(kElement, "Edit", kDefaultEdit),
              WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, kEditId);
  edit.SetFont(skin.GetFont(14, 400, ui::Underline::No));
  edit.SetColors(kFieldText, kFieldFill);
  edit.SetText(shownList);
  SetFocus(edit.Handle());
  return true;
}

bool EditFileTypeItemDlg::Save() {
  std::string list = NormalizeExtensionList(edit.GetText());
  // The comparison is on the normalized form, so typing "JPG" over a shown ".jpg;" writes nothing.
  // An empty result also counts as success, so the dialog still ends with IDOK.
  if (list.empty() || list == shownList) return true;
  return WriteUserText(categoryName + "DescUser", list);
}

LResult EditFileTypeItemDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_COMMAND && LoWord(wParam) == kSaveId) {
    if (Save()) {
      EndDialog(IDOK);
    } else {
      // The typed list stays in the field, so nothing is lost by trying again.
      SkinResources& skin = SkinResources::Instance();
      KestMessageBox::Show(Handle(), skin.TranslateCaption("ListNotSaved"),
                           skin.TranslateCaption("TitleEditList"), MB_OK);
    }
    return 0;
  }
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

// Fills the body, then draws three single-line texts, each cut with an ellipsis, into its skin
// rectangle or its fallback.
void EditFileTypeItemDlg::DrawClient(DeviceContext& dc, const Rect& client) {
  dc.FillRect(client, kBodyFill);
  SkinResources& skin = SkinResources::Instance();
  constexpr uint32_t kLine = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  skin.DrawSkinText(dc, labelText, kLabelColor, 16, 700,
                    SkinPartRect(kElement, "Label", kDefaultLabel), kLine);
  skin.DrawSkinText(dc, hintText, kHintColor, 14, 400, SkinPartRect(kElement, "Hint", kDefaultHint),
                    kLine);
  skin.DrawSkinText(dc, exampleLine, kExampleColor, 14, 400,
                    SkinPartRect(kElement, "Example", kDefaultExample), kLine);
}
