#include "engine/dialogs/extension_list.h"

#include "engine/file_keys.h"

namespace {

bool IsSeparator(char c) {
  return c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

}  // namespace

std::string NormalizeExtensionList(std::string_view typed) {
  std::string list;
  size_t position = 0;
  while (position < typed.size()) {
    while (position < typed.size() && IsSeparator(typed[position])) ++position;
    size_t end = position;
    while (end < typed.size() && !IsSeparator(typed[end])) ++end;
    std::string_view entry = typed.substr(position, end - position);
    position = end;
    // A file's extension is what follows its last dot, so that is all an entry can match:
    // "*.JPG" and "jpg" are .jpg, "tar.gz" is .gz.
    size_t dot = entry.rfind('.');
    std::string_view extension = dot == std::string_view::npos ? entry : entry.substr(dot + 1);
    size_t start = extension.find_first_not_of('*');
    if (start == std::string_view::npos) continue;
    list += '.';
    list += LowerAscii(extension.substr(start));
    list += ';';
  }
  return list;
}
