// DrawText and text measuring of DeviceContext, and the cache of laid-out texts behind them.

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/device_context.h"
#include "platform/ui/native_handles.h"
#include "platform/ui/pixels.h"
#include "platform/ui/text_engine.h"

namespace ui {
namespace {

constexpr uint32_t kLayoutFlags =
    DT_CENTER | DT_RIGHT | DT_WORDBREAK | DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT;
constexpr const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool Wraps(uint32_t format) {
  return (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
}
bool Ellipsizes(uint32_t format) {
  return format & DT_END_ELLIPSIS;
}
// Only a drawn, wrapped, ellipsized text is limited to the lines that fit the rectangle.
bool LimitsHeight(uint32_t format) {
  return Wraps(format) && Ellipsizes(format) && !(format & DT_CALCRECT);
}

// Laying out a text is the costly part of drawing it, and a window repaints the same captions
// again and again: keep the layouts of recent texts. Entries are dropped oldest first once
// the cache is full; a change of font configuration drops them all.
class LayoutCache {
 public:
  PangoLayout* Get(const FontData& font, std::string_view text, uint32_t format, int32_t width,
                   int32_t height) {
    format &= kLayoutFlags;
    if (!Wraps(format) && !Ellipsizes(format)) width = 0;
    if (!LimitsHeight(format)) height = 0;
    if (font.configGeneration != generation) {
      entries.clear();
      generation = font.configGeneration;
    }
    key.clear();
    AppendNumber(font.id);
    AppendNumber(format);
    AppendNumber(static_cast<uint32_t>(width));
    AppendNumber(static_cast<uint32_t>(height));
    key.append(text);
    ++clock;
    auto found = entries.find(key);
    if (found != entries.end()) {
      found->second.lastUse = clock;
      return found->second.layout.get();
    }
    if (entries.size() >= kCapacity) EvictOldestHalf();
    Entry& entry = entries[key];
    entry.layout.reset(MakeLayout(font, text, format, width, height));
    entry.lastUse = clock;
    return entry.layout.get();
  }

 private:
  static constexpr size_t kCapacity = 2048;
  struct Entry {
    UniqueGObject<PangoLayout> layout;
    uint64_t lastUse = 0;
  };

  void AppendNumber(uint64_t value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  }

  void EvictOldestHalf() {
    std::vector<uint64_t> uses;
    uses.reserve(entries.size());
    for (const auto& [unused, entry] : entries) uses.push_back(entry.lastUse);
    std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
    uint64_t median = uses[uses.size() / 2];
    std::erase_if(entries, [median](const auto& item) { return item.second.lastUse < median; });
  }

  static PangoLayout* MakeLayout(const FontData& font, std::string_view text, uint32_t format,
                                 int32_t width, int32_t height) {
    PangoLayout* layout = pango_layout_new(SharedPangoContext());
    pango_layout_set_font_description(layout, font.description.get());
    if (font.attributes) pango_layout_set_attributes(layout, font.attributes.get());
    std::string drawable = DrawableText(text, format & DT_SINGLELINE);
    pango_layout_set_text(layout, drawable.data(), static_cast<int>(drawable.size()));
    PangoAlignment alignment = (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                               : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                     : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, alignment);
    if (Wraps(format) || Ellipsizes(format)) {
      pango_layout_set_width(layout, std::max(width, 1) * PANGO_SCALE);
    }
    if (Wraps(format)) {
      // Long file names have no spaces: break them between characters rather than overflow.
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    if (Ellipsizes(format)) {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      // Without wrapping every paragraph stays one line (pango's -1); wrapped text keeps the
      // lines that fit and cuts the last of them.
      pango_layout_set_height(layout,
                              LimitsHeight(format) ? std::max(height, 1) * PANGO_SCALE : -1);
    }
    return layout;
  }

  std::unordered_map<std::string, Entry> entries;
  std::string key;  // reused to build each lookup key without allocating
  uint64_t clock = 0;
  uint64_t generation = 0;
};

LayoutCache& Cache() {
  static LayoutCache* cache = new LayoutCache;  // lives to the end of the process
  return *cache;
}

// A copy of `layout` with `highlights` as foreground colours, or null when they cannot be placed:
// the layout's text must be `text` byte for byte.
PangoLayout* WithHighlights(PangoLayout* layout, const FontData& font, std::string_view text,
                            std::span<const TextHighlight> highlights) {
  std::string_view shown = pango_layout_get_text(layout);
  if (shown != text) return nullptr;
  PangoAttrList* attributes =
      font.attributes ? pango_attr_list_copy(font.attributes.get()) : pango_attr_list_new();
  for (const TextHighlight& highlight : highlights) {
    if (highlight.begin >= highlight.end || highlight.end > text.size()) continue;
    // Both ends must be the start of a character (or the text's end).
    auto startsCharacter = [&](size_t at) {
      return at == text.size() ||
             g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at)) <
                 0x110000;
    };
    if (!startsCharacter(highlight.begin) || !startsCharacter(highlight.end)) continue;
    auto channel = [&](int shift) {
      return static_cast<guint16>(((highlight.color >> shift) & 0xFF) * 257);
    };
    for (PangoAttribute* attribute :
         {pango_attr_foreground_new(channel(16), channel(8), channel(0)),
          pango_attr_foreground_alpha_new(channel(24))}) {
      attribute->start_index = static_cast<guint>(highlight.begin);
      attribute->end_index = static_cast<guint>(highlight.end);
      pango_attr_list_insert(attributes, attribute);
    }
  }
  PangoLayout* copy = pango_layout_copy(layout);
  pango_layout_set_attributes(copy, attributes);
  pango_attr_list_unref(attributes);
  return copy;
}

PangoRectangle LogicalExtents(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return logical;
}

}  // namespace

std::string DrawableText(std::string_view text, bool singleLine) {
  bool valid = g_utf8_validate_len(text.data(), text.size(), nullptr);  // NUL counts as invalid
  bool hasBreak = singleLine && text.find_first_of("\r\n") != std::string_view::npos;
  if (valid && !hasBreak) return std::string(text);
  std::string result;
  if (valid) {
    result = text;
  } else {
    std::string withoutNul;
    withoutNul.reserve(text.size());
    for (char c : text) {
      if (c == '\0') {
        withoutNul += kReplacement;
      } else {
        withoutNul += c;
      }
    }
    UniqueGChars repaired(g_utf8_make_valid(withoutNul.data(), withoutNul.size()));
    result = repaired.get();
  }
  if (singleLine) {
    std::string joined;
    joined.reserve(result.size());
    for (size_t i = 0; i < result.size(); ++i) {
      if (result[i] == '\r' && i + 1 < result.size() && result[i + 1] == '\n') continue;
      joined += (result[i] == '\r' || result[i] == '\n') ? ' ' : result[i];
    }
    result = std::move(joined);
  }
  return result;
}

PangoLayout* CachedLayout(const FontData& font, std::string_view text, uint32_t format,
                          int32_t width, int32_t height) {
  return Cache().Get(Prepared(font), text, format, width, height);
}

int32_t DeviceContext::DrawText(std::string_view text, const Rect& rect, uint32_t format) {
  Rect copy = rect;
  return DrawText(text, copy, format);
}

int32_t DeviceContext::DrawText(std::string_view text, Rect& rect, uint32_t format) {
  return DrawLayout(text, rect, format, {});
}

int32_t DeviceContext::DrawText(std::string_view text, const Rect& rect, uint32_t format,
                                std::span<const TextHighlight> highlights) {
  Rect copy = rect;
  return DrawLayout(text, copy, format, highlights);
}

int32_t DeviceContext::DrawLayout(std::string_view text, Rect& rect, uint32_t format,
                                  std::span<const TextHighlight> highlights) {
  PangoLayout* layout = CachedLayout(font.Data(), text, format, rect.Width(), rect.Height());
  // The cached layout is shared: colours go on a copy of it.
  UniqueGObject<PangoLayout> coloured;
  if (!highlights.empty() && !(format & DT_CALCRECT)) {
    coloured.reset(WithHighlights(layout, font.Data(), text, highlights));
    if (coloured) layout = coloured.get();
  }
  PangoRectangle logical = LogicalExtents(layout);
  if (format & DT_CALCRECT) {
    rect.right = rect.left + logical.width;
    rect.bottom = rect.top + logical.height;
    return logical.height;
  }
  if (!cairo || text.empty()) return logical.height;
  int32_t x = rect.left;
  if (pango_layout_get_width(layout) < 0) {
    // Unbounded lines: pango aligns them to each other, the block is placed here.
    x -= logical.x;
    if (format & DT_CENTER) {
      x += (rect.Width() - logical.width) / 2;
    } else if (format & DT_RIGHT) {
      x += rect.Width() - logical.width;
    }
  }
  int32_t y = rect.top - logical.y;
  if (format & DT_VCENTER) {
    y += (rect.Height() - logical.height) / 2;
  } else if (format & DT_BOTTOM) {
    y += rect.Height() - logical.height;
  }
  cairo_t* cr = cairo.get();
  cairo_save(cr);
  if (!(format & DT_NOCLIP)) {
    cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(cr);
  }
  SetSourceArgb(cr, textColor);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  return logical.height;
}

Size DeviceContext::GetTextExtent(std::string_view text) {
  PangoRectangle logical = LogicalExtents(CachedLayout(font.Data(), text, DT_SINGLELINE, 0, 0));
  return {logical.width, logical.height};
}

}  // namespace ui
