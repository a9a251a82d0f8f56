/*
 * Gives dialog tests a throwaway program folder and drives modal dialogs from a script.
 * DialogTestFolder points the program-folder and user-config overrides at its two temporary trees.
 * It resets the SkinResources singleton on construction, on WriteSkin and on destruction, so one
 * test's skin never reaches the next. RunScripted posts itself a message that runs the script
 * inside the dialog's modal loop, then arms a timer that ends any dialog the script left running.
 * The click helpers hit an item's middle and pump until idle, so the click's effects have happened
 * when they return.
 */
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
  // The copy is made before the overrides point at the tree, so the folder is complete when
  // anything reads it.
  fs::copy(source, tree.Root(), fs::copy_options::recursive);
  platform::SetProgramDirectoryOverride(tree.Root());
  platform::SetUserConfigDirectoryOverride(user.Root());
  // Reset comes before SetLanguage so that the singleton drops what an earlier test loaded and
  // rereads this folder.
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
  // If the helper window cannot be created, the dialog is never run and kLeftRunning is returned.
  if (!runner.CreateAt({}, {0, 0, 10, 10}, 0)) return kLeftRunning;
  // A dialog the script ended leaves its loop long before this fires. A posted message would
  // not do: the round that handles the script may go on with messages posted during it, after
  // the messages that the script's own pumping took out of that round's share.
  constexpr uintptr_t kLeftRunningTimer = 1;
  constexpr uint32_t kLeftRunningMs = 250;
  runner.hook = [&](uint32_t message, ui::WParam wParam, ui::LParam) -> std::optional<ui::LResult> {
    // WM_USER is handled once the modal loop is pumping. Pumping before the script lets the dialog
    // show and paint; pumping after lets the script's input finish.
    if (message == ui::WM_USER) {
      ui::PumpUntilIdle();
      script();
      ui::PumpUntilIdle();
      ui::SetTimer(runner.Handle(), kLeftRunningTimer, kLeftRunningMs);
      return 0;
    }
    if (message == ui::WM_TIMER && wParam == kLeftRunningTimer) {
      ui::KillTimer(runner.Handle(), kLeftRunningTimer);
      // The check keeps a dialog the script already ended from being ended a second time.
      if (dialog.IsRunning()) dialog.EndDialog(kLeftRunning);
      return 0;
    }
    return std::nullopt;
  };
  ui::PostMessage(runner.Handle(), ui::WM_USER);
  return doModal();
}

ui::Point Middle(const ui::Rect& rect) {
  // Halves round toward zero, so {0, 30, 120, 66} gives (60, 48).
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickClientItem(HomeBaseDialog& dialog, int32_t id) {
  UiCtrl::UiItem* item = dialog.GetClientItem(id);
  ASSERT_NE(item, nullptr) << "client item " << id;
  // Client items are clicked in ClientWindow, while caption buttons are clicked in the dialog's
  // own Handle.
  ui::inject::Click(dialog.ClientWindow(), Middle(item->GetRect()));
  ui::PumpUntilIdle();
}

void ClickCaptionButton(HomeBaseDialog& dialog, int32_t id) {
  HomeBaseDialog::CaptionItem* item = dialog.GetCaptionItem(id);
  ASSERT_NE(item, nullptr) << "caption button " << id;
  ui::inject::Click(dialog.Handle(), Middle(item->GetRect()));
  ui::PumpUntilIdle();
}
