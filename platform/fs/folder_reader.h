#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/file_status.h"

namespace platform {

struct FolderEntry {
  std::string_view name;              // valid until the next call of Next(); never "." or ".."
  FileType type = FileType::Unknown;  // from the listing; Unknown on file systems that omit it
  uint64_t inode = 0;                 // of the entry in this folder, before any mount on top of it
};

// Lists one folder, entry by entry, in the order the file system gives. One reader belongs to
// one thread at a time.
class FolderReader {
 public:
  FolderReader() = default;
  FolderReader(FolderReader&&) = default;
  FolderReader& operator=(FolderReader&&) = default;

  // Opens `path` for listing. A symbolic link as the last component of `path` is not followed
  // (Open fails), so a walk that opens folders through this never leaves through a link.
  // False when the folder cannot be read (missing, not a folder, no permission).
  bool Open(const std::string& path);
  bool IsOpen() const { return folder != nullptr; }
  void Close() { folder.reset(); }

  // Device and inode of the open folder.
  FileIdentity Identity() const;
  // True when the open folder lies on a file system that describes the kernel rather than
  // holding files (proc, sysfs, cgroup, debugfs, devpts, ...): a walk does not enter it.
  bool IsOnPseudoFileSystem() const;

  // True when the open folder is the top of a mounted file system ("/", a disk's or a stick's
  // mount folder, a bind mount).
  bool IsMountRoot() const;

  // The next entry; false at the end of the folder or on a read error.
  bool Next(FolderEntry& entry);

  // Status of the entry `name` of this folder; a symbolic link reports itself.
  std::optional<FileStatus> EntryStatus(const char* name) const;

  // For platform/fs only: the open folder's descriptor, or -1.
  int Descriptor() const;

 private:
  struct FolderCloser {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, FolderCloser> folder;  // a DIR*
};

}  // namespace platform
