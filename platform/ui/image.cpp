// gdk-pixbuf's animation iterator takes GTimeVal, which GLib marks deprecated; there is no
// other way to step through a GIF's frames.
#define GLIB_DISABLE_DEPRECATION_WARNINGS

#include "platform/ui/image.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/ui/native_handles.h"
#include "platform/ui/pixels.h"

namespace ui {
namespace {

// Only the three formats the skin uses are decoded. Choosing the loader by the file's own
// signature keeps gdk-pixbuf's other loaders (some of which accept almost any bytes) away from
// damaged or foreign files.
std::optional<const char*> LoaderFor(std::span<const std::byte> bytes) {
  auto startsWith = [&](std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
  };
  if (startsWith("\x89PNG\r\n\x1a\n")) return "png";
  if (startsWith("GIF87a") || startsWith("GIF89a")) return "gif";
  if (startsWith("BM")) return "bmp";
  return std::nullopt;
}

// The number of frames a GIF stream declares, counted from its block structure. gdk-pixbuf's
// iterator loops forever and does not say how many frames there are.
int32_t CountGifFrames(std::span<const std::byte> bytes) {
  size_t size = bytes.size();
  auto at = [&](size_t i) { return i < size ? std::to_integer<uint8_t>(bytes[i]) : 0; };
  auto skipSubBlocks = [&](size_t i) {
    while (i < size) {
      uint8_t length = at(i);
      i += 1 + length;
      if (length == 0) return i;
    }
    return size + 1;  // ran off the end
  };
  size_t i = 13;  // header and logical screen descriptor
  if (size < i) return 0;
  if (at(10) & 0x80) i += 3u << ((at(10) & 0x07) + 1);  // global colour table
  int32_t frames = 0;
  while (i < size) {
    uint8_t block = at(i);
    if (block == 0x3B) break;  // trailer
    if (block == 0x21) {       // extension: label, then data sub-blocks
      i = skipSubBlocks(i + 2);
    } else if (block == 0x2C) {  // image descriptor
      uint8_t flags = at(i + 9);
      i += 10;
      if (flags & 0x80) i += 3u << ((flags & 0x07) + 1);  // local colour table
      i = skipSubBlocks(i + 1);                           // LZW code size, then the data
      if (i <= size) ++frames;
    } else {
      break;  // damaged: keep the frames counted so far
    }
  }
  return frames;
}

// gdk-pixbuf rows (RGB or RGBA, straight alpha, padded) to a premultiplied ARGB32 surface.
UniqueCairoSurface ToSurface(GdkPixbuf* pixbuf) {
  int32_t width = gdk_pixbuf_get_width(pixbuf);
  int32_t height = gdk_pixbuf_get_height(pixbuf);
  int32_t channels = gdk_pixbuf_get_n_channels(pixbuf);
  bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3)) return nullptr;
  UniqueCairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
  int32_t sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  int32_t targetStride = cairo_image_surface_get_stride(surface.get());
  for (int32_t y = 0; y < height; ++y) {
    const guint8* in = source + static_cast<ptrdiff_t>(y) * sourceStride;
    auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
    for (int32_t x = 0; x < width; ++x, in += channels) {
      uint32_t a = alpha ? in[3] : 255;
      out[x] = Premultiplied((a << 24) | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

UniqueCairoSurface CopyArea(cairo_surface_t* source, const Rect& area) {
  UniqueCairoSurface copy(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.Width(), area.Height()));
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  UniqueCairo cairo(cairo_create(copy.get()));
  cairo_set_source_surface(cairo.get(), source, -area.left, -area.top);
  cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cairo.get());
  return copy;
}

UniqueCairoSurface Keyed(cairo_surface_t* source, ColorRef key) {
  int32_t width = cairo_image_surface_get_width(source);
  int32_t height = cairo_image_surface_get_height(source);
  UniqueCairoSurface copy = CopyArea(source, {0, 0, width, height});
  if (!copy) return nullptr;
  cairo_surface_flush(copy.get());
  uint32_t keyPixel = ToArgb(key);
  unsigned char* data = cairo_image_surface_get_data(copy.get());
  int32_t stride = cairo_image_surface_get_stride(copy.get());
  for (int32_t y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < width; ++x) {
      if (row[x] == keyPixel) row[x] = 0;
    }
  }
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

}  // namespace

// Turns bytes into frames; a friend of Image so that Image keeps no decoding in its header.
class ImageDecoder {
 public:
  static Image Decode(std::span<const std::byte> bytes) {
    Image image;
    std::optional<const char*> type = LoaderFor(bytes);
    if (!type) return image;
    UniqueGObject<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(*type, nullptr));
    if (!loader) return image;
    bool written = gdk_pixbuf_loader_write(
        loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    // Closing is required even after a failed write; its own verdict covers truncated files.
    bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    if (!written || !closed) return image;
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader.get());  // loader's
    if (!animation) return image;
    if (gdk_pixbuf_animation_is_static_image(animation)) {
      AddFrame(image, gdk_pixbuf_animation_get_static_image(animation), 0);
    } else {
      int32_t count = std::string_view(*type) == "gif" ? CountGifFrames(bytes) : 1;
      AddAnimationFrames(image, animation, std::max(count, 1));
    }
    if (!image.frames.empty()) {
      image.size = {cairo_image_surface_get_width(image.frames[0].pixels.get()),
                    cairo_image_surface_get_height(image.frames[0].pixels.get())};
    }
    return image;
  }

