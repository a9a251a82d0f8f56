/*
 * Tests how a locale name becomes an installer language, and that a non-empty language entry in
 * install.ini wins over the locale variables.
 */
#include "platform/profile/installer_language.h"

#include <gtest/gtest.h>

#include "tests/engine/temp_tree.h"

namespace {

TEST(InstallerLanguage, LocaleNames) {
  struct Case {
    const char* locale;
    std::optional<std::string> expected;
  };
  // Only pt_BR maps among the Portuguese names, and "dede" gives nothing while "de" gives
  // "Deutsch", so the code must stand alone or end at a separator.
  const Case cases[] = {
      {"de_DE.UTF-8", "Deutsch"},
      {"de", "Deutsch"},
      {"ja_JP.eucJP", "Japanese"},
      {"en_GB.UTF-8@euro", "English"},
      {"fr_CA", "French"},
      {"es_MX.UTF-8", "Spanish"},
      {"pt_BR.UTF-8", "BrazilianPortuguese"},
      {"pt_PT.UTF-8", std::nullopt},
      {"pt", std::nullopt},
      {"it_IT.UTF-8", std::nullopt},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"", std::nullopt},
      {"dede", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(platform::LanguageFromLocale(c.locale), c.expected);
  }
}

TEST(InstallerLanguage, TheInstallFileWinsOverTheLocale) {
  TempTree tree;
  std::string ini = tree.Write("install.ini", "[install]\nlanguage=japanese\n");
  // Only the last of the three variables is set, so the locale comes from that one alone.
  platform::LocaleVariables german{"", "", "de_DE.UTF-8"};
  EXPECT_EQ(platform::ReadInstallerLanguage(ini, german), "japanese") << "returned as written";

  // The same path is rewritten, so ini now names a file whose language entry is empty.
  tree.Write("install.ini", "[install]\nlanguage=\n");
  EXPECT_EQ(platform::ReadInstallerLanguage(ini, german), "Deutsch") << "empty: the locale";
  EXPECT_EQ(platform::ReadInstallerLanguage(tree.Path("none.ini"), german), "Deutsch");

  // LC_ALL overrides LC_MESSAGES, which overrides LANG; an unknown first choice is not passed
  // over for a later one.
  EXPECT_EQ(platform::ReadInstallerLanguage(ini, {"fr_FR", "ja_JP", "de_DE"}), "French");
  EXPECT_EQ(platform::ReadInstallerLanguage(ini, {"", "ja_JP", "de_DE"}), "Japanese");
  // "C" is the first non-empty choice and names no language, so the result is nullopt and not
  // "Japanese".
  EXPECT_EQ(platform::ReadInstallerLanguage(ini, {"C", "ja_JP", "de_DE"}), std::nullopt);
  EXPECT_EQ(platform::ReadInstallerLanguage(ini, {"", "", ""}), std::nullopt);
}

}  // namespace
