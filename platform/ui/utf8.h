#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 stepping for text fields. Bytes that do not form a character count as one character
// each, so that any byte string (a file name) can be edited without losing bytes.

namespace ui::utf8 {

// The character starting at `index` and the index after it; a stray byte gives U+FFFD.
char32_t Decode(std::string_view text, size_t& index);
// The start of the character after / before the one at `index`.
size_t Next(std::string_view text, size_t index);
size_t Previous(std::string_view text, size_t index);
size_t CountCharacters(std::string_view text);
void Append(std::string& text, char32_t character);

}  // namespace ui::utf8
