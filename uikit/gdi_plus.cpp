/*
 * Fills rectangles on a borrowed device context with a solid colour, a hatch pattern, a linear
 * gradient, or a gradient from the middle outwards. Hatch lines use ToColorRef, which drops alpha,
 * so the lines come out opaque. The middle-out gradient is drawn as many solid rectangles, from
 * the outermost in, each coloured with Blend. Nothing is kept between calls besides the context.
 */
#include "uikit/gdi_plus.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/brush.h"

using namespace ui;

namespace {

// Only the three colour bytes are kept, so the alpha byte is lost.
ColorRef ToColorRef(Argb argb) {
  return Rgb(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
             static_cast<uint8_t>(argb));
}

// `t` of the way from `a` to `b`, per channel (alpha included).
Argb Blend(Argb a, Argb b, double t) {
  Argb result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double from = (a >> shift) & 0xFF;
    double to = (b >> shift) & 0xFF;
    // For example, 0x00 to 0xFF at t = 0.5 gives 127.5, which rounds to 128 (0x80).
    auto channel = static_cast<Argb>(std::lround(from + (to - from) * t));
    // The cap keeps a channel from spilling into the byte above it.
    result |= std::min<Argb>(channel, 0xFF) << shift;
  }
  return result;
}

// The most rings a middle-out gradient draws: beyond this, neighbouring rings differ by less
// than one step of a colour channel.
constexpr int32_t kMaxRings = 256;

}  // namespace

void CGDIPlus::FillSolid(const RectF& rect, Argb color) {
  dc.FillRectangle(rect, Brush::Color(color));
}

void CGDIPlus::FillHatch(const Rect& rect, HatchStyle style, Argb foreground, Argb background) {
  if (rect.IsEmpty()) return;
  dc.FillRectangle(RectF(rect), Brush::Color(background));
  // Clipping cuts off the parts of the diagonals that run past the rectangle.
  ClipScope clip(dc, rect);
  ColorRef line = ToColorRef(foreground);
  bool horizontal = style == HatchStyle::Horizontal || style == HatchStyle::Cross;
  bool vertical = style == HatchStyle::Vertical || style == HatchStyle::Cross;
  bool forward = style == HatchStyle::ForwardDiagonal || style == HatchStyle::DiagonalCross;
  bool backward = style == HatchStyle::BackwardDiagonal || style == HatchStyle::DiagonalCross;
  for (int32_t y = rect.top; horizontal && y < rect.bottom; y += kHatchSpacing) {
    dc.DrawLine({rect.left, y}, {rect.right, y}, line);
  }
  for (int32_t x = rect.left; vertical && x < rect.right; x += kHatchSpacing) {
    dc.DrawLine({x, rect.top}, {x, rect.bottom}, line);
  }
  // Diagonals start on the top edge, and left of it far enough to cover the left edge.
  int32_t height = rect.Height();
  // Each diagonal crosses the full height at 45 degrees, so it spans `height` pixels sideways.
  // Starting `height` to the left and ending `height` past the right edge covers every column. For
  // a 20 × 10 rectangle at the origin, x is -10, -2, 6, 14 and 22.
  for (int32_t x = rect.left - height; (forward || backward) && x < rect.right + height;
       x += kHatchSpacing) {
    if (forward) dc.DrawLine({x, rect.top}, {x + height, rect.bottom}, line);
    if (backward) dc.DrawLine({x + height, rect.top}, {x, rect.bottom}, line);
  }
}

void CGDIPlus::FillLinearGradient(const RectF& rect, GradientMode mode, Argb from, Argb to) {
  if (rect.IsEmpty()) return;
  Brush::Linear linear;
  linear.fromColor = from;
  linear.toColor = to;
  switch (mode) {
    case GradientMode::Horizontal:
      linear.from = {rect.left, rect.top};
      linear.to = {rect.right, rect.top};
      break;
    case GradientMode::Vertical:
      linear.from = {rect.left, rect.top};
      linear.to = {rect.left, rect.bottom};
      break;
    case GradientMode::ForwardDiagonal:
      linear.from = {rect.left, rect.top};
      linear.to = {rect.right, rect.bottom};
      break;
    case GradientMode::BackwardDiagonal:
      linear.from = {rect.left, rect.bottom};
      linear.to = {rect.right, rect.top};
      break;
  }
  dc.FillRectangle(rect, linear);
}

void CGDIPlus::FillPathGradient(const RectF& rect, Argb center, Argb surround) {
  if (rect.IsEmpty()) return;
  PointF middle = rect.Center();
  double halfWidth = rect.Width() / 2;
  double halfHeight = rect.Height() / 2;
  // There is one ring per pixel of the larger half-size, within 1 to kMaxRings. For 100 × 40,
  // halfWidth is 50 and halfHeight is 20, so there are 50 rings.
  int32_t rings =
      std::clamp(static_cast<int32_t>(std::ceil(std::max(halfWidth, halfHeight))), 1, kMaxRings);
  // From the edge inwards, each ring a smaller copy of the rectangle drawn over the last.
  for (int32_t ring = 0; ring < rings; ++ring) {
    // Ring 0 has scale 1 (the whole rectangle). In the 100 × 40 example, the last ring has scale
    // 1/50, a 2 × 0.8 rectangle.
    double scale = 1.0 - static_cast<double>(ring) / rings;
    RectF shape(middle.x - halfWidth * scale, middle.y - halfHeight * scale,
                middle.x + halfWidth * scale, middle.y + halfHeight * scale);
    // The first ring gets `surround` and the last gets `center` (t = 49/49). With a single ring
    // the divisor is kept at 1, so the whole rectangle is just `surround`.
    dc.FillRectangle(
        shape,
        Brush::Color(Blend(surround, center, static_cast<double>(ring) / std::max(1, rings - 1))));
  }
}
