#pragma once

// Helpers shared by the drawing tests: finding what was drawn, and saving screens to look at.

#include <filesystem>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/surface.h"

namespace ui::testing {

// The smallest rectangle holding every pixel that differs from `background`; empty when none.
inline Rect InkBounds(const Surface& surface, Argb background, const Rect& area) {
  Rect bounds{area.right, area.bottom, area.left, area.top};
  bool any = false;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) {
      if (surface.PixelAt(x, y) == background) continue;
      any = true;
      bounds.left = std::min(bounds.left, x);
      bounds.top = std::min(bounds.top, y);
      bounds.right = std::max(bounds.right, x + 1);
      bounds.bottom = std::max(bounds.bottom, y + 1);
    }
  }
  return any ? bounds : Rect{};
}
inline Rect InkBounds(const Surface& surface, Argb background) {
  return InkBounds(surface, background, {0, 0, surface.Width(), surface.Height()});
}

// The number of pixels in `area` that differ from `background`.
inline int32_t InkCount(const Surface& surface, Argb background, const Rect& area) {
  int32_t count = 0;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) count += surface.PixelAt(x, y) != background;
  }
  return count;
}

// Saves a picture under build/screens/ for a person to look at; the tests never compare it.
inline void SaveScreen(const Surface& surface, const std::string& name) {
  std::filesystem::path folder = std::filesystem::path(ZZ_BIN_DIR).parent_path() / "screens";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  surface.SavePng((folder / (name + ".png")).string());
}

}  // namespace ui::testing
