/*
 * Tests whether a point lies in a ring sector, first by its distance from the centre, then by its
 * clockwise angle from the sector's start.
 */
#include "platform/ui/geometry.h"

#include <cmath>
#include <numbers>

namespace ui {

bool RingSector::Contains(PointF p) const {
  double dx = p.x - center.x;
  double dy = p.y - center.y;
  double distance = std::hypot(dx, dy);
  if (distance > outerRadius || distance < innerRadius) return false;
  double sweep = std::abs(sweepDegrees);
  if (sweep >= 360) return true;
  // A negative sweep is turned into a positive one from its far edge: start 0 and sweep -90 become
  // start -90 and sweep 90.
  double start = sweepDegrees < 0 ? startDegrees + sweepDegrees : startDegrees;
  double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;  // clockwise: y grows downwards
  double offset = std::fmod(angle - start, 360.0);
  if (offset < 0) offset += 360;
  return offset <= sweep;
}

}  // namespace ui
