/*
 * Checks the language settings kept in Config.dat. ChooseLanguageFile imports the installer's
 * language on the first start, and the ReadReg flag keeps later starts on the stored choice.
 * ReadLanguageIndex, CanSwitchLanguage, SaveLanguageChoice and the user-text helpers are checked
 * as well. Each setting is read from the user's copy first and then from the shipped file, and
 * only the user's copy is written. Register reads a key back from the user's copy, with
 * "(missing)" for a key that is absent.
 */
#include "uikit/language_config.h"

#include <gtest/gtest.h>

#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "platform/profile/profile.h"
#include "skin_test_folder.h"
#include "uikit/skin_resources.h"

namespace {

// What the program wrote: the user's copy of Config.dat.
std::string Register(const SkinTestFolder& folder, const char* key) {
  return platform::ReadProfileString(folder.UserPath("Config.dat"), "register", key, "(missing)");
}

// Wraps a fixed value into the callback that ChooseLanguageFile calls to learn the installer's
// language. nullopt means the installer left none.
std::function<std::optional<std::string>()> Installer(std::optional<std::string> value) {
  return [value] { return value; };
}

TEST(ChooseLanguageFile, FirstStartImportsTheInstallersLanguageOnce) {
  struct Case {
    const char* name;
    std::optional<std::string> installer;
    const char* language;
    const char* languageName;
    const char* chosen;
  };
  // Matching is exact and case-sensitive: "japanese" matches nothing. Unknown or absent values
  // give English.dat and write no Language keys, but ReadReg=1 is written in every case. The
  // indices run Japanese 1, Deutsch 2, BrazilianPortuguese 5 and English 0.
  const Case cases[] = {
      {"Japanese", "Japanese", "1", "Japanese.dat", "Japanese.dat"},
      {"Deutsch", "Deutsch", "2", "Deutsch.dat", "Deutsch.dat"},
      {"BrazilianPortuguese", "BrazilianPortuguese", "5", "Portuguesa(Br).dat",
       "Portuguesa(Br).dat"},
      {"English", "English", "0", "English.dat", "English.dat"},
      {"lower-case japanese matches nothing", "japanese", "(missing)", "(missing)", "English.dat"},
      {"unknown value", "Klingon", "(missing)", "(missing)", "English.dat"},
      {"no installer value", std::nullopt, "(missing)", "(missing)", "English.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, since a ReadReg left by the previous case would stop the import.
    SkinTestFolder folder;
    EXPECT_EQ(ChooseLanguageFile(Installer(c.installer)), c.chosen);
    EXPECT_EQ(Register(folder, "ReadReg"), "1");
    EXPECT_EQ(Register(folder, "Language"), c.language);
    EXPECT_EQ(Register(folder, "LanguageName"), c.languageName);
  }
}

TEST(ChooseLanguageFile, LaterStartsKeepTheUsersChoiceUntilReadRegIsDeleted) {
  SkinTestFolder folder;
  folder.WriteUser("Config.dat", "[register]\nReadReg=1\nLanguage=3\nLanguageName=French.dat\n");
  bool asked = false;
  auto installer = [&]() -> std::optional<std::string> {
    asked = true;
    return "Japanese";
  };
  // With ReadReg=1 the stored name wins and the installer is never asked.
  EXPECT_EQ(ChooseLanguageFile(installer), "French.dat");
  EXPECT_FALSE(asked);

  folder.WriteUser("Config.dat", "[register]\nLanguage=3\nLanguageName=French.dat\n");
  // Without ReadReg the installer is asked again, and its Japanese replaces the stored French,
  // index 3, with index 1.
  EXPECT_EQ(ChooseLanguageFile(installer), "Japanese.dat");
  EXPECT_TRUE(asked);
  EXPECT_EQ(ReadLanguageIndex(), 1);
}

TEST(LanguageSettings, DefaultsWithoutConfigDat) {
  SkinTestFolder folder;
  // Removes the shipped Config.dat, so no file supplies any setting.
  folder.Remove("Config.dat");
  EXPECT_EQ(ReadLanguageIndex(), 0);
  EXPECT_FALSE(CanSwitchLanguage());
  folder.Write("Config.dat", "[register]\nCanSwitchLanguage=1\nLanguage=abc\n");
  EXPECT_TRUE(CanSwitchLanguage());
  // A Language value that is not a number reads as 0.
  EXPECT_EQ(ReadLanguageIndex(), 0) << "not a number";
}

TEST(LanguageSettings, SaveLanguageChoiceWritesOnlyKnownIndices) {
  SkinTestFolder folder;
  folder.WriteUser("Config.dat", "[register]\nCanSwitchLanguage=1\n");
  // 6 and -1 are refused with -1 and write nothing, while 4 writes both keys and leaves the other
  // keys in place.
  EXPECT_EQ(SaveLanguageChoice(6, "Other.dat"), -1);
  EXPECT_EQ(SaveLanguageChoice(-1, "Other.dat"), -1);
  EXPECT_EQ(Register(folder, "Language"), "(missing)");
  EXPECT_EQ(SaveLanguageChoice(4, "Spanish.dat"), 0);
  EXPECT_EQ(Register(folder, "Language"), "4");
  EXPECT_EQ(Register(folder, "LanguageName"), "Spanish.dat");
  EXPECT_EQ(Register(folder, "CanSwitchLanguage"), "1") << "other keys stay";
}

TEST(LanguageSettings, SettingsComeFromTheUsersCopyThenTheShippedFile) {
  SkinTestFolder folder;
  folder.Write("Config.dat", "[register]\nCanSwitchLanguage=1\nLanguage=2\n");
  std::string shipped = folder.Read("Config.dat");
  EXPECT_EQ(ReadLanguageIndex(), 2) << "the shipped default";
  EXPECT_TRUE(CanSwitchLanguage());

  EXPECT_EQ(SaveLanguageChoice(1, "Japanese.dat"), 0);
  EXPECT_EQ(ReadLanguageIndex(), 1) << "the user's choice wins";
  // The user's copy only gained the keys that were saved; the other keys still come from the
  // shipped file.
  EXPECT_TRUE(CanSwitchLanguage()) << "keys the user never set still come from the shipped file";
  EXPECT_EQ(folder.Read("Config.dat"), shipped) << "the shipped file is never written";
  EXPECT_EQ(Register(folder, "CanSwitchLanguage"), "(missing)") << "nothing copied over";

  folder.WriteUser("Config.dat", "[register]\nCanSwitchLanguage=0\n");
  EXPECT_FALSE(CanSwitchLanguage()) << "a key the user's copy has wins, even 0";
}

TEST(LanguageSettings, AUserFolderThatCannotBeWrittenKeepsTheDefaults) {
  // Running as root makes a read-only folder writable; a folder below a plain file cannot be
  // written by anybody.
  SkinTestFolder folder;
  // A plain file named "file" means the path "file/user" can never be created.
  folder.Write("file", "");
  platform::SetUserConfigDirectoryOverride(folder.Path("file/user"));
  EXPECT_EQ(ChooseLanguageFile(Installer("Japanese")), "English.dat");
  EXPECT_EQ(ReadLanguageIndex(), 0);
  // Returns 0 even though the write failed, and the index stays 0.
  EXPECT_EQ(SaveLanguageChoice(1, "Japanese.dat"), 0) << "a failed write is ignored";
  EXPECT_EQ(ReadLanguageIndex(), 0);
  // WriteUserText, unlike SaveLanguageChoice, reports the failed write.
  EXPECT_FALSE(WriteUserText("PhotoDescUser", ".raw;"));
}

TEST(LanguageSettings, UserTextsGoToTheUsersEnglishDat) {
  SkinTestFolder folder;
  std::string shipped = folder.Read("English.dat");
  EXPECT_TRUE(WriteUserText("PhotoDescUser", ".raw;.nef;"));
  EXPECT_EQ(ReadUserText("PhotoDescUser"), ".raw;.nef;");
  EXPECT_EQ(platform::ReadProfileString(folder.UserPath("English.dat"), "string", "PhotoDescUser"),
            ".raw;.nef;");
  EXPECT_EQ(folder.Read("English.dat"), shipped) << "the shipped file is never written";
  // TranslateCaption sees the user's value straight after the write.
  EXPECT_EQ(SkinResources::Instance().TranslateCaption("PhotoDescUser"), ".raw;.nef;");
}

}  // namespace
