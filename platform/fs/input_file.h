#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fs/file_status.h"

namespace platform {

class FolderHandle;
class FolderReader;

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
  // system allows it. `status`, when given, receives the opened file's status.
  bool Open(const std::string& path, std::optional<FileIdentity> expected = std::nullopt,
            FileStatus* status = nullptr);
  // Opens the entry `name` of a folder being listed, which the caller has just seen to be a
  // regular file: only that one name is looked up, and its type is not checked again (one
  // call less per file). A link is still refused, and O_NONBLOCK keeps a FIFO swapped in
  // meanwhile from blocking.
  bool OpenIn(const FolderReader& folder, const char* name);
  // Opens the entry `name` of an open folder with the checks of Open.
  bool OpenIn(const FolderHandle& folder, const char* name,
              std::optional<FileIdentity> expected = std::nullopt, FileStatus* status = nullptr);
  bool IsOpen() const { return descriptor >= 0; }

  // Reads up to `length` bytes at `offset` into `buffer`. Returns the number of bytes read
  // (fewer at the end of the file), or -1 on a read error.
  int64_t ReadAt(int64_t offset, void* buffer, size_t length) const;

  // The open file's status as it is now; empty when the file is not open.
  std::optional<FileStatus> Status() const;

  // Where a sparse file keeps its data. A hole reads as zeros. NextData is the first offset at
  // or after `offset` that holds data: kNoMoreData when only holes (or the end) follow, and
  // `offset` itself where the file system cannot tell. NextHole is the first offset at or after
  // `offset` where a hole starts; the end of the file counts as one, and kNoMoreData stands for
  // "not known" (read on). Neither moves anything that ReadAt depends on.
  static constexpr int64_t kNoMoreData = INT64_MAX;
  int64_t NextData(int64_t offset) const;
  int64_t NextHole(int64_t offset) const;

 private:
  enum class Check { None, RegularFile };
  bool OpenAt(int folder, const char* path, Check check, std::optional<FileIdentity> expected,
              FileStatus* status);

  int descriptor = -1;  // -1: not open
};

}  // namespace platform
