#include "platform/ui/surface.h"

#include <cairo.h>

#include <cstddef>

namespace ui {

Surface::Surface(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return;
  cairo_surface_t* created = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(created) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(created);
    return;
  }
  this->width = width;
  this->height = height;
  native = created;
}

Surface::~Surface() {
  if (native) cairo_surface_destroy(native);
}

Argb Surface::PixelAt(int32_t x, int32_t y) const {
  if (!native || x < 0 || y < 0 || x >= width || y >= height) return 0;
  cairo_surface_flush(native);
  const unsigned char* row =
      cairo_image_surface_get_data(native) + static_cast<std::ptrdiff_t>(y) *
                                                 cairo_image_surface_get_stride(native);
  uint32_t premultiplied = reinterpret_cast<const uint32_t*>(row)[x];
  uint32_t alpha = premultiplied >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return premultiplied;
  auto unpremultiply = [alpha](uint32_t channel) { return (channel * 255 + alpha / 2) / alpha; };
  return (alpha << 24) | (unpremultiply((premultiplied >> 16) & 0xFF) << 16) |
         (unpremultiply((premultiplied >> 8) & 0xFF) << 8) | unpremultiply(premultiplied & 0xFF);
}

bool Surface::SavePng(const std::string& path) const {
  if (!native) return false;
  cairo_surface_flush(native);
  return cairo_surface_write_to_png(native, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace ui
