/*
 * Checks a scanned file just before it is acted on. CheckRecordedFile compares what lstat reports
 * now with the size, time and identity the scan recorded. SameContent reads two files through
 * InputFile in equal chunks and compares them byte for byte.
 */
#include "platform/fs/file_checks.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/fs/file_status_internal.h"
#include "platform/fs/input_file.h"

namespace platform {

namespace {

// Large enough that a comparison of big files is bound by the disk, not by the calls.
constexpr size_t kCompareChunk = 256 * 1024;

}  // namespace

FileCheck CheckRecordedFile(const std::string& path, const RecordedFile& recorded) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    // ENOENT or ENOTDIR means the path is gone. Any other failure, such as EACCES, counts as
    // Changed, so a file that cannot be examined is never treated as unchanged.
    return errno == ENOENT || errno == ENOTDIR ? FileCheck::Missing : FileCheck::Changed;
  }
  FileStatus now = FileStatusFromStat(status);
  if (now.type != FileType::RegularFile || now.size != recorded.size ||
      now.modifiedNs != recorded.modifiedNs) {
    return FileCheck::Changed;
  }
  bool identityRecorded = recorded.identity != FileIdentity{};
  if (identityRecorded && now.identity != recorded.identity) return FileCheck::Changed;
  return FileCheck::Unchanged;
}

bool SameContent(const std::string& pathA, const std::string& pathB) {
  InputFile a;
  InputFile b;
  if (!a.Open(pathA) || !b.Open(pathB)) return false;
  std::vector<char> bufferA(kCompareChunk);
  std::vector<char> bufferB(kCompareChunk);
  for (int64_t offset = 0;; offset += static_cast<int64_t>(kCompareChunk)) {
    int64_t readA = a.ReadAt(offset, bufferA.data(), kCompareChunk);
    int64_t readB = b.ReadAt(offset, bufferB.data(), kCompareChunk);
    // Both files must yield the same count at each offset; unequal counts mean the files end at
    // different places.
    if (readA < 0 || readB < 0 || readA != readB) return false;
    if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<size_t>(readA)) != 0) return false;
    // ReadAt fills the whole chunk unless the file ends within it.
    if (readA < static_cast<int64_t>(kCompareChunk)) return true;
  }
}

}  // namespace platform
