#include "platform/fs/folder_handle.h"

#include <fcntl.h>

namespace platform {

bool FolderHandle::Open(const std::string& path) {
  // A trailing '/' would make the system follow a link in the last place.
  size_t end = path.find_last_not_of('/');
  std::string folder = end == std::string::npos ? "/" : path.substr(0, end + 1);
  // O_PATH: the folder is only a starting point for lookups; no read permission is needed on
  // it, just as for a lookup through the whole path. With O_NOFOLLOW a link opens as itself,
  // which O_DIRECTORY then refuses.
  descriptor.Reset(open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return IsOpen();
}

}  // namespace platform
