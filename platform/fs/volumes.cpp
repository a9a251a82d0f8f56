/*
 * Parses the kernel's mount table into MountPoint records, filters them, looks them up by path,
 * and asks sysfs and statvfs about the devices and space behind them. ReadMountTable reads
 * /proc/self/mountinfo once; ParseMountInfo splits it into lines, ParseLine splits each line into
 * blank-separated fields, and Unescape decodes the octal escapes in paths. The lookups compare
 * paths as text against a table the caller passes in, so one table can answer many questions
 * without rereading the file. Only IsRemovableDisk and QueryVolumeSpace touch the file system
 * beyond /proc.
 */
#include "platform/fs/volumes.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/fs/file_status.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 24> kPseudoTypes = {
    "proc",    "sysfs",      "devtmpfs",   "devpts",    "cgroup",      "cgroup2",
    "debugfs", "tracefs",    "securityfs", "pstore",    "bpf",         "configfs",
    "fusectl", "mqueue",     "hugetlbfs",  "autofs",    "binfmt_misc", "efivarfs",
    "nsfs",    "rpc_pipefs", "nfsd",       "selinuxfs", "smackfs",     "devfs"};

constexpr std::array<std::string_view, 16> kNetworkTypes = {
    "nfs",  "nfs4",      "cifs",   "smb3", "smbfs", "ncpfs", "9p",       "afs",
    "ceph", "glusterfs", "lustre", "coda", "davfs", "sshfs", "virtiofs", "gfs2"};

