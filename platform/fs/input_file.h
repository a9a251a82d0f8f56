#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fs/file_status.h"

namespace platform {

// A regular file opened for reading at given offsets. Move-only; closes on destruction.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens `path` for reading. Fails (false) when the path is a symbolic link, when what it
  // names is not a regular file (a FIFO or device is never waited on), or, with `expected`
  // given, when it is not that file any more. The access time is left alone where the
  // system allows it.
  bool Open(const std::string& path, std::optional<FileIdentity> expected = std::nullopt);
  bool IsOpen() const { return descriptor >= 0; }

  // Reads up to `length` bytes at `offset` into `buffer`. Returns the number of bytes read
  // (fewer at the end of the file), or -1 on a read error.
  int64_t ReadAt(int64_t offset, void* buffer, size_t length) const;

 private:
  int descriptor = -1;  // -1: not open
};

}  // namespace platform
