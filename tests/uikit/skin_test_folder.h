#pragma once

#include <string>
#include <string_view>

#include "tests/engine/temp_tree.h"

// A program folder for one test: a copy of fixtures/core/program (Resource.xml, the language
// files, Res/Eng) in a temporary folder that the program-folder override points at, and an
// empty folder of its own for what the program writes for the user, with the skin service reset
// so that it reads these folders afresh. Everything goes when the test ends.
class SkinTestFolder {
 public:
  // `skin`: the file of fixtures/core/skins to use as Resource.xml instead of the program's own
  // (empty keeps it).
  explicit SkinTestFolder(std::string_view skin = {});
  ~SkinTestFolder();
  SkinTestFolder(const SkinTestFolder&) = delete;
  SkinTestFolder& operator=(const SkinTestFolder&) = delete;

  // The folder with a trailing '/'.
  std::string Root() const { return tree.Root() + "/"; }
  std::string Path(std::string_view relative) const { return tree.Path(relative); }
  std::string Write(std::string_view relative, std::string_view content) const {
    return tree.Write(relative, content);
  }
  std::string Read(std::string_view relative) const;
  // A file of the user's settings folder (where "Config.dat" and the user's texts are written).
  std::string UserPath(std::string_view relative) const { return user.Path(relative); }
  std::string WriteUser(std::string_view relative, std::string_view content) const {
    return user.Write(relative, content);
  }
  void Remove(std::string_view relative) const;
  // Copies a file of fixtures/core/skins over Resource.xml.
  void UseSkin(std::string_view skin) const;
  // Copies the program's own images (Res/Eng) and language files from the build's program
  // folder over the fixtures', for tests that look at the real skin.
  void UseProgramAssets() const;

 private:
  TempTree tree;
  TempTree user;
};

// The fixture folder fixtures/core.
std::string CoreFixture(std::string_view relative);
