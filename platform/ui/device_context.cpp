/*
 * Draws onto a cairo Surface with Windows-style calls. A DeviceContext makes one cairo context
 * clipped to its rectangle and shifted by its origin, with anti-aliasing off, and every drawing
 * call returns at once when that context could not be made. Pixel-exact rectangles, lines and
 * gradients use it directly; smooth shapes go through the AntiAliased guard and MakePattern, which
 * turns a Brush into a cairo pattern. Bitmaps and other contexts end in PaintScaled, which clips,
 * scales and composes. Font and text colour are only stored here; ClipScope and FontScope restore
 * a context's clip, font or colour when they end.
 */
#include "platform/ui/device_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "platform/ui/image.h"
#include "platform/ui/native_handles.h"
#include "platform/ui/pixels.h"

namespace ui {
namespace {

void SetSourceColor(cairo_t* cairo, ColorRef color) {
  SetSourceArgb(cairo, ToArgb(color));
}

void AddRect(cairo_t* cairo, const Rect& rect) {
  cairo_rectangle(cairo, rect.left, rect.top, rect.Width(), rect.Height());
}

// One 8-bit channel of a packed colour as 0..1: for 0xFF336699, shift 16 gives 0x33 / 255 = 0.2.
double Channel(uint32_t value, int shift) {
  return ((value >> shift) & 0xFF) / 255.0;
}

// Cairo takes red, green, blue, then alpha, so the ARGB bytes are read out of order: red at bit
// 16, alpha at bit 24.
void AddColorStop(cairo_pattern_t* pattern, double offset, Argb color) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, Channel(color, 16), Channel(color, 8),
                                    Channel(color, 0), Channel(color, 24));
}

// A new pattern for the brush's variant, owned by the caller; both gradients pad, so points before
// the first stop take its colour and points past the last take the other.
UniqueCairoPattern MakePattern(const Brush& brush) {
  return std::visit(
      [](const auto& fill) {
        using Fill = std::decay_t<decltype(fill)>;
        UniqueCairoPattern pattern;
        if constexpr (std::is_same_v<Fill, Brush::Solid>) {
          pattern.reset(cairo_pattern_create_rgba(Channel(fill.color, 16), Channel(fill.color, 8),
                                                  Channel(fill.color, 0), Channel(fill.color, 24)));
        } else if constexpr (std::is_same_v<Fill, Brush::Linear>) {
          pattern.reset(
              cairo_pattern_create_linear(fill.from.x, fill.from.y, fill.to.x, fill.to.y));
          AddColorStop(pattern.get(), 0, fill.fromColor);
          AddColorStop(pattern.get(), 1, fill.toColor);
          cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        } else {
          // Both circles share one centre, so the blend runs outwards along the radius from
          // innerRadius (offset 0) to outerRadius (offset 1).
          pattern.reset(cairo_pattern_create_radial(fill.center.x, fill.center.y, fill.innerRadius,
                                                    fill.center.x, fill.center.y,
                                                    fill.outerRadius));
          AddColorStop(pattern.get(), 0, fill.innerColor);
          AddColorStop(pattern.get(), 1, fill.outerColor);
          cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        }
        return pattern;
      },
      brush.Fill());
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// Adds the outline of the ellipse in `bounds` from `start` over `sweep` degrees to the path.
void AddEllipticArc(cairo_t* cairo, const RectF& bounds, double start, double sweep) {
  PointF center = bounds.Center();
  cairo_save(cairo);
  cairo_translate(cairo, center.x, center.y);
  // The unit circle drawn in a stretched coordinate system: for bounds 0,0,40,20 the centre is
  // 20,10 and a radius of 1 reaches 20 across and 10 down.
  cairo_scale(cairo, bounds.Width() / 2, bounds.Height() / 2);
  // Angles grow clockwise on screen, as y points down; a negative sweep needs cairo_arc_negative,
  // because cairo_arc adds whole turns to an end angle below the start.
  if (sweep >= 0) {
    cairo_arc(cairo, 0, 0, 1, Radians(start), Radians(start + sweep));
  } else {
    cairo_arc_negative(cairo, 0, 0, 1, Radians(start), Radians(start + sweep));
  }
  cairo_restore(cairo);  // the path stays; the line width is not scaled
}

// Smooth edges for one shape; the context's pixel-exact default comes back afterwards.
class AntiAliased {
 public:
  // The save also keeps the source, line width and fill rule that the shape will set; the new path
  // drops anything left over so that only this shape is drawn.
  explicit AntiAliased(cairo_t* cairo) : cairo(cairo) {
    cairo_save(cairo);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_GOOD);
    cairo_new_path(cairo);
  }
  // Brings back the pixel-exact setting and every other state the shape changed; cairo_fill and
  // cairo_stroke have already used up the path.
  ~AntiAliased() { cairo_restore(cairo); }
  AntiAliased(const AntiAliased&) = delete;
  AntiAliased& operator=(const AntiAliased&) = delete;

 private:
  cairo_t* cairo;
};

