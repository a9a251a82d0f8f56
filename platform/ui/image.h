#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/native_forward.h"

namespace ui {

// A decoded picture: a PNG, a BMP, or a GIF with all the frames of its animation. Each frame is
// the whole picture as it shows at that moment (the GIF's disposal already applied), so any
// frame can be drawn on its own.
//
// A file that is missing, empty, truncated, not one of the three formats, or otherwise
// undecodable gives an image in the failed state: IsValid() is false, it has no frames and no
// size, and drawing it draws nothing. Loading never throws or aborts on bad input.
//
// Images are made and drawn on the UI thread.
class Image {
 public:
  // An image in the failed state.
  Image();
  static Image FromFile(const std::string& path);
  static Image FromMemory(std::span<const std::byte> bytes);
  static Image FromMemory(const void* data, size_t size);
  ~Image();
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  bool IsValid() const { return !frames.empty(); }
  int32_t Width() const { return size.width; }
  int32_t Height() const { return size.height; }
  Size GetSize() const { return size; }

  // 1 for a still picture, the number of frames of an animation, 0 when failed.
  int32_t FrameCount() const { return static_cast<int32_t>(frames.size()); }
  // How long a frame shows, in milliseconds (0 for a still picture).
  int32_t FrameDelay(int32_t frame) const;
  // The frame that drawing uses; starts at 0. Out-of-range values are ignored.
  void SelectActiveFrame(int32_t frame);
  int32_t ActiveFrame() const { return activeFrame; }

  // The pixel of the active frame as straight-alpha ARGB; 0 outside the picture.
  Argb PixelAt(int32_t x, int32_t y) const;

  // A still copy of the `area` part of the active frame (cut to the picture); failed when the
  // area misses the picture.
  Image Crop(const Rect& area) const;
  // The active frame cut into cells of `cellSize`, row by row; cells cut off by the right or
  // bottom edge are left out.
  std::vector<Image> Cells(Size cellSize) const;
  // A copy in which every opaque pixel of colour `key` is transparent (all frames).
  Image WithKeyColor(ColorRef key) const;

  // For platform/ui only: the active frame's premultiplied ARGB32 pixels, or null.
  cairo_surface_t* NativeFrame() const;
  // The same with `key` pixels transparent; made once per key and kept.
  cairo_surface_t* NativeFrameKeyed(ColorRef key) const;

 private:
  struct Frame {
    UniqueCairoSurface pixels;
    int32_t delay = 0;
  };
  friend class ImageDecoder;

  std::vector<Frame> frames;
  Size size;
  int32_t activeFrame = 0;
  // The frames with a key colour made transparent, for drawing with that key; empty until the
  // first keyed draw.
  mutable std::vector<UniqueCairoSurface> keyedFrames;
  mutable ColorRef keyedColor = 0;
};

}  // namespace ui
