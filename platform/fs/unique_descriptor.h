#pragma once

#include <unistd.h>

#include <utility>

namespace platform {

// An open file descriptor (a file, a socket, a pipe end), closed when its owner goes.
class UniqueDescriptor {
 public:
  UniqueDescriptor() = default;
  explicit UniqueDescriptor(int descriptor) : descriptor(descriptor) {}
  ~UniqueDescriptor() { Reset(); }
  UniqueDescriptor(UniqueDescriptor&& other) noexcept : descriptor(other.Release()) {}
  UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueDescriptor(const UniqueDescriptor&) = delete;
  UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;

  // -1 when none is held.
  int Get() const { return descriptor; }
  explicit operator bool() const { return descriptor >= 0; }
  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(descriptor, -1); }
  // Closes the one held, then holds `replacement`.
  void Reset(int replacement = -1) {
    if (descriptor >= 0) close(descriptor);
    descriptor = replacement;
  }

 private:
  int descriptor = -1;
};

}  // namespace platform
