/*
 * Hands the crash handler the out-of-memory title and text, translated at call time, along with a
 * callback that shows them in a plain warning box.
 */
#include "app/crash_texts.h"

#include <string>

#include "platform/process/crash_handler.h"
#include "platform/ui/message_box.h"
#include "uikit/skin_resources.h"

namespace {

constexpr const char* kProductName = "Zudiroroz";

void ShowOutOfMemoryBox(const char* title, const char* text) {
  ui::ShowPlainMessageBox(title, text, ui::MessageBoxIcon::Warning);
}

}  // namespace

void InstallCrashTexts() {
  platform::CrashHandlerSettings settings;
  std::string name = SkinResources::Instance().TranslateCaption("caption");
  // An empty translated caption falls back to the fixed name above.
  settings.outOfMemoryTitle = name.empty() ? kProductName : name;
  settings.outOfMemoryText = SkinResources::Instance().TranslateCaption("WithoutMem");
  settings.showOutOfMemoryBox = ShowOutOfMemoryBox;
  platform::InstallCrashHandler(settings);
}
