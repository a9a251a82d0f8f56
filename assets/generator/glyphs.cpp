/*
 * Draws the small vector glyphs, badges, category tiles, folder and drive pictures onto a Canvas.
 * Every shape is built from fixed fractions of the given size, measured from an anchor: a top-left
 * corner for CheckMark, the tiles, Folder and Drive, and a centre for the others. Some shapes use
 * the Canvas helpers. Others drive cairo directly through c.Cr(), and those start with
 * cairo_new_path so that no leftover path joins in. CategoryColour maps each Category to its
 * palette colour and CategoryTile builds on it. No state is kept between calls.
 */
#include "glyphs.h"

#include <cmath>

#include "palette.h"

namespace zzgen {

using namespace palette;

// The three points are fractions of `size` from the top-left corner (x, y). For example, size 20
// at (0, 0) gives (4, 10.4), (8.4, 14.6) and (16, 6): a short stroke down to the right, then a
// long stroke up.
void CheckMark(Canvas& c, double x, double y, double size, double lineWidth, const Rgb& colour) {
  c.Polyline({x + size * 0.20, y + size * 0.52, x + size * 0.42, y + size * 0.73, x + size * 0.80,
              y + size * 0.30},
             lineWidth, colour);
}

void ChevronRight(Canvas& c, double cx, double cy, double size, double lineWidth,
                  const Rgb& colour) {
  // The arms sit 0.45h left of centre and the tip 0.55h right of it, so the chevron's ink is
  // balanced about cx. For example, size 16 gives h 8 and the points (cx-3.6, cy-8), (cx+4.4, cy),
  // (cx-3.6, cy+8).
  double h = size / 2;
  c.Polyline({cx - h * 0.45, cy - h, cx + h * 0.55, cy, cx - h * 0.45, cy + h}, lineWidth, colour);
}

void ChevronDown(Canvas& c, double cx, double cy, double size, double lineWidth,
                 const Rgb& colour) {
  // The same chevron as ChevronRight with x and y swapped, so the tip points down and lies 0.55h
  // below centre.
  double h = size / 2;
  c.Polyline({cx - h, cy - h * 0.45, cx, cy + h * 0.55, cx + h, cy - h * 0.45}, lineWidth, colour);
}

void CrossMark(Canvas& c, double cx, double cy, double size, double lineWidth, const Rgb& colour) {
  // The two diagonals of a size-by-size square centred on (cx, cy) cross at the centre.
  double h = size / 2;
  c.Line(cx - h, cy - h, cx + h, cy + h, lineWidth, colour);
  c.Line(cx - h, cy + h, cx + h, cy - h, lineWidth, colour);
}

void Magnifier(Canvas& c, double cx, double cy, double size, double lineWidth, const Rgb& colour) {
  // The lens has radius 0.3·size and is shifted 0.1·size up and left of centre, so that the handle
  // fits inside the box.
  double r = size * 0.30;
  double lx = cx - size * 0.10;
  double ly = cy - size * 0.10;
  c.StrokeCircle(lx, ly, r, lineWidth, colour);
  // d = r/√2 is the x and y offset of the lens rim at 45° toward the lower right. The handle
  // starts 0.3 line widths past the rim, so it begins outside the ring's stroke. It runs to
  // 0.42·size beyond the centre and is drawn 1.25 times thicker.
  double d = r / std::sqrt(2.0);
  c.Line(lx + d + lineWidth * 0.3, ly + d + lineWidth * 0.3, cx + size * 0.42, cy + size * 0.42,
         lineWidth * 1.25, colour);
}

void OpenExternal(Canvas& c, double cx, double cy, double size, double lineWidth,
                  const Rgb& colour) {
  // h is half the box. The box outline starts at the top edge just right of centre and runs round
  // the left side, the bottom and the right side, stopping 0.1h above centre. This leaves the
  // top-right corner open for the arrow.
  double h = size / 2;
  // An open box with an arrow leaving its top-right corner.
  c.Polyline(
      {cx + h * 0.1, cy - h, cx - h, cy - h, cx - h, cy + h, cx + h, cy + h, cx + h, cy - h * 0.1},
      lineWidth, colour);
  // The arrow shaft runs from just below-left of centre diagonally to 1.05h out, past the box
  // corner. The next polyline is the arrowhead: two legs, each 0.7h long, meeting at that tip.
  c.Line(cx - h * 0.1, cy + h * 0.1, cx + h * 1.05, cy - h * 1.05, lineWidth, colour);
  c.Polyline(
      {cx + h * 0.35, cy - h * 1.05, cx + h * 1.05, cy - h * 1.05, cx + h * 1.05, cy - h * 0.35},
      lineWidth, colour);
}

// The glow reaches 5 px beyond the disc at 35% alpha and is painted first, so the disc covers its
// inner part.
void Badge(Canvas& c, double cx, double cy, double radius, const Rgb& colour) {
  c.Glow(cx, cy, radius + 5, colour.WithAlpha(0.35));
  c.FillCircle(cx, cy, radius, colour);
  // The gradient is vertical in user space from the disc's top to its bottom, so the x coordinates
  // do not matter. It runs from white at 22% alpha to black at 12% alpha, laid over the solid
  // disc.
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, cy - radius, 0, cy + radius);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.22);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.12);
  // This clears any path left on the context, so that only the arc below is filled with the sheen.
  cairo_new_path(c.Cr());
  cairo_arc(c.Cr(), cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(c.Cr(), sheen);
  cairo_fill(c.Cr());
  // cairo holds its own reference to a pattern set as source, so releasing ours after the fill is
  // enough.
  cairo_pattern_destroy(sheen);
}

