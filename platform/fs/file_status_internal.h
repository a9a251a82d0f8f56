#pragma once

// Shared by the sources of platform/fs only.

#include <sys/stat.h>

#include "platform/fs/file_status.h"

namespace platform {

FileType FileTypeFromMode(uint32_t mode);
FileStatus FileStatusFromStat(const struct stat& status);

}  // namespace platform
