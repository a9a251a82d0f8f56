#pragma once

#include <string>
#include <string_view>

// `bytes` as a JSON string literal, quotes included. Valid UTF-8 is written as it is (only '"',
// '\' and control characters are escaped); each byte that is not part of valid UTF-8 is
// written as the lone surrogate \udcXX, XX being the byte. That is Python's "surrogateescape"
// convention: os.fsencode(json.loads(text)) gives the original bytes back, and the output
// stays valid JSON for common parsers.
std::string JsonString(std::string_view bytes);
