/*
 * Lists one folder through a DIR stream opened without following a final symbolic link, and
 * answers questions about that folder through its descriptor: its identity, whether it lies on a
 * kernel pseudo file system, and whether it tops a mount. Next skips '.' and '..' and maps the
 * listing's d_type onto FileType. EntryStatus looks names up relative to the same descriptor, so
 * they resolve in the folder being listed. Every query gives a neutral answer (false, -1, empty)
 * when no folder is open.
 */
#include "platform/fs/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/fs/file_status_internal.h"

namespace platform {
namespace {

// File systems that describe the kernel, devices or processes. Walking them is slow at best;
// reading their files can block or change state. tmpfs (and with it devtmpfs, which reports
// the same magic) holds ordinary files and is not on the list.
constexpr std::array<unsigned long, 21> kPseudoFileSystems = {PROC_SUPER_MAGIC,
                                                              SYSFS_MAGIC,
                                                              CGROUP_SUPER_MAGIC,
                                                              CGROUP2_SUPER_MAGIC,
                                                              DEBUGFS_MAGIC,
                                                              TRACEFS_MAGIC,
                                                              SECURITYFS_MAGIC,
                                                              SELINUX_MAGIC,
                                                              SMACK_MAGIC,
                                                              PSTOREFS_MAGIC,
                                                              BPF_FS_MAGIC,
                                                              DEVPTS_SUPER_MAGIC,
                                                              BINFMTFS_MAGIC,
                                                              EFIVARFS_MAGIC,
                                                              HUGETLBFS_MAGIC,
                                                              NSFS_MAGIC,
                                                              0x19800202UL /* mqueue */,
                                                              0x62656570UL /* configfs */,
                                                              0x65735543UL /* fusectl */,
                                                              0x67596969UL /* rpc_pipefs */,
                                                              0x6e667364UL /* nfsd */};

// The header holds the stream as void*; this cast turns it back into a DIR*.
DIR* AsFolder(void* handle) {
  return static_cast<DIR*>(handle);
}

}  // namespace

void FolderReader::FolderCloser::operator()(void* handle) const {
  closedir(AsFolder(handle));
}

bool FolderReader::Open(const std::string& path) {
  // The old folder is closed first, so a failed Open leaves the reader closed rather than on the
  // previous folder.
  folder.reset();
  // O_NOFOLLOW makes a link as the last component fail, and O_DIRECTORY refuses anything that is
  // not a folder.
  int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return false;
  DIR* handle = fdopendir(descriptor);
  if (!handle) {
    // fdopendir takes the descriptor only when it succeeds, so on failure it is closed here.
    close(descriptor);
    return false;
  }
  folder.reset(handle);
  return true;
}

FileIdentity FolderReader::Identity() const {
  struct stat status {};
  // dirfd gives the stream's own descriptor, so this describes the folder being listed, not
  // whatever its path names now.
  if (!folder || fstat(dirfd(AsFolder(folder.get())), &status) != 0) return {};
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

bool FolderReader::IsOnPseudoFileSystem() const {
  struct statfs status {};
  if (!folder || fstatfs(dirfd(AsFolder(folder.get())), &status) != 0) return false;
  // The type is looked up in the list above; an unlisted type counts as an ordinary file system.
  auto type = static_cast<unsigned long>(status.f_type);
  return std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), type) !=
         kPseudoFileSystems.end();
}

bool FolderReader::IsMountRoot() const {
  if (!folder) return false;
  int descriptor = dirfd(AsFolder(folder.get()));
  struct statx status {};
  // The mount-root bit is used only when the kernel reports it in the attributes mask; otherwise
  // the fallback below decides.
  if (statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO, &status) == 0 &&
      (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
  // Kernels before 5.8 do not say; a mount of another device still shows in "..".
  struct stat self {};
  struct stat parent {};
  if (fstat(descriptor, &self) != 0 || fstatat(descriptor, "..", &parent, 0) != 0) return false;
  // A device other than that of '..' marks a mount boundary; the same inode as '..' is the case of
  // '/', whose '..' is itself.
  return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

bool FolderReader::Next(FolderEntry& entry) {
  if (!folder) return false;
  for (;;) {
    const dirent* next = readdir(AsFolder(folder.get()));
    if (!next) return false;
    const char* name = next->d_name;
    // Only exactly '.' and '..' are skipped; other names beginning with a dot, such as '.config',
    // are returned.
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    // The view points into the buffer readdir filled, which the next readdir may overwrite.
    entry.name = std::string_view(name);
    entry.inode = static_cast<uint64_t>(next->d_ino);
    switch (next->d_type) {
      case DT_REG:
        entry.type = FileType::RegularFile;
        break;
      case DT_DIR:
        entry.type = FileType::Folder;
        break;
      case DT_LNK:
        entry.type = FileType::SymbolicLink;
        break;
      // Unknown tells the caller to ask EntryStatus for the real type.
      case DT_UNKNOWN:
        entry.type = FileType::Unknown;
        break;
      // Sockets, FIFOs, block and character devices all become Other.
      default:
        entry.type = FileType::Other;
        break;
    }
    return true;
  }
}

int FolderReader::Descriptor() const {
  return folder ? dirfd(AsFolder(folder.get())) : -1;
}

std::optional<FileStatus> FolderReader::EntryStatus(const char* name) const {
  struct stat status {};
  // The name is resolved relative to the open folder, and AT_SYMLINK_NOFOLLOW makes a link report
  // itself.
  if (!folder || fstatat(dirfd(AsFolder(folder.get())), name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return FileStatusFromStat(status);
}

}  // namespace platform
