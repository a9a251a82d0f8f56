/*
 * Wraps a read-only descriptor for a file. Every opening path goes through OpenAt, which refuses
 * links and never blocks on a FIFO; Open and the FolderHandle OpenIn also check the opened
 * descriptor with fstat for a regular file with the expected identity, while the FolderReader
 * OpenIn relies on the listing. ReadAt, NextData and NextHole work from explicit offsets with
 * pread and lseek, so reads never depend on a shared file position.
 */
#include "platform/fs/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fs/file_status_internal.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/folder_reader.h"

namespace platform {

InputFile::~InputFile() {
  if (descriptor >= 0) close(descriptor);
}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // Without this check, self-assignment would close the descriptor and then keep it.
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

bool InputFile::Open(const std::string& path, std::optional<FileIdentity> expected,
                     FileStatus* status) {
  return OpenAt(AT_FDCWD, path.c_str(), Check::RegularFile, expected, status);
}

bool InputFile::OpenIn(const FolderReader& folder, const char* name) {
  int folderDescriptor = folder.Descriptor();
  if (folderDescriptor < 0) return false;
  return OpenAt(folderDescriptor, name, Check::None, std::nullopt, nullptr);
}

bool InputFile::OpenIn(const FolderHandle& folder, const char* name,
                       std::optional<FileIdentity> expected, FileStatus* status) {
  if (folder.Descriptor() < 0) return false;
  return OpenAt(folder.Descriptor(), name, Check::RegularFile, expected, status);
}

bool InputFile::OpenAt(int folder, const char* path, Check check,
                       std::optional<FileIdentity> expected, FileStatus* openedStatus) {
  // A reopen closes the previous file first, so a failed open leaves the object closed.
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
  // O_NONBLOCK: a FIFO swapped in after the walk looked at the entry must not hang the scan.
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int opened = openat(folder, path, kFlags | O_NOATIME);
  // O_NOATIME is allowed only to the file's owner or a privileged process, so EPERM retries
  // without it.
  if (opened < 0 && errno == EPERM) opened = openat(folder, path, kFlags);  // not the owner
  if (opened < 0) return false;
  if (check == Check::None) {
    descriptor = opened;
    return true;
  }
  struct stat status {};
  // The check is made on the opened descriptor, not the path, so a file swapped in between lookup
  // and open cannot pass as the expected one.
  bool usable = fstat(opened, &status) == 0 && S_ISREG(status.st_mode);
  if (usable && expected) {
    usable = static_cast<uint64_t>(status.st_dev) == expected->device &&
             static_cast<uint64_t>(status.st_ino) == expected->inode;
  }
  if (!usable) {
    close(opened);
    return false;
  }
  descriptor = opened;
  // The status is written only after every check passes; on failure the caller's struct is left as
  // it was.
  if (openedStatus) *openedStatus = FileStatusFromStat(status);
  return true;
}

int64_t InputFile::ReadAt(int64_t offset, void* buffer, size_t length) const {
  if (descriptor < 0) return -1;
  size_t done = 0;
  while (done < length) {
    ssize_t got = pread(descriptor, static_cast<char*>(buffer) + done, length - done,
                        static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0) {
      // A signal during pread retries the same remaining span.
      if (errno == EINTR) continue;
      return -1;
    }
    // Zero means end of file: asking for 100 bytes at offset 950 of a 1000-byte file returns 50.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<int64_t>(done);
}

std::optional<FileStatus> InputFile::Status() const {
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0) return std::nullopt;
  return FileStatusFromStat(status);
}

int64_t InputFile::NextData(int64_t offset) const {
  if (descriptor < 0) return offset;
  off_t found = lseek(descriptor, static_cast<off_t>(offset), SEEK_DATA);
  if (found >= 0) return static_cast<int64_t>(found);
  // ENXIO: nothing but holes from here to the end. Anything else (no support): all data.
  return errno == ENXIO ? kNoMoreData : offset;
}

int64_t InputFile::NextHole(int64_t offset) const {
  if (descriptor < 0) return kNoMoreData;
  off_t found = lseek(descriptor, static_cast<off_t>(offset), SEEK_HOLE);
  // Any failure of SEEK_HOLE gives kNoMoreData, so the caller reads on as if the file had no
  // holes.
  return found >= 0 ? static_cast<int64_t>(found) : kNoMoreData;
}

}  // namespace platform
