#pragma once

// Owners of the cairo, pango, GLib and gdk-pixbuf handles that platform/ui keeps. Declared once
// here so that every unit releases them the same way. For platform/ui sources only: public
// headers forward-declare what they need and never include this file.

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib-object.h>
#include <pango/pangocairo.h>

#include <memory>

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
// Every GObject (PangoContext, PangoLayout, PangoFontMap, GdkPixbuf, GdkPixbufLoader, ...).
struct GObjectReleaser {
  void operator()(void* object) const { g_object_unref(object); }
};
struct GFreeReleaser {
  void operator()(void* memory) const { g_free(memory); }
};
struct GErrorReleaser {
  void operator()(GError* error) const { g_error_free(error); }
};

using UniqueCairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternReleaser>;
using UniqueFontDescription = std::unique_ptr<PangoFontDescription, PangoFontDescriptionReleaser>;
using UniqueAttrList = std::unique_ptr<PangoAttrList, PangoAttrListReleaser>;
template <typename T>
using UniqueGObject = std::unique_ptr<T, GObjectReleaser>;
using UniqueGChars = std::unique_ptr<gchar, GFreeReleaser>;
using UniqueGError = std::unique_ptr<GError, GErrorReleaser>;

}  // namespace ui
