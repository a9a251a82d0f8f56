#include "engine/file_keys.h"

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lower;
}

std::string ExtensionKey(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "null";
  return LowerAscii(name.substr(dot + 1));
}

std::string FilterKey(std::string_view name) {
  size_t dot = name.rfind('.');
  std::string key =
      dot == std::string_view::npos ? std::string(name) : LowerAscii(name.substr(dot + 1));
  if (!key.empty()) key.push_back(';');
  return key;
}
