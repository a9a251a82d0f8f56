#pragma once

// Owners of the cairo, pango and gdk-pixbuf handles that platform/ui keeps, and the GLib ones
// shared with the rest of platform/. Declared once so that every unit releases them the same
// way. For platform/ui sources only: public headers forward-declare what they need and never
// include this file.

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <memory>

#include "platform/glib_handles.h"
#include "platform/ui/native_forward.h"

namespace ui {

struct CairoPatternReleaser {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
struct PangoFontDescriptionReleaser {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};
struct PangoAttrListReleaser {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};

using UniqueCairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternReleaser>;
using UniqueFontDescription = std::unique_ptr<PangoFontDescription, PangoFontDescriptionReleaser>;
using UniqueAttrList = std::unique_ptr<PangoAttrList, PangoAttrListReleaser>;
using platform::UniqueGChars;
using platform::UniqueGError;
using platform::UniqueGObject;

}  // namespace ui
