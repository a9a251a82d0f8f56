/*
 * Replaces every form of the global operator new and delete with versions built on malloc,
 * posix_memalign and free. The throwing forms retry through the new-handler and, when memory still
 * runs out, call OnOutOfMemory before they throw bad_alloc; the nothrow forms answer null instead.
 * Each delete form hands its pointer to free, so a block from any of these new forms can be
 * released by any of them.
 */
#include "platform/process/allocation.h"

#include <cstdlib>
#include <new>

#include "platform/process/crash_handler.h"

namespace platform {

void UseProgramAllocation() {}

}  // namespace platform

namespace {

// malloc, asking the new-handler for room as the standard operator new does. Null when neither
// helps.
void* Allocate(std::size_t size) {
  // A zero-byte request must still return a distinct non-null pointer, so one byte is asked for.
  if (size == 0) size = 1;
  for (;;) {
    if (void* block = std::malloc(size)) return block;
    std::new_handler handler = std::get_new_handler();
    // Without a handler the loop ends here. A handler that frees memory lets the next malloc
    // succeed, and one that throws leaves through the caller.
    if (!handler) return nullptr;
    handler();
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (size == 0) size = 1;
  auto bytes = static_cast<std::size_t>(alignment);
  // posix_memalign needs a multiple of sizeof(void*); where pointers take 8 bytes, an alignment of
  // 4 is raised to 8.
  if (bytes < sizeof(void*)) bytes = sizeof(void*);
  for (;;) {
    void* block = nullptr;
    // Success is a zero return, and block is read only then.
    if (posix_memalign(&block, bytes, size) == 0) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) return nullptr;
    handler();
  }
}

void* OrOutOfMemory(void* block) {
  if (block) return block;
  platform::OnOutOfMemory();
  throw std::bad_alloc();  // only without the crash handler
}

template <typename Allocation>
void* OrNull(Allocation allocate) noexcept {
  // A new-handler may throw; this catch keeps the exception from escaping the noexcept nothrow
  // forms.
  try {
    return allocate();
  } catch (...) {
    return nullptr;  // a new-handler that gave up
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return OrOutOfMemory(Allocate(size));
}
void* operator new[](std::size_t size) {
  return OrOutOfMemory(Allocate(size));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return OrOutOfMemory(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return OrOutOfMemory(AllocateAligned(size, alignment));
}

// The nothrow forms answer null, as their callers expect: no crash.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return OrNull([&] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return OrNull([&] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return OrNull([&] { return AllocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return OrNull([&] { return AllocateAligned(size, alignment); });
}

// The size and alignment arguments of the delete forms below are ignored, since free needs neither
// to release a block from malloc or posix_memalign.
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
// Used by the runtime when a constructor throws after a nothrow new; it releases the block like
// every other form.
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
