#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

namespace platform {

// A 128-bit digest of a run of bytes (XXH3-128). Equal bytes give equal digests; different
// bytes give equal ones only by a 2^-128 chance. It is no defence against files made to
// collide on purpose, so whatever deletes a file on its strength compares the bytes again.
struct ContentDigest {
  uint64_t high = 0;
  uint64_t low = 0;
  friend auto operator<=>(const ContentDigest&, const ContentDigest&) = default;
};

ContentDigest DigestOf(const void* bytes, size_t length);

}  // namespace platform
