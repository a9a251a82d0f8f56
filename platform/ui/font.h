#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

enum class Underline { No, Yes };

struct FontData;  // platform/ui only (text_engine.h)

// A font asked for the way the Windows code asks for one: by face, pixel height, weight and
// underline. A Font is a cheap handle to shared, immutable font data; equal requests share the
// same data, so copying and comparing fonts costs nothing. Faces resolve through fontconfig
// (see LoadFontConfig): "Arial" to Liberation Sans, "Meiryo UI" to VL PGothic, and text in
// scripts the face lacks (Japanese in "Arial") falls back to a font that has them.
//
// Fonts are made and used on the UI thread.
class Font {
 public:
  static constexpr int32_t kDefaultHeight = 16;
  static constexpr int32_t kNormalWeight = 400;
  static constexpr int32_t kBoldWeight = 700;

  // "Arial", 16 pixels, normal weight.
  Font();
  // `height` above 0 is the cell height in pixels (ascent + descent, as Windows reads a
  // positive height); below 0 it is the em size of -height pixels (a character height, as
  // GDI+ sizes a pixel font); 0 gives the default height. `weight` runs from 100 to 900
  // (0: normal, 400); 600 and above draw bold with faces that have only two weights.
  Font(std::string_view face, int32_t height, int32_t weight = kNormalWeight,
       Underline underline = Underline::No);

  const std::string& Face() const;
  int32_t Height() const;
  int32_t Weight() const;
  bool IsUnderlined() const;

  // Ascent + descent of the face at this size, in whole pixels: the height of one line.
  int32_t LineHeight() const;

  friend bool operator==(const Font& a, const Font& b) { return a.data == b.data; }

  // For platform/ui only.
  const FontData& Data() const { return *data; }

 private:
  std::shared_ptr<FontData> data;  // never null
};

// Loads the program's font configuration (the fonts.conf shipped beside the program) on top of
// the system's, so that the skin's face names find the intended fonts. Call it before the first
// text is drawn or measured; without a call, the first text use loads "fonts.conf" from the
// program's folder when there is one. Returns false (and keeps the system configuration) when
// the file is missing or malformed. UI thread only.
bool LoadFontConfig(const std::string& path);

// The font file that draws the first character of `text` in `font`, after fallback (empty when
// none is found). For diagnostics and tests: it shows which installed font a face resolved to.
std::string FontFileFor(const Font& font, std::string_view text);

// The number of characters of `text` that no installed font can draw in `font` (drawn as
// boxes). 0 means every character has a glyph.
int32_t MissingGlyphCount(const Font& font, std::string_view text);

}  // namespace ui
