/*
 * Finds a picture by id with a binary search over a table sorted by id, then decodes its bytes
 * afresh on each call; a missing id gives an empty span or a failed image.
 */
#include "platform/ui/embedded_bitmaps.h"

#include <algorithm>

namespace ui {

std::span<const std::byte> FindEmbeddedBitmap(EmbeddedBitmapTable table, int32_t id) {
  auto found =
      std::lower_bound(table.begin(), table.end(), id,
                       [](const EmbeddedBitmap& entry, int32_t key) { return entry.id < key; });
  // lower_bound returns the first entry whose id is not below `id`, so a different id there means
  // the table lacks it.
  if (found == table.end() || found->id != id) return {};
  return std::as_bytes(std::span(found->data, found->size));
}

Image LoadEmbeddedBitmap(EmbeddedBitmapTable table, int32_t id) {
  std::span<const std::byte> bytes = FindEmbeddedBitmap(table, id);
  if (bytes.empty()) return Image();
  return Image::FromMemory(bytes);
}

}  // namespace ui
