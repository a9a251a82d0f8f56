#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class FileType : uint8_t {
  Unknown,  // the folder listing did not say; ask GetFileStatus
  RegularFile,
  Folder,
  SymbolicLink,
  Other,  // sockets, FIFOs, devices: never opened as files
};

// Which file a path reached: the same pair means the same file, whatever path led to it
// (hard links, bind mounts).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
  FileType type = FileType::Unknown;
  int64_t size = 0;
  // Bytes the file system keeps for the file. Below `size`: the file may have holes (or is
  // compressed, or keeps a small file inline), so a reader may ask where its data lies.
  int64_t allocatedBytes = 0;
  int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970 (UTC)
  FileIdentity identity;
  uint64_t linkCount = 0;
  bool ownerWritable = false;
};

enum class Links { Follow, DoNotFollow };

// The status of `path`; with Links::DoNotFollow a symbolic link reports itself. Empty when the
// path does not exist or cannot be reached.
std::optional<FileStatus> GetFileStatus(const std::string& path, Links links);

// `path` with every symbolic link, "." and ".." resolved, without a trailing '/' (except for
// "/" itself). Empty when the path does not exist or cannot be reached.
std::string ResolvePath(const std::string& path);

}  // namespace platform