// The switch covers every enumerator. The return after it is reached only by a value outside the
// enum, which falls back to kOther.
Rgb CategoryColour(Category category) {
  switch (category) {
    case Category::Photo:
      return kPhoto;
    case Category::Video:
      return kVideo;
    case Category::Document:
      return kDocument;
    case Category::Music:
      return kMusic;
    case Category::Other:
      return kOther;
  }
  return kOther;
}

void CategoryTile(Canvas& c, double x, double y, double size, Category category) {
  Rgb colour = CategoryColour(category);
  // The tile is a gradient between the category colour mixed with white at 0.18 and mixed with
  // black at 0.12. Its corner radius is 0.26·size, so a 64 px tile has 16.64 px corners.
  c.FillRoundedRectGradient(x, y, size, size, size * 0.26, colour.Mix(kWhite, 0.18),
                            colour.Mix(Rgb(0x000000), 0.12));
  cairo_t* cr = c.Cr();
  const Rgb ink = kWhite;
  double s = size;
  switch (category) {
    case Category::Photo: {
      // A mountain under a sun.
      c.FillCircle(x + s * 0.68, y + s * 0.32, s * 0.10, ink);
      // The mountain is one closed polygon with two peaks, at 0.42 and 0.66 across, and its base
      // on the 0.76 line.
      cairo_new_path(cr);
      cairo_move_to(cr, x + s * 0.18, y + s * 0.76);
      cairo_line_to(cr, x + s * 0.42, y + s * 0.42);
      cairo_line_to(cr, x + s * 0.58, y + s * 0.62);
      cairo_line_to(cr, x + s * 0.66, y + s * 0.52);
      cairo_line_to(cr, x + s * 0.84, y + s * 0.76);
      cairo_close_path(cr);
      c.SetSource(ink);
      cairo_fill(cr);
      break;
    }
    case Category::Video: {
      cairo_new_path(cr);
      cairo_move_to(cr, x + s * 0.38, y + s * 0.28);
      cairo_line_to(cr, x + s * 0.74, y + s * 0.50);
      cairo_line_to(cr, x + s * 0.38, y + s * 0.72);
      cairo_close_path(cr);
      c.SetSource(ink);
      // fill_preserve keeps the triangle path for the stroke that follows. The round-joined
      // stroke, 0.06·size wide, rounds the corners and grows the triangle by half that width on
      // each side.
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, s * 0.06);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      break;
    }
    case Category::Document: {
      // Three text lines, with the last one shorter (0.28 to 0.56 instead of 0.72) so that they
      // read as a paragraph.
      double lw = s * 0.075;
      c.Line(x + s * 0.28, y + s * 0.32, x + s * 0.72, y + s * 0.32, lw, ink);
      c.Line(x + s * 0.28, y + s * 0.50, x + s * 0.72, y + s * 0.50, lw, ink);
      c.Line(x + s * 0.28, y + s * 0.68, x + s * 0.56, y + s * 0.68, lw, ink);
      break;
    }
    case Category::Music: {
      // A stem, a flag from the stem's top, and a filled note head at the stem's foot.
      double lw = s * 0.08;
      c.Line(x + s * 0.60, y + s * 0.24, x + s * 0.60, y + s * 0.66, lw, ink);
      c.Polyline({x + s * 0.60, y + s * 0.24, x + s * 0.76, y + s * 0.32}, lw, ink);
      c.FillCircle(x + s * 0.47, y + s * 0.68, s * 0.14, ink);
      break;
    }
    case Category::Other: {
      // A box seen from the front, with a lid line.
      double lw = s * 0.07;
      // The box body, then a lid line wider than the body (0.22 to 0.78) and a short handle slot
      // in the middle.
      c.StrokeRoundedRect(x + s * 0.26, y + s * 0.36, s * 0.48, s * 0.38, s * 0.05, lw, ink);
      c.Line(x + s * 0.22, y + s * 0.30, x + s * 0.78, y + s * 0.30, lw, ink);
      c.Line(x + s * 0.43, y + s * 0.50, x + s * 0.57, y + s * 0.50, lw, ink);
      break;
    }
  }
}

