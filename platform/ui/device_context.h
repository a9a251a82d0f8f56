#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/ui/brush.h"
#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/native_forward.h"
#include "platform/ui/surface.h"
#include "platform/ui/text_format.h"

namespace ui {

class Image;

// A part of a text drawn in a colour of its own: the bytes [begin, end) of the UTF-8 text.
struct TextHighlight {
  size_t begin = 0;
  size_t end = 0;
  Argb color = 0;  // straight-alpha ARGB
};

// Drawing onto a Surface, in the coordinates of one window: (0, 0) is the window's top-left
// corner, and nothing reaches the surface outside the window's clip rectangle. This is what the
// Windows code calls a device context; colours are 0x00BBGGRR unless a call says ARGB.
//
// Rectangles, lines and copies are pixel-exact (no anti-aliasing); ellipses, arcs and ring
// sectors are anti-aliased. A context over an invalid surface draws nothing, but still measures
// text. UI thread only.
class DeviceContext {
 public:
  // The whole surface, origin at its top-left corner.
  explicit DeviceContext(Surface& target);
  // `origin` and `clip` are in surface coordinates.
  DeviceContext(Surface& target, Point origin, Rect clip);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // --- Rectangles ---
  void FillRect(const Rect& rect, ColorRef color);
  // A one-pixel frame just inside the rectangle.
  void FrameRect(const Rect& rect, ColorRef color);

  // --- Lines and gradients (pixel-exact) ---
  // A pen line from `from` up to, not including, `to` (as LineTo draws it), `width` pixels
  // thick around its middle.
  void DrawLine(Point from, Point to, ColorRef color, int32_t width = 1);
  // Fills `rect` with a vertical gradient from `topColor` at its top edge to `bottomColor` at
  // its bottom edge (GradientFill's vertical rectangle).
  void GradientFillVertical(const Rect& rect, ColorRef topColor, ColorRef bottomColor);

  // --- Anti-aliased shapes ---
  void FillRectangle(const RectF& rect, const Brush& brush);
  // The ellipse that fits `bounds`.
  void FillEllipse(const RectF& bounds, const Brush& brush);
  void FillRingSector(const RingSector& sector, const Brush& brush);
  // Outlines, `width` pixels wide, centred on the ellipse that fits `bounds`.
  void DrawEllipse(const RectF& bounds, Argb color, double width = 1);
  // Part of that outline, from `startDegrees` over `sweepDegrees` (clockwise from 3 o'clock).
  void DrawArc(const RectF& bounds, double startDegrees, double sweepDegrees, Argb color,
               double width = 1);

  // --- Copies between contexts ---
  // Copies `width` × `height` pixels from `source` at (sourceX, sourceY) to (x, y), both in
  // their context's own coordinates; the pixels replace what was there (SRCCOPY). Copying a
  // context onto itself is allowed when the areas do not overlap.
  void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext& source,
              int32_t sourceX, int32_t sourceY);
  // Copies the `sourceRect` part of `source` scaled into `destination`.
  void StretchBlt(const Rect& destination, const DeviceContext& source, const Rect& sourceRect);
  // As StretchBlt, but the source is blended over what is there by its alpha, so that the
  // transparent parts of an off-screen picture leave the target as it was.
  void AlphaBlend(const Rect& destination, const DeviceContext& source, const Rect& sourceRect);

  // --- Images: blended over what is there; a failed image draws nothing ---
  // At its own size with its top-left corner at `topLeft` (the active frame of an animation).
  void DrawImage(const Image& image, Point topLeft);
  // Scaled into `destination`.
  void DrawImage(const Image& image, const Rect& destination);
  // The `source` part of the image scaled into `destination`.
  void DrawImage(const Image& image, const Rect& destination, const Rect& source);
  // Scaled into `destination`, leaving out every pixel of colour `key`: what is beneath shows
  // through there.
  void DrawImageKeyed(const Image& image, const Rect& destination, ColorRef key);
  // The `source` part repeated over `destination` from its top-left corner, row by row; the
  // last row and column of tiles are cut to fit.
  void TileImage(const Image& image, const Rect& destination, const Rect& source);

  // --- Text ---
  // Draws `text` (UTF-8; invalid bytes draw as U+FFFD) in the selected font and text colour
  // inside `rect`, placed by the DT_* `format` flags, clipped to `rect` unless DT_NOCLIP.
  // Returns the height of the text in pixels. With DT_CALCRECT nothing is drawn: `rect` keeps
  // its top-left corner and takes the text's size (with DT_WORDBREAK the lines are broken at
  // the rectangle's width first).
  int32_t DrawText(std::string_view text, Rect& rect, uint32_t format);
  int32_t DrawText(std::string_view text, const Rect& rect, uint32_t format);
  // The same, with the `highlights` drawn in their own colours instead of the text colour, so
  // that words stand out wherever the layout puts them. A highlight that does not start and end
  // on character boundaries is left out, as are all of them when the text had to be repaired
  // (invalid UTF-8) or joined into one line.
  int32_t DrawText(std::string_view text, const Rect& rect, uint32_t format,
                   std::span<const TextHighlight> highlights);
  // The size of `text` on one line in the selected font.
  Size GetTextExtent(std::string_view text);

  // The font DrawText uses; a new context starts with Font().
  const Font& GetFont() const { return font; }
  // Selects a font and returns the one it replaces. FontScope restores it for you.
  Font SelectFont(const Font& newFont);
  // Sets the text colour and returns the previous one (its alpha dropped).
  ColorRef SetTextColor(ColorRef color);
  // The same with straight-alpha ARGB, for callers that draw translucent text.
  Argb SetTextArgb(Argb argb);
  Argb GetTextArgb() const { return textColor; }

  // --- Where it draws ---
  // The part of the context that drawing can reach, in its own coordinates.
  Rect ClipBox() const;
  Surface& Target() const { return target; }
  // The context's origin in surface coordinates.
  Point Origin() const { return origin; }
  // For platform/ui only.
  cairo_t* Native() const { return cairo.get(); }

 private:
  enum class Compose { Replace, Blend };
  int32_t DrawLayout(std::string_view text, Rect& rect, uint32_t format,
                     std::span<const TextHighlight> highlights);
  void Blit(const Rect& destination, const DeviceContext& source, const Rect& sourceRect,
            Compose compose);
  // Paints `pixels` (of `size`) scaled to fit `destination`.
  void PaintScaled(cairo_surface_t* pixels, Size size, const Rect& destination, Compose compose);

  Surface& target;  // owned by the caller; outlives the context
  Point origin;
  UniqueCairo cairo;  // null when the surface is invalid
  Font font;
  Argb textColor = 0xFF000000;
};

// Narrows the clip of a context to `rect` (in the context's coordinates) for one scope; the
// previous clip comes back when the scope ends. Scopes nest.
class ClipScope {
 public:
  ClipScope(DeviceContext& dc, const Rect& rect);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  cairo_t* cairo;  // owned by the context, which outlives the scope; null when invalid
};

// Selects a font (and, optionally, a text colour) for one scope and puts the previous ones back
// when it ends.
class FontScope {
 public:
  FontScope(DeviceContext& dc, const Font& font);
  FontScope(DeviceContext& dc, const Font& font, ColorRef textColor);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  DeviceContext& dc;  // outlives the scope
  Font previousFont;
  Argb previousColor;
};

}  // namespace ui
