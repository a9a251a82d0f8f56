/*
 * Defines the releasers declared in native_forward.h, destroying the owned cairo context or
 * surface.
 */
#include "platform/ui/native_handles.h"

namespace ui {

void CairoReleaser::operator()(cairo_t* cairo) const {
  cairo_destroy(cairo);
}
void CairoSurfaceReleaser::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

}  // namespace ui
