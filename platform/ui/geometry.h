#pragma once

#include <algorithm>
#include <cstdint>

namespace ui {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle in pixels; right and bottom are exclusive, as the skin file writes them.
struct Rect {
  static Rect FromSize(Point topLeft, Size size) {
    return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
  }

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  Size GetSize() const { return {Width(), Height()}; }
  Point TopLeft() const { return {left, top}; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Offset(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  Rect Inflate(int32_t dx, int32_t dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }
  Rect Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    return r.IsEmpty() ? Rect{} : r;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Points and rectangles with fractions, for anti-aliased shapes (ellipses, arcs, ring sectors).
struct PointF {
  double x = 0;
  double y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  RectF() = default;
  RectF(double left, double top, double right, double bottom)
      : left(left), top(top), right(right), bottom(bottom) {}
  RectF(const Rect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}  // NOLINT
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  PointF Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

// A piece of a ring: the part of the circle of `outerRadius` around `center` that lies outside
// the circle of `innerRadius` (0: a pie slice), from `startDegrees` over `sweepDegrees`. Angles
// run clockwise on the screen from the positive x axis, as GDI+ draws them; a negative sweep
// runs the other way, and a sweep of 360 or more is the whole ring.
struct RingSector {
  PointF center;
  double outerRadius = 0;
  double innerRadius = 0;
  double startDegrees = 0;
  double sweepDegrees = 0;

  // True when `p` lies in the sector (its edges included).
  bool Contains(PointF p) const;
};

// Mouse messages pack x into the low and y into the high 16 bits of their second parameter;
// both halves are signed, so points left of or above a window survive the round trip.
inline intptr_t PackPoint(Point p) {
  return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16) |
                               static_cast<uint16_t>(p.x));
}
inline Point UnpackPoint(intptr_t packed) {
  return {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>((packed >> 16) & 0xFFFF)};
}

}  // namespace ui
