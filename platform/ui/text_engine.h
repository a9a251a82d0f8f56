#pragma once

// The text machinery behind Font and DeviceContext::DrawText: one pango context for the
// process, the interned font data, and a cache of laid-out texts. For platform/ui sources only.

#include <pango/pangocairo.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/ui/native_handles.h"

namespace ui {

struct FontData {
  std::string face;
  int32_t height = 0;  // as asked for: above 0 a cell height, below 0 an em size
  int32_t weight = 0;
  bool underline = false;
  uint64_t id = 0;  // unique per font request; part of the layout cache key

  // Filled on first use and again after the font configuration changes.
  UniqueFontDescription description;
  UniqueAttrList attributes;  // underline, or null
  int32_t lineHeight = 0;
  uint64_t configGeneration = 0;  // 0: not measured yet
};

// The process-wide pango context, made on first use after the font configuration is in place.
PangoContext* SharedPangoContext();

// The font's pango description and metrics, measured for the current font configuration.
const FontData& Prepared(const FontData& font);

// Text as pango takes it: invalid UTF-8 and NUL bytes become U+FFFD; with `singleLine`, line
// breaks become spaces.
std::string DrawableText(std::string_view text, bool singleLine);

// A layout of `text` in `font` with the DrawText `format` flags and the rectangle's size
// (`width` and `height` in pixels, used only where the flags need them). The layout is owned by
// a cache and stays valid until the next call.
PangoLayout* CachedLayout(const FontData& font, std::string_view text, uint32_t format,
                          int32_t width, int32_t height);

}  // namespace ui
