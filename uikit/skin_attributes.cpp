/*
 * Reads typed values from tinyxml2 elements: whole numbers through platform::ParseLeadingInt,
 * colours through a local hexadecimal scanner, and text as a copy. Each reader turns a missing
 * attribute into a fallback.
 */
#include "uikit/skin_attributes.h"

#include <tinyxml2.h>

#include <cstdint>

#include "platform/profile/profile.h"

namespace UiCtrl {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint32_t ParseLeadingHex(const char* text) {
  if (!text) return 0;
  while (IsBlank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  // The prefix is skipped only when a hex digit follows, so "0x" alone reads the "0", stops at "x"
  // and gives 0.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && HexDigit(text[2]) >= 0) text += 2;
  uint32_t value = 0;
  // Digits beyond the eighth wrap, as the C library's %x does with an unsigned int.
  for (int digit = HexDigit(*text); digit >= 0; digit = HexDigit(*++text)) {
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  // A minus sign negates modulo 2^32, so "-ff" gives 0xFFFFFF01.
  return negative ? 0u - value : value;
}

}  // namespace

int32_t ReadIntAttribute(const tinyxml2::XMLElement& element, const char* name, int32_t fallback) {
  const char* value = element.Attribute(name);
  // An attribute that is present but empty or not a number reads as ParseLeadingInt gives, not as
  // `fallback`.
  return value ? platform::ParseLeadingInt(value) : fallback;
}

ui::ColorRef ReadHexColorAttribute(const tinyxml2::XMLElement& element, const char* name) {
  return ParseLeadingHex(element.Attribute(name));
}

ui::Rect ReadRectAttributes(const tinyxml2::XMLElement& element) {
  return {ReadIntAttribute(element, "left"), ReadIntAttribute(element, "top"),
          ReadIntAttribute(element, "right"), ReadIntAttribute(element, "bottom")};
}

std::string ReadTextAttribute(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? std::string(value) : std::string();
}

bool HasAttribute(const tinyxml2::XMLElement& element, const char* name) {
  return element.Attribute(name) != nullptr;
}

}  // namespace UiCtrl
