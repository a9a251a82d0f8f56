#pragma once

#include <cstdint>

#include "platform/ui/color.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"

// Anti-aliased rectangle fills for owner-drawn controls: one colour, an 8 × 8 hatch, a linear
// gradient, or a gradient from the middle of the rectangle out to its edges. Colours are
// straight-alpha ARGB (ui::ToArgb makes one from a colour value). Draws through a device
// context it borrows for its lifetime. UI thread only.
class CGDIPlus {
 public:
  enum class HatchStyle {
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross
  };
  // The direction a linear gradient runs in: left to right, top to bottom, top-left to
  // bottom-right, bottom-left to top-right.
  enum class GradientMode { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal };

  static constexpr int32_t kHatchSpacing = 8;

  explicit CGDIPlus(ui::DeviceContext& dc) : dc(dc) {}
  CGDIPlus(const CGDIPlus&) = delete;
  CGDIPlus& operator=(const CGDIPlus&) = delete;

  void FillSolid(const ui::RectF& rect, ui::Argb color);
  // `background` fills the rectangle and `foreground` draws the pattern's lines over it, one
  // pixel wide, every kHatchSpacing pixels from the rectangle's top-left corner; the lines are
  // drawn opaque.
  void FillHatch(const ui::Rect& rect, HatchStyle style, ui::Argb foreground, ui::Argb background);
  // `from` at the start of the direction, `to` at its end.
  void FillLinearGradient(const ui::RectF& rect, GradientMode mode, ui::Argb from, ui::Argb to);
  // `center` in the middle, blending to `surround` along every edge: rings of the rectangle's
  // own shape, as a gradient along a rectangular path looks. The rings are drawn over each
  // other, so translucent colours build up towards the middle.
  void FillPathGradient(const ui::RectF& rect, ui::Argb center, ui::Argb surround);

 private:
  ui::DeviceContext& dc;  // the caller's, outlives this object
};
