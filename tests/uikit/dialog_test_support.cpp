#include "dialog_test_support.h"

#include <filesystem>

#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

namespace fs = std::filesystem;

std::string DialogTestFolder::DefaultSource() {
  return std::string(ZZ_TEST_FIXTURES) + "/dialogs/program";
}

DialogTestFolder::DialogTestFolder(const std::string& source) {
  fs::copy(source, tree.Root(), fs::copy_options::recursive);
  platform::SetProgramDirectoryOverride(tree.Root());
  platform::SetUserConfigDirectoryOverride(user.Root());
  SkinResources::Instance().Reset();
  SkinResources::Instance().SetLanguage(0, "English.dat");
}

DialogTestFolder::~DialogTestFolder() {
  SkinResources::Instance().Reset();
  platform::SetProgramDirectoryOverride("");
  platform::SetUserConfigDirectoryOverride("");
}

void DialogTestFolder::WriteSkin(std::string_view content) const {
  tree.Write("Resource.xml", content);
  SkinResources::Instance().Reset();
  SkinResources::Instance().SetLanguage(0, "English.dat");
}

intptr_t RunScripted(ui::Dialog& dialog, const std::function<intptr_t()>& doModal,
                     const std::function<void()>& script) {
  ui::testing::RecordingWindow runner;
  if (!runner.CreateAt({}, {0, 0, 10, 10}, 0)) return kLeftRunning;
  runner.hook = [&](uint32_t message, ui::WParam, ui::LParam) -> std::optional<ui::LResult> {
    if (message == ui::WM_USER) {
      ui::PumpUntilIdle();
      script();
      ui::PumpUntilIdle();
      // Handled in the loop's next round, which a dialog the script ended never runs.
      ui::PostMessage(runner.Handle(), ui::WM_USER + 1);
      return 0;
    }
    if (message == ui::WM_USER + 1) {
      if (dialog.IsRunning()) dialog.EndDialog(kLeftRunning);
      return 0;
    }
    return std::nullopt;
  };
  ui::PostMessage(runner.Handle(), ui::WM_USER);
  return doModal();
}

ui::Point Middle(const ui::Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickClientItem(HomeBaseDialog& dialog, int32_t id) {
  UiCtrl::UiItem* item = dialog.GetClientItem(id);
  ASSERT_NE(item, nullptr) << "client item " << id;
  ui::inject::Click(dialog.ClientWindow(), Middle(item->GetRect()));
  ui::PumpUntilIdle();
}

void ClickCaptionButton(HomeBaseDialog& dialog, int32_t id) {
  HomeBaseDialog::CaptionItem* item = dialog.GetCaptionItem(id);
  ASSERT_NE(item, nullptr) << "caption button " << id;
  ui::inject::Click(dialog.Handle(), Middle(item->GetRect()));
  ui::PumpUntilIdle();
}
