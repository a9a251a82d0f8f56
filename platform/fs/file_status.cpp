/*
 * Turns stat and lstat results into the portable FileStatus and resolves paths with realpath. The
 * other platform/fs sources share FileStatusFromStat and FileTypeFromMode through the internal
 * header.
 */
#include "platform/fs/file_status.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/fs/file_status_internal.h"

namespace platform {

FileType FileTypeFromMode(uint32_t mode) {
  if (S_ISREG(mode)) return FileType::RegularFile;
  if (S_ISDIR(mode)) return FileType::Folder;
  if (S_ISLNK(mode)) return FileType::SymbolicLink;
  return FileType::Other;
}

FileStatus FileStatusFromStat(const struct stat& status) {
  FileStatus result;
  result.type = FileTypeFromMode(status.st_mode);
  result.size = static_cast<int64_t>(status.st_size);
  // A 10 000-byte file kept in three 4 KiB blocks reports 24 units here, so 12 288 allocated
  // bytes.
  result.allocatedBytes = static_cast<int64_t>(status.st_blocks) * 512;  // POSIX block unit
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2 000 000 005.
  result.modifiedNs = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                      static_cast<int64_t>(status.st_mtim.tv_nsec);
  result.identity = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
  result.linkCount = static_cast<uint64_t>(status.st_nlink);
  result.ownerWritable = (status.st_mode & S_IWUSR) != 0;
  return result;
}

std::optional<FileStatus> GetFileStatus(const std::string& path, Links links) {
  struct stat status {};
  int result = links == Links::Follow ? stat(path.c_str(), &status) : lstat(path.c_str(), &status);
  if (result != 0) return std::nullopt;
  return FileStatusFromStat(status);
}

std::string ResolvePath(const std::string& path) {
  // realpath with a null buffer allocates its result with malloc, so free releases it when this
  // pointer leaves scope.
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  // A null result (missing path, no access, a component that is not a folder) gives the empty
  // string.
  if (!resolved) return {};
  return resolved.get();
}

}  // namespace platform
