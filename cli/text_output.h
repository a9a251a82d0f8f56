#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the text output writes what it did not make itself.

// `bytes` (a path or a file name) safe to print on a terminal, and readable back without
// doubt: a backslash becomes "\\", tab, newline and carriage return "\t", "\n", "\r", every other
// control character (bytes 0x00 to 0x1F and 0x7F, and U+0080 to U+009F written in UTF-8) "\xHH"
// for each of its bytes. Every other byte is written as it is, invalid UTF-8 included.
std::string PrintablePath(std::string_view bytes);

// The two-character escape both outputs use for a backslash, tab, line break and carriage
// return ("\\", "\t", "\n", "\r"); null for any other byte.
const char* ShortEscape(unsigned char byte);

// `number` with a comma between groups of three digits: 1204 -> "1,204".
std::string GroupedNumber(int64_t number);
