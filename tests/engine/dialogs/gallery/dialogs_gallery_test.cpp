// The filter drop-downs and dialogs as the user sees them, filled from real options, in English
// and Japanese.

#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "engine/dialogs/edit_file_type_item_dlg.h"
#include "engine/dialogs/filter_file_size_dlg.h"
#include "engine/dialogs/filter_file_type_dlg.h"
#include "engine/dialogs/filter_file_type_wnd.h"
#include "engine/dialogs/filter_kbmb_wnd.h"
#include "gallery_folder.h"
#include "platform/ui/input_injection.h"

namespace {

using namespace ui;

class DialogsGallery : public GalleryTest {
 protected:
  // Runs `dialog` and saves it as `name` once it has drawn; `script` may set it up first.
  void SaveDialog(HomeBaseDialog& dialog, const std::string& name,
                  const std::function<void()>& script = {}) {
    RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          if (script) script();
          Save(dialog.Handle(), name);
          dialog.EndDialog(0);
        });
  }
};

TEST_P(DialogsGallery, DropDowns) {
  ui::testing::RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {0, 0, 300, 300}));
  UiCtrl::FilterKBMBWnd units(1000);
  UiCtrl::FilterFileTypeWnd views;
  const struct {
    UiCtrl::FilterDropWnd* window;
    const char* name;
    int32_t checked;
    int32_t hovered;
  } cases[] = {{&units, "SetKBMBWnd", 101, 102}, {&views, "SetFilterFileTypeWnd", 100, 103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.window->Create(owner.Handle(), {}));
    c.window->SetChoice(c.checked);
    c.window->ShowAt({20, 20});
    ASSERT_NE(c.window->GetItem(c.hovered), nullptr);
    inject::MouseMove(c.window->Handle(), Middle(c.window->GetItem(c.hovered)->GetRect()));
    Save(c.window->Handle(), c.name);
    c.window->Hide();
  }
}

TEST_P(DialogsGallery, SizeDialog) {
  // 10 MB to 2 GB, as a user set them before.
  ScanOptions options;
  options.minSize = 10 << 20;
  options.maxSize = int64_t{2} << 30;
  FilterFileSizeDlg dialog(&options);
  SaveDialog(dialog, "FileSizeFilterWnd");

  ScanOptions fresh;
  FilterFileSizeDlg empty(&fresh);
  SaveDialog(empty, "FileSizeFilterWnd_any");
}

TEST_P(DialogsGallery, TypeDialogAndListEditor) {
  // Photos and documents chosen, the documents row selected and the pointer on videos.
  ScanOptions options;
  options.allTypesSelected = false;
  options.typeLists[kPhotoSlot] = ".jpg;";
  options.typeLists[kOfficeDocSlot] = ".pdf;";
  FilterFileTypeDlg dialog(&options);
  SaveDialog(dialog, "FileTypeFilterWnd", [&] {
    Rect row = dialog.Box(101)->GetRect();
    inject::Click(dialog.ClientWindow(), {row.left + 200, row.top + 10});
    PumpUntilIdle();
    inject::MouseMove(dialog.ClientWindow(), {row.left + 200, row.top + 50});
  });

  EditFileTypeItemDlg editor("Photo");
  SaveDialog(editor, "EditFileTypeItemDlg");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogsGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
