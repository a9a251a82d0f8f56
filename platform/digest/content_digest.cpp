/*
 * Hashes bytes with XXH3-128 and keeps both 64-bit halves, high first.
 */
#include "platform/digest/content_digest.h"

#include <xxhash.h>

namespace platform {

ContentDigest DigestOf(const void* bytes, size_t length) {
  XXH128_hash_t hash = XXH3_128bits(bytes, length);
  return ContentDigest{hash.high64, hash.low64};
}

}  // namespace platform
