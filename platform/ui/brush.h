#pragma once

#include <variant>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

namespace ui {

// What fills an anti-aliased shape: one colour, or a gradient between two. Colours are
// straight-alpha ARGB, as GDI+ takes them; ToArgb turns a colour value into one.
class Brush {
 public:
  struct Solid {
    Argb color = 0xFF000000;
  };
  // `fromColor` at `from`, `toColor` at `to`, blended along the line between them and
  // continued beyond both ends.
  struct Linear {
    PointF from;
    PointF to;
    Argb fromColor = 0;
    Argb toColor = 0;
  };
  // `innerColor` on the circle of `innerRadius` around `center`, `outerColor` on the circle of
  // `outerRadius`, blended between them: a ring sector lit from its hole to its rim, or a
  // round highlight with an inner radius of 0.
  struct Radial {
    PointF center;
    double innerRadius = 0;
    double outerRadius = 0;
    Argb innerColor = 0;
    Argb outerColor = 0;
  };

  Brush(Solid solid) : fill(solid) {}     // NOLINT: a brush is what it is made of
  Brush(Linear linear) : fill(linear) {}  // NOLINT
  Brush(Radial radial) : fill(radial) {}  // NOLINT
  static Brush Color(Argb color) { return Solid{color}; }

  const std::variant<Solid, Linear, Radial>& Fill() const { return fill; }

 private:
  std::variant<Solid, Linear, Radial> fill;
};

}  // namespace ui
