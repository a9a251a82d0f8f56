#pragma once

// Owners of GLib handles, shared by every part of platform/ that uses GLib (the window system,
// the shell). For platform/ sources only: headers above platform/ never include GLib.

#include <glib-object.h>

#include <memory>

namespace platform {

// Every GObject (PangoContext, PangoLayout, PangoFontMap, GdkPixbuf, GFile, ...).
struct GObjectReleaser {
  void operator()(void* object) const { g_object_unref(object); }
};
struct GFreeReleaser {
  void operator()(void* memory) const { g_free(memory); }
};
struct GErrorReleaser {
  void operator()(GError* error) const { g_error_free(error); }
};

template <typename T>
using UniqueGObject = std::unique_ptr<T, GObjectReleaser>;
using UniqueGChars = std::unique_ptr<gchar, GFreeReleaser>;
using UniqueGError = std::unique_ptr<GError, GErrorReleaser>;

}  // namespace platform
