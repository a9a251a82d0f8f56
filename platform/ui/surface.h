#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// A premultiplied ARGB32 pixel buffer: a top-level window's backing store, or an off-screen
// buffer that a window paints into before copying it out.
class Surface {
 public:
  // A buffer of the given size, cleared to transparent black. Sizes below 1 give an invalid
  // surface that every drawing call ignores.
  Surface(int32_t width, int32_t height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool IsValid() const { return native != nullptr; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }

  // The pixel at (x, y) as straight-alpha ARGB; 0 outside the buffer.
  Argb PixelAt(int32_t x, int32_t y) const;
  // Writes the buffer as a PNG file; false when the file cannot be written.
  bool SavePng(const std::string& path) const;

  // For platform/ui only.
  cairo_surface_t* Native() const { return native; }

 private:
  int32_t width = 0;
  int32_t height = 0;
  cairo_surface_t* native = nullptr;  // owned
};

}  // namespace ui
