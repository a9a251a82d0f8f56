#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/engine/scoped_environment.h"
#include "tests/engine/temp_tree.h"

// A program folder for the application's tests: the skin, the language files and the pictures
// that the build puts beside the program (build/bin), copied into a temporary folder that the
// program-folder override points at, with the skin service reset to read it and `languageFile`
// chosen. A test may change a value of the language file. Everything goes when the test ends.
class ProgramCopy {
 public:
  explicit ProgramCopy(int32_t languageIndex = 0, std::string_view languageFile = "English.dat");
  ~ProgramCopy();
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  // Sets `key` of section "string" of the chosen language file.
  void SetText(std::string_view key, std::string_view value) const;
  // The translation of `key`, as the program shows it.
  static std::string T(std::string_view key);

 private:
  TempTree tree;
  std::string languageFile;
};