// Uses up the current path; the caller's AntiAliased guard brings back the old source and line
// width.
void Stroke(cairo_t* cairo, Argb color, double width) {
  SetSourceArgb(cairo, color);
  cairo_set_line_width(cairo, width);
  cairo_stroke(cairo);
}

// The pattern is released on return while cairo keeps its own reference as the source, so the fill
// is unaffected.
void FillWith(cairo_t* cairo, const Brush& brush) {
  UniqueCairoPattern pattern = MakePattern(brush);
  cairo_set_source(cairo, pattern.get());
  cairo_fill(cairo);
}

}  // namespace

// The whole surface, with no offset.
DeviceContext::DeviceContext(Surface& target)
    : DeviceContext(target, {0, 0}, {0, 0, target.Width(), target.Height()}) {}

// The clip is set before the translation, so it stays in surface pixels while every later
// coordinate moves: with origin 10,20 a FillRect at 0,0 lands on surface pixel 10,20.
DeviceContext::DeviceContext(Surface& target, Point origin, Rect clip)
    : target(target), origin(origin) {
  // An invalid surface leaves cairo null, which every drawing call checks first.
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

// The rectangle and the one inset by a pixel are filled with the even-odd rule: a point inside
// both counts as outside, so only a one-pixel frame is painted.
void DeviceContext::FrameRect(const Rect& rect, ColorRef color) {
  if (!cairo || rect.IsEmpty()) return;
  cairo_t* cr = cairo.get();
  SetSourceColor(cr, color);
  AddRect(cr, rect);
  AddRect(cr, rect.Inflate(-1, -1));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  // Winding is cairo's default; nothing saved the fill rule, so it is set back by hand for later
  // fills.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Leaves out the end point: for 0,0 to 10,0 the stroke runs from 0.5 to 9.5, and the square cap of
// a one-pixel pen adds half a pixel at each end, covering pixels 0 to 9.
void DeviceContext::DrawLine(Point from, Point to, ColorRef color, int32_t width) {
  if (!cairo || width < 1 || from == to) return;
  cairo_t* cr = cairo.get();
  // Pixel centres, shortened by one pixel's length so that the end point stays blank.
  double dx = to.x - from.x;
  double dy = to.y - from.y;
  double length = std::hypot(dx, dy);
  double endX = to.x - dx / length;
  double endY = to.y - dy / length;
  // Saved so that the line cap and width go back afterwards.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_new_path(cr);
  cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
  // A step of one pixel, such as 3,3 to 4,3, shortens to nothing; the tiny segment lets the square
  // cap paint just the start pixel.
  if (length <= 1) {
    // A one-pixel line: cairo strokes a zero-length segment with nothing at all.
    cairo_rel_line_to(cr, 0.01, 0);
  } else {
    cairo_line_to(cr, endX + 0.5, endY + 0.5);
  }
  SetSourceColor(cr, color);
  cairo_set_line_width(cr, width);
  // A square cap reaches half the width past each end: exactly the pixels of both ends for a
  // one-pixel pen.
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DeviceContext::GradientFillVertical(const Rect& rect, ColorRef topColor,
                                         ColorRef bottomColor) {
  if (!cairo || rect.IsEmpty()) return;
  cairo_t* cr = cairo.get();
  UniqueCairoPattern pattern(cairo_pattern_create_linear(0, rect.top, 0, rect.bottom));
  // Both colours become opaque through ToArgb before they are used as stops at the top and bottom
  // edges.
  AddColorStop(pattern.get(), 0, ToArgb(topColor));
  AddColorStop(pattern.get(), 1, ToArgb(bottomColor));
  cairo_set_source(cr, pattern.get());
  AddRect(cr, rect);
  cairo_fill(cr);
}

// Unlike FillRect, coordinates are fractional and edges smoothed: an edge at 0.5 paints
// half-covered pixels with half the colour.
void DeviceContext::FillRectangle(const RectF& rect, const Brush& brush) {
  if (!cairo || rect.IsEmpty()) return;
  AntiAliased smooth(cairo.get());
  cairo_rectangle(cairo.get(), rect.left, rect.top, rect.Width(), rect.Height());
  FillWith(cairo.get(), brush);
}

void DeviceContext::FillEllipse(const RectF& bounds, const Brush& brush) {
  if (!cairo || bounds.IsEmpty()) return;
  AntiAliased smooth(cairo.get());
  AddEllipticArc(cairo.get(), bounds, 0, 360);
  cairo_close_path(cairo.get());
  FillWith(cairo.get(), brush);
}

void DeviceContext::FillRingSector(const RingSector& sector, const Brush& brush) {
  if (!cairo || sector.outerRadius <= 0 || sector.sweepDegrees == 0) return;
  cairo_t* cr = cairo.get();
  AntiAliased smooth(cr);
  const PointF& c = sector.center;
  // Clamped into 0..outerRadius: 0 or less draws a pie slice, and a value at or past outerRadius
  // gives a ring of no width.
  double inner = std::max(0.0, std::min(sector.innerRadius, sector.outerRadius));
  double start = Radians(sector.startDegrees);
  // A whole ring: the outer circle clockwise and the hole counter-clockwise as a separate
  // sub-path, so the winding rule leaves the hole empty; a sweep past one turn draws just one.
  if (std::abs(sector.sweepDegrees) >= 360) {
    cairo_arc(cr, c.x, c.y, sector.outerRadius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    if (inner > 0) {
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, c.x, c.y, inner, 2 * std::numbers::pi, 0);
      cairo_close_path(cr);
    }
  } else {
    // The outer arc runs from start to end, then back along the inner arc in the opposite
    // direction, and cairo joins them with straight lines; start 0 and sweep 90 run clockwise from
    // 3 o'clock to 6 o'clock.
    double end = Radians(sector.startDegrees + sector.sweepDegrees);
    bool clockwise = sector.sweepDegrees > 0;
    (clockwise ? cairo_arc : cairo_arc_negative)(cr, c.x, c.y, sector.outerRadius, start, end);
    if (inner > 0) {
      (clockwise ? cairo_arc_negative : cairo_arc)(cr, c.x, c.y, inner, end, start);
    } else {
      // With no hole the outline goes through the centre, making a pie slice.
      cairo_line_to(cr, c.x, c.y);
    }
    cairo_close_path(cr);
  }
  FillWith(cr, brush);
}

void DeviceContext::DrawEllipse(const RectF& bounds, Argb color, double width) {
  DrawArc(bounds, 0, 360, color, width);
}

void DeviceContext::DrawArc(const RectF& bounds, double startDegrees, double sweepDegrees,
                            Argb color, double width) {
  // The sweep is clamped to one turn either way; the width is in context units, because
  // AddEllipticArc restores the matrix before Stroke.
  if (!cairo || bounds.IsEmpty() || width <= 0 || sweepDegrees == 0) return;
  AntiAliased smooth(cairo.get());
  AddEllipticArc(cairo.get(), bounds, startDegrees, std::clamp(sweepDegrees, -360.0, 360.0));
  Stroke(cairo.get(), color, width);
}

// The clip in context coordinates, widened to whole pixels: extents from 0.5 to 10.2 give 0 and
// 11.
Rect DeviceContext::ClipBox() const {
  if (!cairo) return {};
  double left, top, right, bottom;
  cairo_clip_extents(cairo.get(), &left, &top, &right, &bottom);
  return {static_cast<int32_t>(std::floor(left)), static_cast<int32_t>(std::floor(top)),
          static_cast<int32_t>(std::ceil(right)), static_cast<int32_t>(std::ceil(bottom))};
}

// Width and height apply to both rectangles, so the copy is never scaled.
void DeviceContext::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                           const DeviceContext& source, int32_t sourceX, int32_t sourceY) {
  StretchBlt({x, y, x + width, y + height}, source,
             {sourceX, sourceY, sourceX + width, sourceY + height});
}

void DeviceContext::StretchBlt(const Rect& destination, const DeviceContext& source,
                               const Rect& sourceRect) {
  Blit(destination, source, sourceRect, Compose::Replace);
}

void DeviceContext::AlphaBlend(const Rect& destination, const DeviceContext& source,
                               const Rect& sourceRect) {
  Blit(destination, source, sourceRect, Compose::Blend);
}

// Shared by StretchBlt and AlphaBlend: Replace overwrites the destination's alpha too, while Blend
// composes over what is there. The destination is in this context's coordinates, and its clip
// applies.
void DeviceContext::Blit(const Rect& destination, const DeviceContext& source,
                         const Rect& sourceRect, Compose compose) {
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
    // A view of the rectangle of another surface, read without a copy.
    part.reset(cairo_surface_create_for_rectangle(pixels, area.left, area.top, area.Width(),
                                                  area.Height()));
  }
  PaintScaled(part.get(), area.GetSize(), destination, compose);
}

void DeviceContext::DrawImage(const Image& image, Point topLeft) {
  DrawImage(image, Rect::FromSize(topLeft, image.GetSize()));
}

void DeviceContext::DrawImage(const Image& image, const Rect& destination) {
  if (!cairo || !image.IsValid() || destination.IsEmpty()) return;
  PaintScaled(image.NativeFrame(), image.GetSize(), destination, Compose::Blend);
}

// A source rectangle that reaches outside the image is refused rather than trimmed: its
// intersection with the image must equal it.
void DeviceContext::DrawImage(const Image& image, const Rect& destination, const Rect& source) {
  Rect part = source.Intersect({0, 0, image.Width(), image.Height()});
  if (!cairo || !image.IsValid() || destination.IsEmpty() || part != source) return;
  UniqueCairoSurface pixels(cairo_surface_create_for_rectangle(
      image.NativeFrame(), source.left, source.top, source.Width(), source.Height()));
  PaintScaled(pixels.get(), source.GetSize(), destination, Compose::Blend);
}

void DeviceContext::DrawImageKeyed(const Image& image, const Rect& destination, ColorRef key) {
  if (!cairo || !image.IsValid() || destination.IsEmpty()) return;
  // The key is taken out before scaling, so that smoothing never blends the key colour into
  // the edges that stay.
  PaintScaled(image.NativeFrameKeyed(key), image.GetSize(), destination, Compose::Blend);
}

// The tile repeats from the destination's top-left corner, nearest sampling keeps its pixels
// sharp, and the fill covers only the destination.
void DeviceContext::TileImage(const Image& image, const Rect& destination, const Rect& source) {
  Rect part = source.Intersect({0, 0, image.Width(), image.Height()});
  if (!cairo || !image.IsValid() || destination.IsEmpty() || part != source) return;
  // A copy of the tile, not a view into the picture: cairo repeats a view by its parent.
  UniqueCairoSurface tile(cairo_surface_create_similar_image(
      image.NativeFrame(), CAIRO_FORMAT_ARGB32, source.Width(), source.Height()));
  {
    UniqueCairo copy(cairo_create(tile.get()));
    cairo_set_source_surface(copy.get(), image.NativeFrame(), -source.left, -source.top);
    cairo_set_operator(copy.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy.get());
  }
  cairo_t* cr = cairo.get();
  cairo_save(cr);
  cairo_set_source_surface(cr, tile.get(), destination.left, destination.top);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  AddRect(cr, destination);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Callers check cairo first; this does not. It clips to the destination and moves there, then
// scales so that size fills it: 16x16 pixels into a 32x24 destination scale by 2 and 1.5.
void DeviceContext::PaintScaled(cairo_surface_t* pixels, Size size, const Rect& destination,
                                Compose compose) {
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
  // At the same size nearest sampling copies pixels exactly; bilinear smooths a scaled picture.
  cairo_pattern_set_filter(pattern, sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_set_operator(cr, compose == Compose::Replace ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Only stored; the previous font is returned so that a caller such as FontScope can put it back.
Font DeviceContext::SelectFont(const Font& newFont) {
  Font previous = font;
  font = newFont;
  return previous;
}

// The colour is stored as opaque ARGB; the previous value loses its alpha and its bytes go back to
// 0x00BBGGRR: 0xFF112233 gives 0x00332211.
ColorRef DeviceContext::SetTextColor(ColorRef color) {
  Argb previous = SetTextArgb(ToArgb(color));
  return Rgb((previous >> 16) & 0xFF, (previous >> 8) & 0xFF, previous & 0xFF);
}

Argb DeviceContext::SetTextArgb(Argb argb) {
  Argb previous = textColor;
  textColor = argb;
  return previous;
}

// Narrows the clip to rect until the scope ends; the restore brings back the clip before it. A
// context without cairo is left alone.
ClipScope::ClipScope(DeviceContext& dc, const Rect& rect) : cairo(dc.Native()) {
  if (!cairo) return;
  cairo_save(cairo);
  AddRect(cairo, rect);
  cairo_clip(cairo);
}

ClipScope::~ClipScope() {
  if (cairo) cairo_restore(cairo);
}

// The text colour is saved as ARGB, so the destructor brings back its alpha too.
FontScope::FontScope(DeviceContext& dc, const Font& font)
    : dc(dc), previousFont(dc.SelectFont(font)), previousColor(dc.GetTextArgb()) {}

// The font is set first, through the other constructor, so the colour it saves is the one in force
// before textColor.
FontScope::FontScope(DeviceContext& dc, const Font& font, ColorRef textColor)
    : FontScope(dc, font) {
  dc.SetTextColor(textColor);
}

// Puts back the saved font and colour, whatever was selected inside the scope.
FontScope::~FontScope() {
  dc.SelectFont(previousFont);
  dc.SetTextArgb(previousColor);
}

}  // namespace ui
