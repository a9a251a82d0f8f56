#pragma once

#include <cstdint>

namespace ui {

// Colours are Windows colour values, 0x00BBGGRR (red in the low byte), unless a call says ARGB.
using ColorRef = uint32_t;
// 0xAARRGGBB, straight (not premultiplied) alpha.
using Argb = uint32_t;

constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
         (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t RedOf(ColorRef c) {
  return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GreenOf(ColorRef c) {
  return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(ColorRef c) {
  return static_cast<uint8_t>((c >> 16) & 0xFF);
}

// The opaque ARGB value of a colour value.
constexpr Argb ToArgb(ColorRef c) {
  return 0xFF000000u | (static_cast<Argb>(RedOf(c)) << 16) | (static_cast<Argb>(GreenOf(c)) << 8) |
         BlueOf(c);
}

}  // namespace ui
