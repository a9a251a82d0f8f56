/*
 * Wraps a cairo ARGB32 image surface, either allocated by cairo or laid over pixel memory the
 * caller owns, and records width and height only when cairo created it successfully. Raw pixel
 * access is bracketed around cairo's own drawing: reads flush pending cairo work first, and a
 * caller that writes through Pixels must call MarkDirty afterwards. A move hands the cairo surface
 * over and leaves the source at zero size.
 */
#include "platform/ui/surface.h"

#include <cstddef>
#include <utility>

#include "platform/ui/native_handles.h"
#include "platform/ui/pixels.h"

namespace ui {
namespace {

// Keeps a created surface only when cairo could make it; a failed one is released at once.
UniqueCairoSurface Checked(cairo_surface_t* created) {
  UniqueCairoSurface surface(created);
  // The status is checked because a failed cairo creation still returns a surface object.
  if (cairo_surface_status(created) != CAIRO_STATUS_SUCCESS) surface.reset();
  return surface;
}

}  // namespace

Surface::Surface(int32_t width, int32_t height) {
  // A zero or negative size creates no surface and leaves the size fields unchanged.
  if (width < 1 || height < 1) return;
  native = Checked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (!native) return;
  this->width = width;
  this->height = height;
}

Surface Surface::ForPixels(void* pixels, int32_t width, int32_t height, int32_t stride) {
  Surface surface;
  // Each row needs at least 4 bytes per pixel: width 100 needs a stride of 400 or more; cairo
  // draws straight into these pixels, so they must outlive the surface.
  if (!pixels || width < 1 || height < 1 || stride < width * 4) return surface;
  surface.native = Checked(cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride));
  if (!surface.native) return surface;
  surface.width = width;
  surface.height = height;
  return surface;
}

Surface::~Surface() = default;

Surface::Surface(Surface&& other) noexcept
    : width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)),
      native(std::move(other.native)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  width = std::exchange(other.width, 0);
  height = std::exchange(other.height, 0);
  native = std::move(other.native);
  return *this;
}

void Surface::Clear(Argb argb) {
  if (!native) return;
  cairo_surface_flush(native.get());
  // The colour is premultiplied once and written to every pixel row by row, stepping by the stride
  // since rows may be padded past width times 4 bytes.
  uint32_t value = Premultiplied(argb);
  unsigned char* data = cairo_image_surface_get_data(native.get());
  int32_t stride = cairo_image_surface_get_stride(native.get());
  for (int32_t y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < width; ++x) row[x] = value;
  }
  // Tells cairo the pixels changed outside its drawing calls.
  cairo_surface_mark_dirty(native.get());
}

Argb Surface::PixelAt(int32_t x, int32_t y) const {
  return PixelOf(native.get(), x, y);
}

bool Surface::SavePng(const std::string& path) const {
  if (!native) return false;
  cairo_surface_flush(native.get());
  // Pending drawing is flushed so the file holds everything drawn so far.
  return cairo_surface_write_to_png(native.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

const uint8_t* Surface::Pixels() const {
  if (!native) return nullptr;
  cairo_surface_flush(native.get());
  return cairo_image_surface_get_data(native.get());
}

int32_t Surface::Stride() const {
  // Zero when there is no surface.
  return native ? cairo_image_surface_get_stride(native.get()) : 0;
}

void Surface::MarkDirty() {
  if (native) cairo_surface_mark_dirty(native.get());
}

}  // namespace ui
