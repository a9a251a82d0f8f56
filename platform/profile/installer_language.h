#pragma once

#include <optional>
#include <string>
#include <string_view>

// The language the installer chose, read once on the first start of the program. A package
// installer leaves it in /etc/zudiroroz/install.ini:
//
//   [install]
//   language=Japanese
//
// Without that value the user's locale speaks for the installer. The value is returned as it
// stands; the caller matches it against its table of languages.

namespace platform {

inline constexpr std::string_view kInstallIniPath = "/etc/zudiroroz/install.ini";

struct LocaleVariables {
  std::string lcAll;
  std::string lcMessages;
  std::string lang;
};

// The installer's value on this machine: kInstallIniPath, then the environment's locale.
std::optional<std::string> ReadInstallerLanguage();

// The same from a given file and locale variables. A non-empty "language" in section "install"
// of `installIniPath` wins; otherwise the first set of LC_ALL, LC_MESSAGES and LANG is mapped.
std::optional<std::string> ReadInstallerLanguage(const std::string& installIniPath,
                                                 const LocaleVariables& locale);

// A locale name ("de_DE.UTF-8", "pt_BR", "ja_JP.eucJP@x") as the installer would name its
// language: de "Deutsch", ja "Japanese", en "English", fr "French", es "Spanish",
// pt_BR "BrazilianPortuguese". Nothing for any other locale ("C", "POSIX", "pt_PT", "it_IT").
std::optional<std::string> LanguageFromLocale(std::string_view locale);

}  // namespace platform
