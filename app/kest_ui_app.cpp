/*
 * Sets up the language, crash texts and skin, then the window system and the single-instance
 * claim. It runs the main window until it closes and then reports the end; a failed skin or
 * window-system check returns 1 before any window exists.
 */
#include "app/kest_ui_app.h"

#include <cstdint>
#include <cstdio>

#include "app/crash_texts.h"
#include "app/kest_ui_dlg.h"
#include "platform/process/single_instance.h"
#include "platform/process/usage_report.h"
#include "platform/ui/window_system.h"
#include "product_version.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

namespace {

// Usage-report codes of the program's end.
constexpr uint32_t kProgramEndedEvent = 0x2100;
constexpr uint32_t kVersionText = 0x2007;

// The chosen file and index are saved back before the skin loads them.
void LoadLanguage() {
  std::string fileName = ChooseLanguageFile();
  int32_t index = ReadLanguageIndex();
  SaveLanguageChoice(index, fileName);
  SkinResources::Instance().SetLanguage(index, fileName);
}

}  // namespace

int RunKestUIApp(const std::string& startFolder) {
  LoadLanguage();
  // Runs after LoadLanguage, so the out-of-memory texts are in the chosen language.
  InstallCrashTexts();
  if (!ConfirmSkinLoaded()) return 1;

  ui::WindowSystemOptions options;
  options.requireVisibleDisplay = true;
  ui::WindowSystem windowSystem(options);
  if (!windowSystem.IsReady()) {
    std::fprintf(stderr, "zudiroroz: %s\n", windowSystem.Error().c_str());
    return 1;
  }

  // One window per user: a later start says so, brings the first one's window forward, ends.
  platform::SingleInstance instance;
  if (instance.GetRole() == platform::SingleInstance::Role::Second) {
    SkinResources& skin = SkinResources::Instance();
    KestMessageBox::Show({}, skin.TranslateCaption("AlreadyRun"), skin.TranslateCaption("caption"),
                         MB_OK | MB_ICONINFORMATION);
    instance.RequestRaise();
    return 0;
  }

  {
    // Scoped so the window is destroyed before the end is reported, while instance and
    // windowSystem, declared outside this block, still outlive it.
    CKestUIDlg window;
    window.SetStartFolder(startFolder);
    window.SetSingleInstance(&instance);
    window.DoModal();
  }
  platform::UsageReportEvent(kProgramEndedEvent);
  platform::UsageReportText(kVersionText, kProductVersion);
  return 0;
}
