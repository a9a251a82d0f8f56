/*
 * Turns the platform's result of opening a found file into a translated message for the user,
 * empty when the file opened.
 */
#include "results/open_file_message.h"

#include "uikit/skin_resources.h"

std::string OpenFileMessage(platform::OpenFileResult result) {
  SkinResources& skin = SkinResources::Instance();
  switch (result) {
    case platform::OpenFileResult::Opened:
      return {};
    // The three results for files that would run as programs share the refusal wording.
    case platform::OpenFileResult::Executable:
    case platform::OpenFileResult::Program:
    case platform::OpenFileResult::DesktopEntry:
      return skin.TranslateCaption("OpenRefused");
    case platform::OpenFileResult::Missing:
      return skin.TranslateCaption("OpenMissing");
    case platform::OpenFileResult::NoApplication:
    case platform::OpenFileResult::Failed:
      return skin.TranslateCaption("OpenFailed");
  }
  // Reached only for a value outside the listed cases; it falls back to the general failure
  // wording.
  return skin.TranslateCaption("OpenFailed");
}
