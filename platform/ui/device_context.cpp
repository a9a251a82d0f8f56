#include "platform/ui/device_context.h"

#include "platform/ui/native_handles.h"

namespace ui {
namespace {

void SetSourceColor(cairo_t* cairo, ColorRef color) {
  cairo_set_source_rgb(cairo, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

void AddRect(cairo_t* cairo, const Rect& rect) {
  cairo_rectangle(cairo, rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

DeviceContext::DeviceContext(Surface& target)
    : DeviceContext(target, {0, 0}, {0, 0, target.Width(), target.Height()}) {}

DeviceContext::DeviceContext(Surface& target, Point origin, Rect clip)
    : target(target), origin(origin) {
  if (!target.IsValid()) return;
  cairo.reset(cairo_create(target.Native()));
  AddRect(cairo.get(), clip);
  cairo_clip(cairo.get());
  cairo_translate(cairo.get(), origin.x, origin.y);
  // Windows draws pixel-exact rectangles; anti-aliasing is asked for per call where wanted.
  cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
}

DeviceContext::~DeviceContext() = default;

void DeviceContext::FillRect(const Rect& rect, ColorRef color) {
  if (!cairo || rect.IsEmpty()) return;
  SetSourceColor(cairo.get(), color);
  AddRect(cairo.get(), rect);
  cairo_fill(cairo.get());
}

void DeviceContext::FrameRect(const Rect& rect, ColorRef color) {
  if (!cairo || rect.IsEmpty()) return;
  cairo_t* cr = cairo.get();
  SetSourceColor(cr, color);
  AddRect(cr, rect);
  AddRect(cr, rect.Inflate(-1, -1));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void DeviceContext::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                           const DeviceContext& source, int32_t sourceX, int32_t sourceY) {
  StretchBlt({x, y, x + width, y + height}, source,
             {sourceX, sourceY, sourceX + width, sourceY + height});
}

void DeviceContext::StretchBlt(const Rect& destination, const DeviceContext& source,
                               const Rect& sourceRect) {
  if (!cairo || !source.target.IsValid() || destination.IsEmpty() || sourceRect.IsEmpty()) return;
  Rect area = sourceRect.Offset(source.origin.x, source.origin.y);  // in surface pixels
  cairo_surface_t* pixels = source.target.Native();
  UniqueCairoSurface part;
  if (pixels == target.Native()) {
    // A copy within one surface reads from a snapshot, so that it never sees its own writes.
    part.reset(cairo_surface_create_similar_image(pixels, CAIRO_FORMAT_ARGB32, area.Width(),
                                                  area.Height()));
    UniqueCairo copy(cairo_create(part.get()));
    cairo_set_source_surface(copy.get(), pixels, -area.left, -area.top);
    cairo_set_operator(copy.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy.get());
  } else {
    part.reset(cairo_surface_create_for_rectangle(pixels, area.left, area.top, area.Width(),
                                                  area.Height()));
  }
  PaintScaled(part.get(), area.GetSize(), destination, Filter::Smooth);
}

void DeviceContext::PaintScaled(cairo_surface_t* pixels, Size size, const Rect& destination,
                                Filter filter) {
  cairo_t* cr = cairo.get();
  cairo_save(cr);
  AddRect(cr, destination);
  cairo_clip(cr);
  cairo_translate(cr, destination.left, destination.top);
  bool sameSize = destination.Width() == size.width && destination.Height() == size.height;
  if (!sameSize) {
    cairo_scale(cr, static_cast<double>(destination.Width()) / size.width,
                static_cast<double>(destination.Height()) / size.height);
  }
  cairo_set_source_surface(cr, pixels, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Scaling samples neighbours: padding keeps the edges from fading into transparency.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, sameSize || filter == Filter::Nearest ? CAIRO_FILTER_NEAREST
                                                                          : CAIRO_FILTER_BILINEAR);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

Font DeviceContext::SelectFont(const Font& newFont) {
  Font previous = font;
  font = newFont;
  return previous;
}

ColorRef DeviceContext::SetTextColor(ColorRef color) {
  Argb previous = SetTextArgb(ToArgb(color));
  return Rgb((previous >> 16) & 0xFF, (previous >> 8) & 0xFF, previous & 0xFF);
}

Argb DeviceContext::SetTextArgb(Argb argb) {
  Argb previous = textColor;
  textColor = argb;
  return previous;
}

FontScope::FontScope(DeviceContext& dc, const Font& font)
    : dc(dc), previousFont(dc.SelectFont(font)), previousColor(dc.GetTextArgb()) {}

FontScope::FontScope(DeviceContext& dc, const Font& font, ColorRef textColor)
    : FontScope(dc, font) {
  dc.SetTextColor(textColor);
}

FontScope::~FontScope() {
  dc.SelectFont(previousFont);
  dc.SetTextArgb(previousColor);
}

}  // namespace ui
