// Readers for the shipped asset files, shared by the asset tests: the language files (section
// "string", UTF-8 with a BOM) and the skin file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zztest {

// The six language files in the order of the language table (index 0 to 5).
inline const std::vector<std::string> kLanguageFiles = {"English.dat", "Japanese.dat",
                                                        "Deutsch.dat", "French.dat",
                                                        "Spanish.dat", "Portuguesa(Br).dat"};

std::string AssetsDir();
std::optional<std::string> ReadFile(const std::string& path);

struct LanguageFile {
  bool hasBom = false;
  bool validUtf8 = false;
  bool hasStringSection = false;
  std::vector<std::string> duplicateKeys;
  std::map<std::string, std::string> values;  // keys as written, section "string" only

  // The value of `key`, compared without regard to case as the profile reader does.
  std::optional<std::string> Find(const std::string& key) const;
};

std::optional<LanguageFile> LoadLanguageFile(const std::string& path);

// Width and height from a PNG header, or nothing when the file is not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path);

}  // namespace zztest
