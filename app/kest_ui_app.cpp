#include "app/kest_ui_app.h"

#include <cstdint>
#include <cstdio>

#include "app/kest_ui_dlg.h"
#include "app/usage_events.h"
#include "platform/ui/window_system.h"
#include "product_version.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

namespace {

// Usage-report codes of the program's end.
constexpr uint32_t kProgramEndedEvent = 0x2100;
constexpr uint32_t kVersionText = 0x2007;

void LoadLanguage() {
  std::string fileName = ChooseLanguageFile();
  int32_t index = ReadLanguageIndex();
  SaveLanguageChoice(index, fileName);
  SkinResources::Instance().SetLanguage(index, fileName);
}

}  // namespace

int RunKestUIApp(const std::string& startFolder) {
  LoadLanguage();
  if (!ConfirmSkinLoaded()) return 1;

  ui::WindowSystemOptions options;
  options.requireVisibleDisplay = true;
  ui::WindowSystem windowSystem(options);
  if (!windowSystem.IsReady()) {
    std::fprintf(stderr, "zudiroroz: %s\n", windowSystem.Error().c_str());
    return 1;
  }

  // FIXME: one instance per user: a second start shows "AlreadyRun", brings this one's window
  // forward and ends.
  {
    CKestUIDlg window;
    window.SetStartFolder(startFolder);
    window.DoModal();
  }
  ReportUsageEvent(kProgramEndedEvent);
  ReportUsageText(kVersionText, kProductVersion);
  return 0;
}