  static void AddFrame(Image& image, GdkPixbuf* pixbuf, int32_t delay) {
    if (!pixbuf) return;
    UniqueCairoSurface pixels = ToSurface(pixbuf);
    if (!pixels) return;
    image.frames.push_back({std::move(pixels), delay});
  }

  // Steps the iterator from a fixed start time by each frame's own delay, so every frame is
  // visited once, composed as it shows.
  static void AddAnimationFrames(Image& image, GdkPixbufAnimation* animation, int32_t count) {
    GTimeVal time{0, 0};
    UniqueGObject<GdkPixbufAnimationIter> iterator(gdk_pixbuf_animation_get_iter(animation, &time));
    if (!iterator) return;
    for (int32_t i = 0; i < count; ++i) {
      int32_t delay = gdk_pixbuf_animation_iter_get_delay_time(iterator.get());
      AddFrame(image, gdk_pixbuf_animation_iter_get_pixbuf(iterator.get()), std::max(delay, 0));
      if (delay <= 0) break;  // the last frame shows for ever
      g_time_val_add(&time, static_cast<glong>(delay) * 1000);
      gdk_pixbuf_animation_iter_advance(iterator.get(), &time);
    }
  }

  static Image Still(UniqueCairoSurface pixels) {
    Image image;
    if (!pixels) return image;
    image.size = {cairo_image_surface_get_width(pixels.get()),
                  cairo_image_surface_get_height(pixels.get())};
    image.frames.push_back({std::move(pixels), 0});
    return image;
  }
};

Image::Image() = default;
Image::~Image() = default;
Image::Image(Image&& other) noexcept = default;
Image& Image::operator=(Image&& other) noexcept = default;

Image Image::FromFile(const std::string& path) {
  // A folder, a vanished or an unreadable file fails here, with nothing thrown.
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return Image();
  UniqueGChars bytes(contents);
  return FromMemory(bytes.get(), length);
}

Image Image::FromMemory(std::span<const std::byte> bytes) {
  return ImageDecoder::Decode(bytes);
}

Image Image::FromMemory(const void* data, size_t size) {
  if (!data) return Image();
  return FromMemory(std::span(static_cast<const std::byte*>(data), size));
}

int32_t Image::FrameDelay(int32_t frame) const {
  if (frame < 0 || frame >= FrameCount()) return 0;
  return frames[static_cast<size_t>(frame)].delay;
}

void Image::SelectActiveFrame(int32_t frame) {
  if (frame >= 0 && frame < FrameCount()) activeFrame = frame;
}

Argb Image::PixelAt(int32_t x, int32_t y) const {
  return PixelOf(NativeFrame(), x, y);
}

Image Image::Crop(const Rect& area) const {
  Rect inside = area.Intersect({0, 0, size.width, size.height});
  if (!IsValid() || inside.IsEmpty()) return Image();
  return ImageDecoder::Still(CopyArea(NativeFrame(), inside));
}

std::vector<Image> Image::Cells(Size cellSize) const {
  std::vector<Image> cells;
  if (!IsValid() || cellSize.width < 1 || cellSize.height < 1) return cells;
  for (int32_t top = 0; top + cellSize.height <= size.height; top += cellSize.height) {
    for (int32_t left = 0; left + cellSize.width <= size.width; left += cellSize.width) {
      cells.push_back(Crop(Rect::FromSize({left, top}, cellSize)));
    }
  }
  return cells;
}

Image Image::WithKeyColor(ColorRef key) const {
  Image copy;
  for (const Frame& frame : frames) {
    UniqueCairoSurface pixels = Keyed(frame.pixels.get(), key);
    if (!pixels) return Image();
    copy.frames.push_back({std::move(pixels), frame.delay});
  }
  copy.size = size;
  copy.activeFrame = activeFrame;
  return copy;
}

cairo_surface_t* Image::NativeFrame() const {
  if (!IsValid()) return nullptr;
  return frames[static_cast<size_t>(activeFrame)].pixels.get();
}

cairo_surface_t* Image::NativeFrameKeyed(ColorRef key) const {
  if (!IsValid()) return nullptr;
  if (keyedFrames.empty() || keyedColor != key) {
    keyedFrames.clear();
    for (const Frame& frame : frames) keyedFrames.push_back(Keyed(frame.pixels.get(), key));
    keyedColor = key;
  }
  return keyedFrames[static_cast<size_t>(activeFrame)].get();
}

}  // namespace ui
