/*
 * Steps through UTF-8 text so that malformed bytes survive editing. SequenceLength accepts a lead
 * byte only when all its continuation bytes follow, and every function treats a rejected byte as a
 * one-byte character. Because Decode, Next, Previous and CountCharacters all rely on
 * SequenceLength, they agree on where characters start; Append encodes the values Decode returns.
 */
#include "platform/ui/utf8.h"

namespace ui::utf8 {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Length of a well-formed sequence at `index`, or 0 for a stray byte.
size_t SequenceLength(std::string_view text, size_t index) {
  auto lead = static_cast<unsigned char>(text[index]);
  // The lead's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
  // is 4; continuation bytes and 0xF8 to 0xFF give 0.
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (length == 0 || index + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[index + k]))) return 0;
  }
  // Overlong two-byte forms are stray bytes too.
  if (length == 2 && lead < 0xC2) return 0;
  return length;
}

}  // namespace

char32_t Decode(std::string_view text, size_t& index) {
  if (index >= text.size()) return 0;
  size_t length = SequenceLength(text, index);
  if (length == 0) {
    ++index;
    return U'\uFFFD';
  }
  auto lead = static_cast<unsigned char>(text[index]);
  // The lead keeps 7 - length payload bits. For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 =
  // U+00E9.
  char32_t c = length == 1 ? lead : (lead & (0x7F >> length));
  for (size_t k = 1; k < length; ++k)
    c = (c << 6) | (static_cast<unsigned char>(text[index + k]) & 0x3F);
  index += length;
  return c;
}

size_t Next(std::string_view text, size_t index) {
  if (index >= text.size()) return text.size();
  size_t length = SequenceLength(text, index);
  return index + (length == 0 ? 1 : length);
}

size_t Previous(std::string_view text, size_t index) {
  if (index == 0) return 0;
  // Walk back over continuation bytes, then accept the lead only if it spans up to `index`.
  size_t start = index - 1;
  // Looks back at most four bytes. After E2 82 AC at index 3, start falls to 0, SequenceLength(0)
  // is 3 and 0 + 3 == 3, so 0 is returned; otherwise the stray byte before `index` stands alone.
  size_t limit = index >= 4 ? index - 4 : 0;
  while (start > limit && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  if (start + SequenceLength(text, start) == index) return start;
  return index - 1;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i = Next(text, i)) ++count;
  return count;
}

void Append(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes 0xE2, 0x82, 0xAC.
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace ui::utf8
