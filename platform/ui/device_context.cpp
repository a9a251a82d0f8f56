#include "platform/ui/device_context.h"

#include <cairo.h>

namespace ui {
namespace {

void SetSourceColor(cairo_t* cairo, ColorRef color) {
  cairo_set_source_rgb(cairo, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

}  // namespace

DeviceContext::DeviceContext(Surface& target)
    : DeviceContext(target, {0, 0}, {0, 0, target.Width(), target.Height()}) {}

DeviceContext::DeviceContext(Surface& target, Point origin, Rect clip) : target(target) {
  if (!target.IsValid()) return;
  cairo = cairo_create(target.Native());
  cairo_rectangle(cairo, clip.left, clip.top, clip.Width(), clip.Height());
  cairo_clip(cairo);
  cairo_translate(cairo, origin.x, origin.y);
  // Windows draws pixel-exact rectangles; anti-aliasing is asked for per call where wanted.
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
}

DeviceContext::~DeviceContext() {
  if (cairo) cairo_destroy(cairo);
}

void DeviceContext::FillRect(const Rect& rect, ColorRef color) {
  if (!cairo || rect.IsEmpty()) return;
  SetSourceColor(cairo, color);
  cairo_rectangle(cairo, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_fill(cairo);
}

void DeviceContext::FrameRect(const Rect& rect, ColorRef color) {
  if (!cairo || rect.IsEmpty()) return;
  SetSourceColor(cairo, color);
  cairo_rectangle(cairo, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_rectangle(cairo, rect.left + 1, rect.top + 1, rect.Width() - 2, rect.Height() - 2);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cairo);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
}

}  // namespace ui
