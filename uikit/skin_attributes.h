#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

namespace tinyxml2 {
class XMLElement;
}

// Reading the attributes of a skin element the way the skin file writes them. The file is
// outside input: every reader turns a missing or malformed value into a plain fallback, never
// an error.

namespace UiCtrl {

// A decimal whole number read like atoi: leading blanks, an optional sign, then the digits up
// to the first other character ("12px" is 12, "abc" is 0), clamped to the int32_t range.
// `fallback` only when the attribute is missing.
int32_t ReadIntAttribute(const tinyxml2::XMLElement& element, const char* name,
                         int32_t fallback = 0);

// A colour value 0x00BBGGRR written in hexadecimal, read like "%x": leading blanks, an optional
// "0x", then the hexadecimal digits ("ff" is pure red). 0 when the attribute is missing or has
// no digits.
ui::ColorRef ReadHexColorAttribute(const tinyxml2::XMLElement& element, const char* name);

// The rectangle "left", "top", "right", "bottom", each read as ReadIntAttribute does.
ui::Rect ReadRectAttributes(const tinyxml2::XMLElement& element);

// The attribute's text, empty when it is missing.
std::string ReadTextAttribute(const tinyxml2::XMLElement& element, const char* name);

bool HasAttribute(const tinyxml2::XMLElement& element, const char* name);

}  // namespace UiCtrl
