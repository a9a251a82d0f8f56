#include "uikit/language_config.h"

#include "platform/fs/program_directory.h"
#include "platform/profile/installer_language.h"
#include "platform/profile/profile.h"

namespace {

constexpr std::string_view kRegister = "register";
constexpr std::string_view kStrings = "string";

}  // namespace

std::string ConfigFilePath() {
  return platform::ProgramDirectory() + "Config.dat";
}

std::string ChooseLanguageFile(
    const std::function<std::optional<std::string>()>& readInstallerValue) {
  std::string config = ConfigFilePath();
  if (platform::ReadProfileInt(config, kRegister, "ReadReg", 0) == 0) {
    // Marked first, so that the import happens at most once even when it finds nothing.
    platform::WriteProfileString(config, kRegister, "ReadReg", "1");
    if (std::optional<std::string> value =
            readInstallerValue ? readInstallerValue() : std::nullopt) {
      // The installer's order of comparison.
      for (int32_t index : {2, 1, 0, 3, 4, 5}) {
        if (*value == LanguageTable[index].installerValue) {
          SaveLanguageChoice(index, LanguageTable[index].fileName);
          break;
        }
      }
    }
  }
  return platform::ReadProfileString(config, kRegister, "LanguageName", "English.dat");
}

std::string ChooseLanguageFile() {
  return ChooseLanguageFile([] { return platform::ReadInstallerLanguage(); });
}

int32_t ReadLanguageIndex() {
  return platform::ReadProfileInt(ConfigFilePath(), kRegister, "Language", 0);
}

int32_t SaveLanguageChoice(int32_t index, std::string_view fileName) {
  if (index < 0 || index >= static_cast<int32_t>(LanguageTable.size())) return -1;
  std::string config = ConfigFilePath();
  platform::WriteProfileString(config, kRegister, "LanguageName", fileName);
  platform::WriteProfileString(config, kRegister, "Language", std::to_string(index));
  return 0;
}

bool CanSwitchLanguage() {
  return platform::ReadProfileInt(ConfigFilePath(), kRegister, "CanSwitchLanguage", 0) != 0;
}

std::string UserTextFilePath() {
  return platform::ProgramDirectory() + "English.dat";
}

std::string ReadUserText(std::string_view key) {
  return platform::ReadProfileString(UserTextFilePath(), kStrings, key);
}

bool WriteUserText(std::string_view key, std::string_view value) {
  return platform::WriteProfileString(UserTextFilePath(), kStrings, key, value);
}
