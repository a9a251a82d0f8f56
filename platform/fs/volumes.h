#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The mounted volumes of the machine and the space on them. A "drive root" of this program is a
// mount point, named by its folder ("/" for the root).

namespace platform {

struct MountPoint {
  std::string path;        // the mount folder as the kernel names it: "/", "/media/me/USB"
  std::string fileSystem;  // "ext4", "nfs4", "fuse.sshfs", ...
  std::string source;      // "/dev/sda1", "server:/export", ...
  uint32_t deviceMajor = 0;
  uint32_t deviceMinor = 0;
};

// Types that describe the kernel, devices or processes rather than hold files (proc, sysfs,
// cgroup, devpts, ...).
bool IsPseudoFileSystemType(std::string_view type);
// CD, DVD and Blu-ray file systems: iso9660 and udf.
bool IsOpticalFileSystemType(std::string_view type);
// Network and FUSE file systems: any question to them (space, listing, status) can wait for a
// server or a helper process without limit, so it never runs on the UI thread.
bool IsRemoteFileSystemType(std::string_view type);

// The mounts of a /proc/<pid>/mountinfo text in the table's order, without pseudo file systems
// and optical media. A later mount over the same folder hides the earlier one, so only the one
// on top is kept, at the place of the first. Malformed lines are skipped.
std::vector<MountPoint> ParseMountInfo(std::string_view text);
// ParseMountInfo of /proc/self/mountinfo; empty when it cannot be read. Reads no mount, so it
// never waits on a hung one. Any thread.
std::vector<MountPoint> ReadMountTable();

// The mount whose folder is exactly `path` (a trailing '/' does not count), or nothing. The
// path is compared as text and never resolved, so the answer never waits on a hung mount.
std::optional<MountPoint> FindMountPoint(std::string_view path,
                                         const std::vector<MountPoint>& table);
// The same against ReadMountTable(). Any thread.
std::optional<MountPoint> FindMountPoint(std::string_view path);
// The mount that holds `path` (the longest mount folder it lies in), compared as text like
// FindMountPoint; nothing for a relative path or an empty table.
std::optional<MountPoint> FindMountHolding(std::string_view path,
                                           const std::vector<MountPoint>& table);

// The name a volume is shown by: "/" for the root, otherwise the last part of its folder
// ("USB" for /media/me/USB).
std::string VolumeName(const MountPoint& mount);

// Whether the disk under a mount reports itself removable: the "removable" attribute of the
// whole disk in sysfs (the partition's parent disk for a partition). False for mounts without a
// block device (tmpfs, network shares). `sysRoot` is "/sys" except in tests.
bool IsRemovableDisk(const MountPoint& mount, const std::string& sysRoot = "/sys");

struct VolumeSpace {
  int64_t availableBytes = 0;  // free to this user
  int64_t freeBytes = 0;       // free in all, space kept for the system included
  int64_t totalBytes = 0;
};

// The space of the file system that holds `path` (statvfs). Empty when it cannot be read. Waits
// as long as the file system takes to answer: never call it on the UI thread for a path on a
// remote file system.
std::optional<VolumeSpace> QueryVolumeSpace(const std::string& path);

}  // namespace platform
