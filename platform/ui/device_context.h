#pragma once

#include <memory>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/surface.h"

typedef struct _cairo cairo_t;

namespace ui {

// Drawing onto a Surface, in the coordinates of one window: (0, 0) is the window's top-left
// corner, and nothing reaches the surface outside the window's clip rectangle. This is what the
// Windows code calls a device context; colours are 0x00BBGGRR.
class DeviceContext {
 public:
  // The whole surface, origin at its top-left corner.
  explicit DeviceContext(Surface& target);
  // `origin` and `clip` are in surface coordinates.
  DeviceContext(Surface& target, Point origin, Rect clip);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  void FillRect(const Rect& rect, ColorRef color);
  // A one-pixel frame just inside the rectangle.
  void FrameRect(const Rect& rect, ColorRef color);

  Surface& Target() { return target; }
  // For platform/ui only.
  cairo_t* Native() const { return cairo; }

 private:
  Surface& target;     // owned by the caller; outlives the context
  cairo_t* cairo = nullptr;  // owned
};

}  // namespace ui
