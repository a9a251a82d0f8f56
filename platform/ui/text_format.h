#pragma once

#include <cstdint>

namespace ui {

// Format flags of DeviceContext::DrawText: the values and names of Windows' DrawTextA, so that
// the numbers written in the toolkit (0x25, 0x8004, 0x414, ...) mean what they always meant.
// Two differences: DT_VCENTER and DT_BOTTOM also place text that is not DT_SINGLELINE (the
// block of lines is centred or bottom-aligned), and DT_END_ELLIPSIS with DT_WORDBREAK cuts the
// last line that fits the rectangle's height.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_EXPANDTABS = 0x40;  // tabs are always expanded here
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;
inline constexpr uint32_t DT_NOPREFIX = 0x800;  // '&' is never a prefix here
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;

}  // namespace ui
