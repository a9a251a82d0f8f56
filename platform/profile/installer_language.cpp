/*
 * Finds the installer's language: a non-empty value in the install file wins, else the first set
 * locale variable is mapped to an installer language name.
 */
#include "platform/profile/installer_language.h"

#include <cstdlib>

#include "platform/profile/profile.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
  // An unset variable becomes empty and so counts as not set.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::optional<std::string> LanguageFromLocale(std::string_view locale) {
  // Codeset and modifier are cut first, then the part before '_' is the language: "pt_BR.UTF-8"
  // gives "pt" with territory "BR", hence "BrazilianPortuguese", while "pt_PT" gives nothing.
  size_t end = locale.find_first_of(".@");
  std::string_view name = locale.substr(0, end);
  size_t underscore = name.find('_');
  std::string_view language = name.substr(0, underscore);
  std::string_view territory =
      underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
  if (language == "de") return "Deutsch";
  if (language == "ja") return "Japanese";
  if (language == "en") return "English";
  if (language == "fr") return "French";
  if (language == "es") return "Spanish";
  if (language == "pt" && territory == "BR") return "BrazilianPortuguese";
  return std::nullopt;
}

std::optional<std::string> ReadInstallerLanguage(const std::string& installIniPath,
                                                 const LocaleVariables& locale) {
  std::string value = ReadProfileString(installIniPath, "install", "language");
  if (!value.empty()) return value;
  // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const std::string* variable : {&locale.lcAll, &locale.lcMessages, &locale.lang}) {
    // Only the first non-empty variable is consulted: LC_ALL="C" with LANG="de_DE" gives nothing,
    // not "Deutsch".
    if (!variable->empty()) return LanguageFromLocale(*variable);
  }
  return std::nullopt;
}

std::optional<std::string> ReadInstallerLanguage() {
  LocaleVariables locale{Environment("LC_ALL"), Environment("LC_MESSAGES"), Environment("LANG")};
  return ReadInstallerLanguage(std::string(kInstallIniPath), locale);
}

}  // namespace platform
