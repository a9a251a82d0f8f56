#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/native_forward.h"

namespace ui {

// A premultiplied ARGB32 pixel buffer: a top-level window's backing store, or an off-screen
// buffer that a window paints into before copying it out. The pixel layout is the one SDL calls
// ARGB8888, so a window can hand the rows to SDL as they stand.
class Surface {
 public:
  // A buffer of the given size, cleared to transparent black. Sizes below 1 (or too large to
  // allocate) give an invalid surface that every drawing call ignores.
  Surface(int32_t width, int32_t height);
  // Draws into pixels that somebody else owns (an SDL window surface, for one): `pixels` holds
  // `height` rows of `stride` bytes and must outlive the Surface.
  static Surface ForPixels(void* pixels, int32_t width, int32_t height, int32_t stride);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool IsValid() const { return native != nullptr; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  Size GetSize() const { return {width, height}; }

  // Fills every pixel with one straight-alpha ARGB value (0: transparent).
  void Clear(Argb argb = 0);
  // The pixel at (x, y) as straight-alpha ARGB; 0 outside the buffer.
  Argb PixelAt(int32_t x, int32_t y) const;
  // Writes the buffer as a PNG file; false when the file cannot be written.
  bool SavePng(const std::string& path) const;

  // Raw rows for handing the picture to SDL: finishes pending drawing first. Null when invalid.
  const uint8_t* Pixels() const;
  int32_t Stride() const;
  // Tells the drawing layer that the rows were written directly (after writing into them).
  void MarkDirty();

  // For platform/ui only.
  cairo_surface_t* Native() const { return native.get(); }

 private:
  Surface() = default;

  int32_t width = 0;
  int32_t height = 0;
  UniqueCairoSurface native;  // null when the surface is invalid
};

}  // namespace ui
