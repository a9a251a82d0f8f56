#pragma once

#include <string>
#include <string_view>

// An extension list as the user typed it, made into the form the scan and the settings file
// keep: lower case, each entry a dot, the extension and a semicolon (".jpg;.png;"). Entries may
// be separated by semicolons, commas, blanks or line breaks, and written with or without their
// dot (or as "*.jpg"); empty entries are dropped. A file's extension is the text after its last
// dot, so an entry keeps only that part ("tar.gz" is stored as ".gz;"). Empty when no entry is
// left.
std::string NormalizeExtensionList(std::string_view typed);
