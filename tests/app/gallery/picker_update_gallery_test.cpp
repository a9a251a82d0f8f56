// Pictures of the folder picker on this machine's volumes and of the update check in each of
// its states, drawn by the real dialogs from the program's own skin, in English and Japanese:
// build/gallery/<language>/SelExportPath_machine.png and CheckUpdate_<state>.png, to be looked
// at after any change to these dialogs, the skin or the texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/check_update.h"
#include "app/sel_export_path_dlg.h"
#include "app_test_support.h"
#include "dialog_test_support.h"
#include "http_test_server.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "program_copy_gallery.h"
#include "ui_test_support.h"

namespace {

using namespace ui;

class AppGallery : public ProgramCopyGallery {};

TEST_P(AppGallery, FolderPickerOnThisMachine) {
  SelExportPathDlg picker({});
  RunScripted(
      picker, [&] { return picker.DoModal(); },
      [&] {
        CShellTreeCtrl& folders = picker.FolderTree();
        TreeItem root = folders.GetRootItem();
        ASSERT_TRUE(root);
        // The file system's root opened and selected, as a user about to pick a folder there.
        if (TreeItem top = folders.FindChild(root, "/")) {
          folders.Expand(top, TVE_EXPAND);
          folders.SelectItem(top);
        }
        PumpFor(500);  // remote volumes answer on their own threads
        Save(picker.Handle(), "SelExportPath_machine");
        picker.EndDialog(IDCANCEL);
      });
}

TEST_P(AppGallery, UpdateCheckInEachState) {
  HttpTestServer server;
  ASSERT_TRUE(server.IsRunning()) << "python3 is needed";
  ProductVersion current = CurrentProductVersion();
  server.Write("newer.ini", "[VERSION]\nProduct Version=" + std::to_string(current.parts[0] + 1) +
                                ".0.0.0\nURL=https://example.org/download\n");
  server.Write("same.ini", "[VERSION]\nProduct Version=" + std::to_string(current.parts[0]) + "." +
                               std::to_string(current.parts[1]) +
                               ".0.0\nURL=https://example.org/download\n");
  const struct {
    const char* name;
    std::string address;
    bool waitForResult;
  } states[] = {
      {"CheckUpdate_checking", server.Address("/slow"), false},
      {"CheckUpdate_newer", server.Address("/files/newer.ini"), true},
      {"CheckUpdate_latest", server.Address("/files/same.ini"), true},
      {"CheckUpdate_failed", server.Address("/files/missing.ini"), true},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.name);
    program->SetText("UpgradeIni", state.address);
    CheckUpdate dialog({});
    RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          if (state.waitForResult) {
            PumpFor(20000, [&] { return dialog.IsResultShown(); });
            EXPECT_TRUE(dialog.IsResultShown());
          } else {
            PumpFor(20000, [&] { return dialog.Frame() >= 3; });
          }
          Save(dialog.Handle(), state.name);
          ClickCaptionButton(dialog, HomeBaseDialog::kCloseId);
        });
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, AppGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
