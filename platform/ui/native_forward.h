#pragma once

// Forward declarations of the cairo handles that public platform/ui headers hold, with their
// releasers, so that those headers need not include cairo. The releasers are defined in
// native_handles.cpp; native_handles.h has the rest.

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ui {

struct CairoReleaser {
  void operator()(cairo_t* cairo) const;
};
struct CairoSurfaceReleaser {
  void operator()(cairo_surface_t* surface) const;
};

using UniqueCairo = std::unique_ptr<cairo_t, CairoReleaser>;
using UniqueCairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceReleaser>;

}  // namespace ui
