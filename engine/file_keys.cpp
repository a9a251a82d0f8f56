/*
 * Forms extension keys from file names. ExtensionKey allocates a lower-cased copy for the index,
 * while ListHoldsExtension walks a ';' list in place using the trimming and case-folding helpers.
 */
#include "engine/file_keys.h"

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Only A to Z change; bytes of UTF-8 sequences stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lower;
}

std::string ExtensionKey(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "null";
  // "a.tar.GZ" gives "gz", while "archive." gives an empty key.
  return LowerAscii(name.substr(dot + 1));
}

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + ('a' - 'A'));
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + ('a' - 'A'));
    if (x != y) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ListHoldsExtension(std::string_view list, std::string_view name) {
  size_t dot = name.rfind('.');
  // Rejecting a trailing dot keeps the extension non-empty, so the empty entries from ";;" or a
  // final ';' never match.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  std::string_view extension = name.substr(dot + 1);
  // Runs on every file a type list applies to: no allocation.
  size_t begin = 0;
  while (begin < list.size()) {
    size_t end = list.find(';', begin);
    if (end == std::string_view::npos) end = list.size();
    std::string_view entry = TrimBlanks(list.substr(begin, end - begin));
    // " .JPG ;png" matches "photo.jpg": each entry is trimmed, loses one leading dot, and is
    // compared ignoring case.
    if (!entry.empty() && entry.front() == '.') entry.remove_prefix(1);
    if (EqualIgnoringAsciiCase(entry, extension)) return true;
    begin = end + 1;
  }
  return false;
}
