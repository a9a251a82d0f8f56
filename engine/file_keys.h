#pragma once

#include <string>
#include <string_view>

// The two keys a scan forms from a file name. They differ on purpose, for names without a
// usable dot.

// The walk's extension key, under which the index files the record: the text after the last
// '.', lower-cased, when that dot is not the name's first character ("Photo.JPG" -> "jpg",
// "archive." -> ""); otherwise "null" ("README", ".profile").
std::string ExtensionKey(std::string_view name);

// The file-type filter's key, looked up in the extension lists: the text after the last '.',
// lower-cased, or the whole name unchanged when it has no '.'; then ';' unless it is empty
// ("Photo.JPG" -> "jpg;", "README" -> "README;", "archive." -> "").
std::string FilterKey(std::string_view name);

// ASCII lower case; other bytes unchanged.
std::string LowerAscii(std::string_view text);
