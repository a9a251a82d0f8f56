/*
 * Sets up and removes a copy of the program folder for tests, and reads and writes the texts of
 * its language file. The constructor copies the skin files, points the program-directory override
 * at the copy and reloads the skin service. The destructor resets the service before clearing the
 * override.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/program_directory.h"
#include "platform/profile/profile.h"
#include "uikit/skin_resources.h"

namespace fs = std::filesystem;

ProgramCopy::ProgramCopy(int32_t languageIndex, std::string_view languageFile)
    : languageFile(languageFile) {
  fs::path bin = ZZ_BIN_DIR;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(bin, error)) {
    std::string name = entry.path().filename().string();
    // Only Resource.xml, the .dat files and the Res folder are taken; the recursive option copies
    // Res with everything inside it.
    bool wanted = name == "Resource.xml" || entry.path().extension() == ".dat" || name == "Res";
    if (wanted) {
      fs::copy(entry.path(), fs::path(tree.Root()) / name, fs::copy_options::recursive, error);
      EXPECT_FALSE(error) << name << ": " << error.message();
    }
  }
  platform::SetProgramDirectoryOverride(tree.Root());
  SkinResources::Instance().Reset();
  EXPECT_GT(SkinResources::Instance().SetLanguage(languageIndex, languageFile), 0);
  // An empty caption means the language file was not found or not read.
  EXPECT_FALSE(T("caption").empty()) << "no language file in " << ZZ_BIN_DIR;
}

ProgramCopy::~ProgramCopy() {
  SkinResources::Instance().Reset();
  platform::SetProgramDirectoryOverride("");
}

void ProgramCopy::SetText(std::string_view key, std::string_view value) const {
  // Writes into the copy's language file, never into the one in ZZ_BIN_DIR.
  EXPECT_TRUE(platform::WriteProfileString(tree.Path(languageFile), "string", key, value));
}

std::string ProgramCopy::T(std::string_view key) {
  return SkinResources::Instance().TranslateCaption(key);
}