void Folder(Canvas& c, double x, double y, double w, double h) {
  // r is the corner radius. The back's outline runs along the top to 0.36w, slopes down to the tab
  // step at 0.13h by 0.44w, and then rounds each corner with a quarter arc.
  double r = h * 0.10;
  // The back with its tab.
  cairo_t* cr = c.Cr();
  cairo_new_path(cr);
  cairo_move_to(cr, x + r, y);
  cairo_line_to(cr, x + w * 0.36, y);
  cairo_line_to(cr, x + w * 0.44, y + h * 0.13);
  cairo_line_to(cr, x + w - r, y + h * 0.13);
  cairo_arc(cr, x + w - r, y + h * 0.13 + r, r, -M_PI / 2, 0);
  cairo_line_to(cr, x + w, y + h - r);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_line_to(cr, x + r, y + h);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_line_to(cr, x, y + r);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  // The back is filled with a vertical gradient from darkened kAccentDark at the top edge to
  // kAccentPressed at the bottom.
  c.SetVerticalGradient(y, kAccentDark.Mix(Rgb(0x000000), 0.15), y + h, kAccentPressed);
  cairo_fill(cr);
  // A sheet peeking out.
  c.FillRoundedRect(x + w * 0.08, y + h * 0.20, w * 0.84, h * 0.5, r * 0.6,
                    Rgb(0xDDE0FF).WithAlpha(0.9));
  // The front, lighter, a little lower.
  c.FillRoundedRectGradient(x, y + h * 0.30, w, h * 0.70, r, kAccentLight, kAccent);
  // A 1 px line, 1.5 px below the front's top edge, in white at 35% alpha.
  c.Line(x + w * 0.06, y + h * 0.30 + 1.5, x + w * 0.94, y + h * 0.30 + 1.5, 1.0,
         kWhite.WithAlpha(0.35));
}

void Drive(Canvas& c, double x, double y, double w, double h) {
  // r is the corner radius. The slab covers the whole box, and the front panel then covers its
  // lower 48% in lighter colours.
  double r = h * 0.16;
  // Top face, then the front panel.
  c.FillRoundedRectGradient(x, y, w, h, r, Rgb(0x4A5578), Rgb(0x2C3450));
  c.FillRoundedRectGradient(x, y + h * 0.52, w, h * 0.48, r, Rgb(0x5C6894), Rgb(0x3B4568));
  c.Line(x + r, y + h * 0.52 + 0.5, x + w - r, y + h * 0.52 + 0.5, 1.0, kWhite.WithAlpha(0.25));
  // Vents and the activity light.
  for (int i = 0; i < 4; ++i) {
    // The four vents step 0.07w from 0.12w. For example, w 105 puts them at x+12.6, x+19.95,
    // x+27.3 and x+34.65.
    double vx = x + w * 0.12 + i * w * 0.07;
    c.Line(vx, y + h * 0.68, vx, y + h * 0.86, w * 0.025, Rgb(0x232A40));
  }
  // The glow is painted before the small light dot at the same centre, so the dot stays crisp on
  // top.
  c.Glow(x + w * 0.84, y + h * 0.76, h * 0.16, kAccentLight.WithAlpha(0.9));
  c.FillCircle(x + w * 0.84, y + h * 0.76, h * 0.055, Rgb(0xC9CBFF));
  // A soft highlight along the top face.
  c.FillRoundedRect(x + w * 0.06, y + h * 0.08, w * 0.88, h * 0.10, h * 0.05,
                    kWhite.WithAlpha(0.10));
}

}  // namespace zzgen