template <size_t N>
bool IsIn(const std::array<std::string_view, N>& list, std::string_view type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

// mountinfo writes a blank, a tab, a line break and a backslash in a path as \040, \011, \012
// and \134.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // Three characters must follow the backslash; a backslash without three octal digits after it
    // is copied as it is.
    if (field[i] == '\\' && i + 3 < field.size()) {
      std::string_view digits = field.substr(i + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        // Three octal digits make one byte: \"\\040\" gives (0 << 6) | (4 << 3) | 0 = 32, a blank.
        out.push_back(static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                        (digits[2] - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    // A run of blanks gives no empty fields, so \"a  b\" yields two fields.
    if (end > start) fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// "major:minor"; false when it is not two numbers.
bool ParseDevice(std::string_view text, uint32_t& major, uint32_t& minor) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return false;
  auto number = [](std::string_view digits, uint32_t& value) {
    // At most nine digits keep value * 10 + digit within uint32_t: 999,999,999 fits below 2^32.
    if (digits.empty() || digits.size() > 9) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return true;
  };
  return number(text.substr(0, colon), major) && number(text.substr(colon + 1), minor);
}

// One line: id parent major:minor root mount-point options [optional fields...] - type source
// super-options.
std::optional<MountPoint> ParseLine(std::string_view line) {
  std::vector<std::string_view> fields = Fields(line);
  // The search for \"-\" starts after the six fixed fields; since distance counts the separator
  // itself, at least the type and the source must follow it. A line without the separator also
  // ends here, because its distance is 0.
  if (fields.size() < 9) return std::nullopt;
  auto separator = std::find(fields.begin() + 6, fields.end(), "-");
  if (std::distance(separator, fields.end()) < 3) return std::nullopt;
  MountPoint mount;
  if (!ParseDevice(fields[2], mount.deviceMajor, mount.deviceMinor)) return std::nullopt;
  mount.path = Unescape(fields[4]);
  // A relative or empty mount folder makes the line count as malformed.
  if (mount.path.empty() || mount.path.front() != '/') return std::nullopt;
  mount.fileSystem = Unescape(separator[1]);
  mount.source = Unescape(separator[2]);
  return mount;
}

std::string_view WithoutTrailingSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int64_t Bytes(uint64_t blocks, uint64_t blockSize) {
  // A file system larger than 8 EiB does not exist; clamp rather than wrap.
  if (blockSize != 0 && blocks > static_cast<uint64_t>(INT64_MAX) / blockSize) return INT64_MAX;
  return static_cast<int64_t>(blocks * blockSize);
}

}  // namespace

bool IsPseudoFileSystemType(std::string_view type) {
  return IsIn(kPseudoTypes, type);
}

bool IsOpticalFileSystemType(std::string_view type) {
  return type == "iso9660" || type == "udf";
}

bool IsRemoteFileSystemType(std::string_view type) {
  // Matches \"fuse\" and \"fuseblk\" exactly, and every \"fuse.<helper>\" type such as
  // \"fuse.sshfs\".
  return type == "fuse" || type == "fuseblk" || type.starts_with("fuse.") ||
         IsIn(kNetworkTypes, type);
}

std::vector<MountPoint> ParseMountInfo(std::string_view text) {
  std::vector<MountPoint> mounts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::optional<MountPoint> mount = ParseLine(text.substr(start, end - start));
    start = end + 1;
    if (!mount) continue;
    // Each line searches the kept mounts, so a folder keeps the position where it first appeared.
    auto same = std::find_if(mounts.begin(), mounts.end(),
                             [&](const MountPoint& m) { return m.path == mount->path; });
    bool shown =
        !IsPseudoFileSystemType(mount->fileSystem) && !IsOpticalFileSystemType(mount->fileSystem);
    // With /mnt mounted as ext4 and later as proc, the ext4 entry is erased, since proc hides it
    // and is not shown itself; if nfs comes second instead, it replaces ext4 in place.
    if (same != mounts.end()) {
      // The new mount hides the old one, whatever kind it is.
      if (shown) {
        *same = std::move(*mount);
      } else {
        mounts.erase(same);
      }
    } else if (shown) {
      mounts.push_back(std::move(*mount));
    }
  }
  return mounts;
}

std::vector<MountPoint> ReadMountTable() {
  // A file that cannot be read gives an empty text, and so an empty table.
  return ParseMountInfo(ReadSmallFile("/proc/self/mountinfo"));
}

std::optional<MountPoint> FindMountPoint(std::string_view path,
                                         const std::vector<MountPoint>& table) {
  // Only the query is trimmed; table paths are compared exactly as stored.
  path = WithoutTrailingSlash(path);
  for (const MountPoint& mount : table) {
    if (mount.path == path) return mount;
  }
  return std::nullopt;
}

std::optional<MountPoint> FindMountPoint(std::string_view path) {
  return FindMountPoint(path, ReadMountTable());
}

std::optional<MountPoint> FindMountHolding(std::string_view path,
                                           const std::vector<MountPoint>& table) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  const MountPoint* best = nullptr;
  for (const MountPoint& mount : table) {
    std::string_view folder = mount.path;
    // The boundary check keeps \"/media/me\" from holding \"/media/meta\", and \"/\" holds every
    // absolute path. The longest holding folder wins; on equal lengths the first one in the table
    // stays.
    bool holds = folder == "/" || (path.starts_with(folder) &&
                                   (path.size() == folder.size() || path[folder.size()] == '/'));
    if (holds && (!best || folder.size() > best->path.size())) best = &mount;
  }
  if (!best) return std::nullopt;
  return *best;
}

std::string VolumeName(const MountPoint& mount) {
  std::string_view path = WithoutTrailingSlash(mount.path);
  if (path == "/") return "/";
  // For \"/media/me/USB/\" the trailing slash is trimmed first, giving \"USB\"; a path without a
  // slash yields the whole of it, because npos + 1 wraps to 0.
  return std::string(path.substr(path.rfind('/') + 1));
}

bool IsRemovableDisk(const MountPoint& mount, const std::string& sysRoot) {
  // Major 0 is the kernel's anonymous devices: tmpfs, overlay, network and FUSE mounts.
  if (mount.deviceMajor == 0) return false;
  // The resolved path is used so that cutting its last part gives the disk's folder; an empty
  // result ends in false.
  std::string device = ResolvePath(sysRoot + "/dev/block/" + std::to_string(mount.deviceMajor) +
                                   ":" + std::to_string(mount.deviceMinor));
  if (device.empty()) return false;
  // A partition's folder lies inside its disk's folder, which carries the attribute.
  if (GetFileStatus(device + "/partition", Links::Follow)) {
    // For a partition, \".../block/sda/sda1\" becomes \".../block/sda\".
    device.resize(device.rfind('/'));
  }
  std::string removable = ReadSmallFile(device + "/removable");
  // A missing or unreadable attribute file reads as empty and gives false.
  return !removable.empty() && removable.front() == '1';
}

std::optional<VolumeSpace> QueryVolumeSpace(const std::string& path) {
  struct statvfs status {};
  if (path.empty() || statvfs(path.c_str(), &status) != 0) return std::nullopt;
  // The block counts are in units of f_frsize; f_bsize stands in when a file system reports
  // f_frsize as zero.
  uint64_t unit = status.f_frsize != 0 ? status.f_frsize : status.f_bsize;
  VolumeSpace space;
  space.availableBytes = Bytes(status.f_bavail, unit);
  space.freeBytes = Bytes(status.f_bfree, unit);
  space.totalBytes = Bytes(status.f_blocks, unit);
  return space;
}

}  // namespace platform
