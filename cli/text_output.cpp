/*
 * Formats text for the terminal. PrintablePath escapes path bytes, trying ShortEscape first and
 * then hex escapes for control bytes; GroupedNumber inserts thousands separators.
 */
#include "cli/text_output.h"

#include <cstdio>

const char* ShortEscape(unsigned char byte) {
  switch (byte) {
    case '\\':
      return "\\\\";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    default:
      return nullptr;
  }
}

std::string PrintablePath(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto hex = [&](unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (const char* escape = ShortEscape(c)) {
      out += escape;
    } else if (c < 0x20 || c == 0x7F) {
      hex(c);
    } else if (c == 0xC2 && i + 1 < bytes.size() &&
               static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(bytes[i + 1]) <= 0x9F) {
      // A C1 control character: some terminals act on it as on ESC [.
      hex(c);
      hex(static_cast<unsigned char>(bytes[++i]));
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::string GroupedNumber(int64_t number) {
  uint64_t magnitude =
      number < 0 ? uint64_t{0} - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the count of digits still to come is a multiple of three. For "1204",
    // that is before index 1, giving "1,204".
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return number < 0 ? "-" + out : out;
}
