#pragma once

#include <cstdint>
#include <string>

#include "platform/fs/file_status.h"

// The checks a file must pass just before it is moved away on the strength of an earlier scan:
// the path must still hold the file the scan saw, unchanged, and a copy that stays must still
// hold the same bytes.

namespace platform {

// What a scan saw of a file.
struct RecordedFile {
  int64_t size = 0;
  int64_t modifiedNs = 0;  // nanoseconds since 1970 (UTC)
  FileIdentity identity;   // {0, 0}: not recorded, so not compared
};

enum class FileCheck {
  Unchanged,  // a regular file with the recorded size, modification time and identity
  Changed,    // something else is there: another size, time or file, a link, a folder; or the
              // path cannot be examined (no rights), which is never taken for "unchanged"
  Missing,    // nothing is there any more
};

// Compares what `path` holds now with `recorded`. Uses lstat: a symbolic link is never
// followed, and a link where the file was is Changed. Any thread.
FileCheck CheckRecordedFile(const std::string& path, const RecordedFile& recorded);

// True when both paths name regular files (not links) that hold the same bytes. Both are read
// from the start in step and the reading stops at the first difference; a file that cannot be
// opened or read gives false. Blocks on I/O for up to the length of the files: call it on a
// worker thread.
bool SameContent(const std::string& pathA, const std::string& pathB);

}  // namespace platform
