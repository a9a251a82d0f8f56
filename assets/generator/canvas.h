// Drawing helpers for the asset generator: a cairo image surface with the few shapes, gradients
// and text calls the pictures need. This is a build tool, not part of the program, so it talks to
// cairo and pango directly.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zzgen {

// An sRGB colour with straight alpha, written the way designers write colours: Rgb(0x1C212B).
struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;

  constexpr Rgb() = default;
  constexpr explicit Rgb(uint32_t rgb, double alpha = 1.0)
      : r(((rgb >> 16) & 0xFF) / 255.0),
        g(((rgb >> 8) & 0xFF) / 255.0),
        b((rgb & 0xFF) / 255.0),
        a(alpha) {}

  Rgb WithAlpha(double alpha) const;
  // Moves each channel the given share (0..1) of the way to `other`.
  Rgb Mix(const Rgb& other, double share) const;
};

// The program's colour values are 0x00BBGGRR; the palette below is written in RGB.
constexpr Rgb FromColorRef(uint32_t colorRef) {
  return Rgb(((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF));
}

enum class Weight { Normal, Bold };

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  cairo_t* Cr() { return cr; }
  cairo_surface_t* Surface() { return surface; }

  void Clear(const Rgb& colour);
  void SetSource(const Rgb& colour);
  // A vertical gradient from `top` at y0 to `bottom` at y1, left as the current source.
  void SetVerticalGradient(double y0, const Rgb& top, double y1, const Rgb& bottom);

  void RoundedRectPath(double x, double y, double w, double h, double radius);
  void FillRoundedRect(double x, double y, double w, double h, double radius, const Rgb& colour);
  void FillRoundedRectGradient(double x, double y, double w, double h, double radius,
                               const Rgb& top, const Rgb& bottom);
  void StrokeRoundedRect(double x, double y, double w, double h, double radius, double lineWidth,
                         const Rgb& colour);
  void FillCircle(double cx, double cy, double radius, const Rgb& colour);
  void StrokeCircle(double cx, double cy, double radius, double lineWidth, const Rgb& colour);
  void Line(double x0, double y0, double x1, double y1, double lineWidth, const Rgb& colour);
  // A polyline with round joins and caps, e.g. a check mark or a chevron.
  void Polyline(std::initializer_list<double> xy, double lineWidth, const Rgb& colour);
  // A soft round glow: a radial gradient from `colour` at the centre to transparent at `radius`.
  void Glow(double cx, double cy, double radius, const Rgb& colour);

  // One line of text; (x, y) is the top-left of its logical box unless centred.
  // Returns the logical width in pixels.
  double Text(const std::string& utf8, double x, double y, double pixelHeight, Weight weight,
              const Rgb& colour, const char* family = "Liberation Sans");
  double TextWidth(const std::string& utf8, double pixelHeight, Weight weight,
                   const char* family = "Liberation Sans");
  // Text centred in the box, single line.
  void TextCentred(const std::string& utf8, double x, double y, double w, double h,
                   double pixelHeight, Weight weight, const Rgb& colour,
                   const char* family = "Liberation Sans");

  // Copies `other` with its top-left at (x, y).
  void Paint(Canvas& other, double x, double y, double alpha = 1.0);

  // Writes the canvas as a PNG. Returns false when the file cannot be written.
  bool SavePng(const std::string& path);

  // Straight-alpha RGBA of one pixel (for the GIF writer and the white-key pictures).
  void PixelRgba(int x, int y, uint8_t rgba[4]);
  // Writes one opaque pixel, bypassing compositing.
  void SetPixelRgb(int x, int y, uint8_t r, uint8_t g, uint8_t b);

 private:
  int width = 0;
  int height = 0;
  cairo_surface_t* surface = nullptr;  // owned
  cairo_t* cr = nullptr;               // owned
};

// Same output for the same input on every run: the fonts are named, hinting is off.
void ConfigureText(cairo_t* cr);

}  // namespace zzgen
