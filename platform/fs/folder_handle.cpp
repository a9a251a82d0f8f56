#include "platform/fs/folder_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform {

FolderHandle::~FolderHandle() {
  Close();
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

bool FolderHandle::Open(const std::string& path) {
  Close();
  // A trailing '/' would make the system follow a link in the last place.
  size_t end = path.find_last_not_of('/');
  std::string folder = end == std::string::npos ? "/" : path.substr(0, end + 1);
  // O_PATH: the folder is only a starting point for lookups; no read permission is needed on
  // it, just as for a lookup through the whole path. With O_NOFOLLOW a link opens as itself,
  // which O_DIRECTORY then refuses.
  descriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return descriptor >= 0;
}

void FolderHandle::Close() {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

}  // namespace platform
