/*
 * Reads asset files from disk for the tests. ReadFile loads a file's raw bytes, and both parsers
 * below start from it: LoadLanguageFile turns them into a LanguageFile with a BOM flag, a UTF-8
 * check and the key/value pairs of section "string", while PngSize takes the image width and
 * height. Find searches without case, and the loader uses it to detect duplicate keys.
 */
#include "asset_files.h"

#include <strings.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace zztest {

std::string AssetsDir() {
  return ZZ_ASSETS_DIR;
}

std::optional<std::string> ReadFile(const std::string& path) {
  // Binary mode keeps carriage returns and BOM bytes, so the parsers see the file exactly as
  // stored.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

namespace {

// Checks only byte structure: the lead byte sets how many continuation bytes follow, each of the
// form 10xxxxxx. For example, C3 A9 passes with one extra byte.
bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      // A sequence cut off by the end of the text fails, because i + k reaches the size.
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
        return false;
      }
    }
    i += extra + 1;
  }
  return true;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  // Only spaces and tabs are stripped; an all-blank line gives an empty string.
  return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

}  // namespace

std::optional<std::string> LanguageFile::Find(const std::string& key) const {
  for (const auto& [name, value] : values) {
    if (strcasecmp(name.c_str(), key.c_str()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<LanguageFile> LoadLanguageFile(const std::string& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    return std::nullopt;
  }
  LanguageFile file;
  // A leading UTF-8 BOM is recorded and then removed, so it can neither fail the UTF-8 check nor
  // end up in the first key.
  file.hasBom = text->rfind("\xEF\xBB\xBF", 0) == 0;
  if (file.hasBom) {
    text->erase(0, 3);
  }
  file.validUtf8 = IsValidUtf8(*text);
  std::istringstream lines(*text);
  std::string line;
  bool inString = false;
  // Lines before any section header are skipped because inString starts false. Each header
  // switches the state, and once a [string] header is seen, hasStringSection stays true.
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::string trimmed = Trim(line);
    if (!trimmed.empty() && trimmed[0] == '[') {
      inString = strcasecmp(trimmed.c_str(), "[string]") == 0;
      file.hasStringSection = file.hasStringSection || inString;
      continue;
    }
    size_t equals = trimmed.find('=');
    if (!inString || trimmed.empty() || trimmed[0] == ';' || equals == std::string::npos) {
      continue;
    }
    std::string key = Trim(trimmed.substr(0, equals));
    // Duplicates are detected without regard to case. The first value wins; later ones are only
    // listed.
    if (file.Find(key)) {
      file.duplicateKeys.push_back(key);
      continue;
    }
    // For "  Key = a=b " the key is "Key" and the value is "a=b", since only the first '=' splits.
    file.values[key] = Trim(trimmed.substr(equals + 1));
  }
  return file;
}

std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  std::optional<std::string> bytes = ReadFile(path);
  // The 24-byte minimum covers the 8-byte signature plus the first chunk's length, type, width and
  // height.
  if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    return std::nullopt;
  }
  // Reads a big-endian 32-bit number, the byte order PNG uses; width is at offset 16 and height at
  // offset 20.
  auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
      value = (value << 8) | static_cast<unsigned char>((*bytes)[at + i]);
    }
    return int(value);
  };
  return std::make_pair(word(16), word(20));
}

}  // namespace zztest
