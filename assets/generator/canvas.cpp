/*
 * Wraps one cairo ARGB32 image surface and its context so the picture code can draw rounded
 * rectangles, circles, lines, polylines, gradients and pango text with one call each. Each fill or
 * stroke helper starts a fresh path and sets its own source (and line width and caps where it
 * strokes), so calls do not leak path state into one another. Clear and Paint wrap their changes
 * in save/restore, and the pixel accessors flush first. The Canvas owns both cairo objects and
 * cannot be copied. Pixel reads return straight alpha, although cairo stores colours
 * premultiplied.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zzgen {

// Replaces the alpha rather than scaling it: kWhite.WithAlpha(0.25) is white at a quarter opacity
// whatever alpha the original had.
Rgb Rgb::WithAlpha(double alpha) const {
  Rgb copy = *this;
  copy.a = alpha;
  return copy;
}

// Linear interpolation per channel, alpha included: with share 0.04, a red of 0.5 mixed towards
// white (1.0) becomes 0.5 + 0.5 * 0.04 = 0.52; share 0 returns this colour and 1 returns `other`.
Rgb Rgb::Mix(const Rgb& other, double share) const {
  Rgb copy;
  copy.r = r + (other.r - r) * share;
  copy.g = g + (other.g - g) * share;
  copy.b = b + (other.b - b) * share;
  copy.a = a + (other.a - a) * share;
  return copy;
}

// Grey anti-aliasing with hinting and hinted metrics off, so glyph outlines and advances do not
// snap to the pixel grid. cairo copies the options into the context, so the local object can be
// destroyed at once.
void ConfigureText(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Image surfaces start fully transparent, so a picture that never calls Clear keeps alpha 0
// wherever nothing is drawn, which PixelRgba and the GIF writer treat as transparent.
Canvas::Canvas(int width_, int height_) : width(width_), height(height_) {
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr = cairo_create(surface);
  ConfigureText(cr);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void Canvas::Clear(const Rgb& colour) {
  cairo_save(cr);
  // SOURCE replaces each pixel with the colour, alpha included, instead of blending over what is
  // there; the save/restore puts the default operator back for later drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(colour);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Canvas::SetSource(const Rgb& colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void Canvas::SetVerticalGradient(double y0, const Rgb& top, double y1, const Rgb& bottom) {
  // The gradient runs along y only (x is 0 at both ends), so every column gets the same colours.
  // cairo_set_source keeps its own reference, so destroying the pattern here leaves it alive as
  // the source.
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void Canvas::RoundedRectPath(double x, double y, double w, double h, double radius) {
  // The radius is clamped to half the shorter side so the corner arcs never overlap: a 4 x 10 box
  // asked for radius 5 gets radius 2, a semicircular end.
  radius = std::min({radius, w / 2, h / 2});
  // A new sub-path keeps the first arc from being joined by a straight segment to any earlier
  // current point; the four arcs then run clockwise from the top-right corner and close_path draws
  // the last side.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Canvas::FillRoundedRect(double x, double y, double w, double h, double radius,
                             const Rgb& colour) {
  cairo_new_path(cr);
  RoundedRectPath(x, y, w, h, radius);
  SetSource(colour);
  cairo_fill(cr);
}

void Canvas::FillRoundedRectGradient(double x, double y, double w, double h, double radius,
                                     const Rgb& top, const Rgb& bottom) {
  cairo_new_path(cr);
  RoundedRectPath(x, y, w, h, radius);
  // The gradient spans exactly this box, `top` at y and `bottom` at y + h, wherever the box sits
  // on the canvas.
  SetVerticalGradient(y, top, y + h, bottom);
  cairo_fill(cr);
}

void Canvas::StrokeRoundedRect(double x, double y, double w, double h, double radius,
                               double lineWidth, const Rgb& colour) {
  cairo_new_path(cr);
  RoundedRectPath(x, y, w, h, radius);
  SetSource(colour);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void Canvas::FillCircle(double cx, double cy, double radius, const Rgb& colour) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  SetSource(colour);
  cairo_fill(cr);
}

void Canvas::StrokeCircle(double cx, double cy, double radius, double lineWidth,
                          const Rgb& colour) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  SetSource(colour);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void Canvas::Line(double x0, double y0, double x1, double y1, double lineWidth, const Rgb& colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetSource(colour);
  cairo_set_line_width(cr, lineWidth);
  // Round caps extend the stroke by half the line width past each end point, so a line of width 9
  // reaches 4.5 pixels beyond them.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Canvas::Polyline(std::initializer_list<double> xy, double lineWidth, const Rgb& colour) {
  // Values are read as x, y pairs; the loop test drops an odd trailing value, and fewer than two
  // values leave an empty path, so nothing is stroked.
  std::vector<double> points(xy);
  cairo_new_path(cr);
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    if (i == 0) {
      cairo_move_to(cr, points[i], points[i + 1]);
    } else {
      cairo_line_to(cr, points[i], points[i + 1]);
    }
  }
  SetSource(colour);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Canvas::Glow(double cx, double cy, double radius, const Rgb& colour) {
  // Alpha falls from full at the centre to 35 % of `colour.a` halfway out and to 0 at `radius`, so
  // the edge of the filled circle does not show.
  cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(pattern, 0, colour.r, colour.g, colour.b, colour.a);
  cairo_pattern_add_color_stop_rgba(pattern, 0.5, colour.r, colour.g, colour.b, colour.a * 0.35);
  cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

namespace {

// A layout of `utf8` for `cr`, with its font options, in `family` at `pixelHeight` pixels and
// `weight` (100 to 900). The caller unrefs it.
PangoLayout* MakeTextLayout(cairo_t* cr, const std::string& utf8, double pixelHeight, int weight,
                            const char* family) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  // Copying the context's font options (set by ConfigureText) into the pango context makes pango
  // lay out text with the same unhinted settings cairo renders with; layout_context_changed makes
  // the layout pick up the change.
  cairo_get_font_options(cr, options);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  pango_font_description_set_weight(font, PangoWeight(weight));
  // Absolute size is given in pango units, pixelHeight * PANGO_SCALE, so the height is in pixels
  // rather than points.
  pango_font_description_set_absolute_size(font, pixelHeight * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  return layout;
}

PangoLayout* MakeLayout(cairo_t* cr, const std::string& utf8, double pixelHeight, Weight weight,
                        const char* family) {
  return MakeTextLayout(cr, utf8, pixelHeight,
                        weight == Weight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL, family);
}

}  // namespace

double Canvas::Text(const std::string& utf8, double x, double y, double pixelHeight, Weight weight,
                    const Rgb& colour, const char* family) {
  PangoLayout* layout = MakeLayout(cr, utf8, pixelHeight, weight, family);
  int w = 0;
  int h = 0;
  // The logical width comes back rounded to whole pixels, unlike TextWidth, which keeps the
  // fraction.
  pango_layout_get_pixel_size(layout, &w, &h);
  cairo_move_to(cr, x, y);
  SetSource(colour);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  return w;
}

double Canvas::TextWidth(const std::string& utf8, double pixelHeight, Weight weight,
                         const char* family) {
  PangoLayout* layout = MakeLayout(cr, utf8, pixelHeight, weight, family);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return logical.width / double(PANGO_SCALE);
}

void Canvas::TextCentred(const std::string& utf8, double x, double y, double w, double h,
                         double pixelHeight, Weight weight, const Rgb& colour, const char* family) {
  PangoLayout* layout = MakeLayout(cr, utf8, pixelHeight, weight, family);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  double tw = logical.width / double(PANGO_SCALE);
  double th = logical.height / double(PANGO_SCALE);
  // Centres the logical box, not the ink: a 20 px wide string in a 42 px box starts 11 px in, and
  // the line spacing above and below the glyphs counts as part of the height.
  cairo_move_to(cr, x + (w - tw) / 2, y + (h - th) / 2);
  SetSource(colour);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void Canvas::Paint(Canvas& other, double x, double y, double alpha) {
  cairo_save(cr);
  // save/restore keeps the other surface from staying the source for later drawing; alpha fades
  // the whole copy, and 1.0 copies it unchanged.
  cairo_set_source_surface(cr, other.surface, x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

bool Canvas::SavePng(const std::string& path) {
  // Flush so drawing still pending in cairo reaches the surface before it is written.
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Canvas::PixelRgba(int x, int y, uint8_t rgba[4]) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // ARGB32 keeps one native-endian 32-bit word per pixel with premultiplied colour, so the
  // channels are taken out by shifting rather than by byte order in memory.
  uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  uint8_t a = pixel >> 24;
  auto unpremultiply = [a](uint32_t c) -> uint8_t {
    // Unpremultiplies with rounding: a channel of 64 at alpha 128 gives (64 * 255 + 64) / 128 =
    // 128; alpha 0 yields black, and results are capped at 255.
    return a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
  };
  rgba[0] = unpremultiply((pixel >> 16) & 0xFF);
  rgba[1] = unpremultiply((pixel >> 8) & 0xFF);
  rgba[2] = unpremultiply(pixel & 0xFF);
  rgba[3] = a;
}

void Canvas::SetPixelRgb(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
      0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
  // mark_dirty tells cairo the memory changed outside its drawing calls, so later drawing and PNG
  // writing see the new pixel.
  cairo_surface_mark_dirty(surface);
}

}  // namespace zzgen
