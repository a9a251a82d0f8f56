#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/image.h"

namespace ui {

// A picture compiled into the program: the bytes of "<id>.png".
struct EmbeddedBitmap {
  int32_t id = 0;
  const unsigned char* data = nullptr;  // static storage
  size_t size = 0;
};

// A table made by the build step zz_embed_bitmaps (cmake/EmbedBitmaps.cmake), sorted by id.
using EmbeddedBitmapTable = std::span<const EmbeddedBitmap>;

// The program's own pictures, from assets/bitmaps/. Defined by the zz_program_bitmaps library:
// link it to use this.
EmbeddedBitmapTable ProgramBitmaps();

// The bytes of picture `id` in `table`, or an empty span when the table has no such id.
std::span<const std::byte> FindEmbeddedBitmap(EmbeddedBitmapTable table, int32_t id);

// Picture `id` of `table`, decoded; a failed image when the id is missing or the bytes do not
// decode. Each call decodes afresh: callers keep what they draw often.
Image LoadEmbeddedBitmap(EmbeddedBitmapTable table, int32_t id);

}  // namespace ui
