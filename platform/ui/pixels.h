#pragma once

// Conversions between the straight-alpha ARGB values of the API and the premultiplied ARGB32
// pixels cairo keeps. For platform/ui sources only.

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "platform/ui/color.h"

namespace ui {

inline uint32_t Premultiplied(Argb argb) {
  uint32_t alpha = argb >> 24;
  if (alpha == 255) return argb;
  auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
  return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
         scale(argb & 0xFF);
}

inline Argb Unpremultiplied(uint32_t pixel) {
  uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return pixel;
  auto unscale = [alpha](uint32_t channel) { return (channel * 255 + alpha / 2) / alpha; };
  return (alpha << 24) | (unscale((pixel >> 16) & 0xFF) << 16) |
         (unscale((pixel >> 8) & 0xFF) << 8) | unscale(pixel & 0xFF);
}

// The pixel at (x, y) of an ARGB32 image surface as straight-alpha ARGB; 0 outside it.
inline Argb PixelOf(cairo_surface_t* surface, int32_t x, int32_t y) {
  if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
      y >= cairo_image_surface_get_height(surface)) {
    return 0;
  }
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) +
      static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  return Unpremultiplied(reinterpret_cast<const uint32_t*>(row)[x]);
}

inline void SetSourceArgb(cairo_t* cairo, Argb argb) {
  auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
  cairo_set_source_rgba(cairo, channel(16), channel(8), channel(0), channel(24));
}

}  // namespace ui
