/*
 * Builds a throwaway program folder for one test. The constructor copies the core fixture program
 * tree into a temporary folder, can put a chosen skin in place of Resource.xml, points the program
 * and user-config folder overrides at the temporary folders, and resets the skin service so it
 * reloads from them. The destructor resets the service and clears both overrides.
 */
#include "skin_test_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "uikit/skin_resources.h"

namespace fs = std::filesystem;

std::string CoreFixture(std::string_view relative) {
  return std::string(ZZ_TEST_FIXTURES) + "/core/" + std::string(relative);
}

// The skin is copied before the overrides and the reset, so the service's next load already sees
// it.
SkinTestFolder::SkinTestFolder(std::string_view skin) {
  fs::copy(CoreFixture("program"), tree.Root(), fs::copy_options::recursive);
  if (!skin.empty()) UseSkin(skin);
  platform::SetProgramDirectoryOverride(tree.Root());
  platform::SetUserConfigDirectoryOverride(user.Root());
  SkinResources::Instance().Reset();
}

SkinTestFolder::~SkinTestFolder() {
  SkinResources::Instance().Reset();
  platform::SetProgramDirectoryOverride("");
  platform::SetUserConfigDirectoryOverride("");
}

// If the file cannot be opened, nothing is streamed and the result is an empty string.
std::string SkinTestFolder::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Failures, such as a missing file, go into the ignored error code instead of throwing.
void SkinTestFolder::Remove(std::string_view relative) const {
  std::error_code ignored;
  fs::remove(Path(relative), ignored);
}

// Overwriting replaces the fixture copies of these files with the build's own.
void SkinTestFolder::UseProgramAssets() const {
  std::string program = ZZ_BIN_DIR;
  fs::copy(program + "/Res", Path("Res"),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const char* file : {"English.dat", "Japanese.dat", "Deutsch.dat", "French.dat",
                           "Spanish.dat", "Portuguesa(Br).dat"}) {
    fs::copy_file(program + "/" + file, Path(file), fs::copy_options::overwrite_existing);
  }
}

void SkinTestFolder::UseSkin(std::string_view skin) const {
  fs::copy_file(CoreFixture("skins/" + std::string(skin)), Path("Resource.xml"),
                fs::copy_options::overwrite_existing);
}
