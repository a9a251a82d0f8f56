/*
 * Keeps the language choice in section "register" of "Config.dat" and the user's own texts in
 * section "string" of "English.dat", opening the profile afresh on each call. ChooseLanguageFile
 * imports the installer's language once through SaveLanguageChoice, then reads back the file name
 * that start-up loads.
 */
#include "uikit/language_config.h"

#include "platform/process/usage_report.h"
#include "platform/profile/installer_language.h"

namespace {

constexpr std::string_view kRegister = "register";
constexpr std::string_view kStrings = "string";

}  // namespace

platform::LayeredProfile ConfigFile() {
  return platform::LayeredProfile("Config.dat");
}

std::string ChooseLanguageFile(
    const std::function<std::optional<std::string>()>& readInstallerValue) {
  platform::LayeredProfile config = ConfigFile();
  if (config.ReadInt(kRegister, "ReadReg", 0) == 0) {
    // Marked first, so that the import happens at most once even when it finds nothing.
    config.WriteString(kRegister, "ReadReg", "1");
    if (std::optional<std::string> value =
            readInstallerValue ? readInstallerValue() : std::nullopt) {
      platform::UsageReportText(0x2008, *value);
      // The installer's order of comparison.
      for (int32_t index : {2, 1, 0, 3, 4, 5}) {
        if (*value == LanguageTable[index].installerValue) {
          SaveLanguageChoice(index, LanguageTable[index].fileName);
          break;
        }
      }
    }
  }
  // This read comes after the possible save, so the first start already returns the imported file.
  return config.ReadString(kRegister, "LanguageName", "English.dat");
}

std::string ChooseLanguageFile() {
  return ChooseLanguageFile([] { return platform::ReadInstallerLanguage(); });
}

int32_t ReadLanguageIndex() {
  return ConfigFile().ReadInt(kRegister, "Language", 0);
}

int32_t SaveLanguageChoice(int32_t index, std::string_view fileName) {
  // An index out of range, such as 6 or -1, writes nothing.
  if (index < 0 || index >= static_cast<int32_t>(LanguageTable.size())) return -1;
  platform::LayeredProfile config = ConfigFile();
  // The name is written as given and is not compared with the table's entry for `index`.
  config.WriteString(kRegister, "LanguageName", fileName);
  config.WriteString(kRegister, "Language", std::to_string(index));
  return 0;
}

bool CanSwitchLanguage() {
  return ConfigFile().ReadInt(kRegister, "CanSwitchLanguage", 0) != 0;
}

platform::LayeredProfile UserTextFile() {
  return platform::LayeredProfile("English.dat");
}

std::string ReadUserText(std::string_view key) {
  return UserTextFile().ReadString(kStrings, key);
}

bool WriteUserText(std::string_view key, std::string_view value) {
  return UserTextFile().WriteString(kStrings, key, value);
}
