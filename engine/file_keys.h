#pragma once

#include <string>
#include <string_view>

// The two keys a scan forms from a file name. They differ on purpose, for names without a
// usable dot.

// The walk's extension key, under which the index files the record: the text after the last
// '.', lower-cased, when that dot is not the name's first character ("Photo.JPG" -> "jpg",
// "archive." -> ""); otherwise "null" ("README", ".profile").
std::string ExtensionKey(std::string_view name);

// The file-type filter's test: true when the extension of `name` (the text after its last
// '.', when that dot is neither its first nor its last character) equals one entry of `list`
// as a whole, ignoring ASCII case. `list` is an extension list, ".jpg;.png;"; blanks around an
// entry and a missing leading dot are tolerated, since users type their own lists. A name
// without an extension ("README", ".profile", "archive.") is in no list.
bool ListHoldsExtension(std::string_view list, std::string_view name);

// ASCII lower case; other bytes unchanged.
std::string LowerAscii(std::string_view text);
