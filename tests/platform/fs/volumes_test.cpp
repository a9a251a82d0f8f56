/*
 * Tests reading the kernel mount table. ParseMountInfo turns mountinfo lines into MountPoint
 * records, and the type checks sort file systems into pseudo, optical and remote. FindMountPoint
 * and FindMountHolding locate a path's mount, QueryVolumeSpace reports space, and IsRemovableDisk
 * reads a sysfs tree. Most tests use the fixed text kMountInfo. Others read the running system;
 * one mounts a tmpfs and needs root.
 */
#include "platform/fs/volumes.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/user_folders.h"
#include "tests/engine/scoped_environment.h"
#include "tests/engine/temp_tree.h"

namespace {

using platform::MountPoint;

// A mount table as a desktop machine shows it: pseudo file systems, a disk with a blank in its
// folder name, a USB stick, a DVD, network and FUSE shares, and a folder mounted twice.
constexpr std::string_view kMountInfo =
    "22 28 0:21 / /proc rw,relatime shared:12 - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime shared:2 - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=1k\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "30 28 8:17 / /media/me/My\\040Disk rw,nosuid shared:40 - ext4 /dev/sdb1 rw\n"
    "31 28 8:33 / /media/me/USB rw,nosuid - vfat /dev/sdc1 rw\n"
    "32 28 11:0 / /media/me/DVD ro - iso9660 /dev/sr0 ro\n"
    "33 28 0:50 / /mnt/share rw - nfs4 server:/export rw\n"
    "34 28 0:51 / /home/me/remote rw - fuse.sshfs me@host: rw\n"
    "35 28 0:52 / /mnt/scratch rw - tmpfs tmpfs rw\n"
    "36 28 0:53 / /mnt/scratch rw - ext4 /dev/sdd1 rw\n"
    "37 28 0:54 / /mnt/hidden rw - ext4 /dev/sde1 rw\n"
    "38 28 0:55 / /mnt/hidden rw - autofs systemd-1 rw\n"
    "broken line\n"
    "39 28 x:y / /mnt/bad rw - ext4 /dev/sdf1 rw\n";

// The parse drops the pseudo file systems, the DVD, the broken line and the line with non-numeric
// device numbers. /mnt/hidden is dropped because autofs is the later mount on top, and
// /mnt/scratch keeps one entry.
TEST(MountTable, KeepsTheVolumesThatHoldFilesOnTopOfEachFolder) {
  std::vector<MountPoint> mounts = platform::ParseMountInfo(kMountInfo);
  std::vector<std::string> paths;
  for (const MountPoint& mount : mounts) paths.push_back(mount.path);
  // The escaped \040 in the mount path comes back as a blank.
  EXPECT_EQ(paths, (std::vector<std::string>{"/", "/media/me/My Disk", "/media/me/USB",
                                             "/mnt/share", "/home/me/remote", "/mnt/scratch"}));
  ASSERT_EQ(mounts.size(), 6u);
  EXPECT_EQ(mounts[0].fileSystem, "ext4");
  EXPECT_EQ(mounts[0].source, "/dev/sda2");
  // The device field 8:2 is split into major 8 and minor 2.
  EXPECT_EQ(mounts[0].deviceMajor, 8u);
  EXPECT_EQ(mounts[0].deviceMinor, 2u);
  // The later mount over /mnt/scratch is the one reachable.
  EXPECT_EQ(mounts[5].fileSystem, "ext4");
}

TEST(MountTable, TellsKindsOfFileSystemsApart) {
  const struct {
    const char* type;
    bool pseudo, optical, remote;
  } cases[] = {
      {"ext4", false, false, false},      {"tmpfs", false, false, false},
      {"proc", true, false, false},       {"cgroup2", true, false, false},
      {"iso9660", false, true, false},    {"udf", false, true, false},
      {"nfs", false, false, true},        {"cifs", false, false, true},
      {"fuse.sshfs", false, false, true}, {"fuseblk", false, false, true},
      {"fusectl", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // fuse.sshfs and fuseblk count as remote while fusectl counts as pseudo, so a "fuse" prefix
    // alone does not decide the kind.
    EXPECT_EQ(platform::IsPseudoFileSystemType(c.type), c.pseudo);
    EXPECT_EQ(platform::IsOpticalFileSystemType(c.type), c.optical);
    EXPECT_EQ(platform::IsRemoteFileSystemType(c.type), c.remote);
  }
}

TEST(MountTable, AnswersWhetherAPathIsAMountPointAndWhatHoldsIt) {
  std::vector<MountPoint> mounts = platform::ParseMountInfo(kMountInfo);
  const struct {
    const char* path;
    const char* mountPoint;  // null: not a mount point
    const char* holder;
    const char* volumeName;
  } cases[] = {
      {"/", "/", "/", "/"},
      {"/media/me/USB", "/media/me/USB", "/media/me/USB", "USB"},
      {"/media/me/USB/", "/media/me/USB", "/media/me/USB", "USB"},
      {"/media/me/My Disk", "/media/me/My Disk", "/media/me/My Disk", "My Disk"},
      {"/media/me/USB/Photos", nullptr, "/media/me/USB", nullptr},
      {"/media/me/USBX", nullptr, "/", nullptr},
      {"/home/me", nullptr, "/", nullptr},
      {"/home/me/remote/x", nullptr, "/home/me/remote", nullptr},
      {"/media/me/DVD", nullptr, "/", nullptr},  // optical media are not volumes here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<MountPoint> mount = platform::FindMountPoint(c.path, mounts);
    // Only an exact match, ignoring a trailing slash, is a mount point. /media/me/USBX does not
    // match /media/me/USB.
    EXPECT_EQ(mount.has_value(), c.mountPoint != nullptr);
    if (mount) {
      EXPECT_EQ(mount->path, c.mountPoint);
      // The volume name is the last path component, and the root mount is named "/".
      EXPECT_EQ(platform::VolumeName(*mount), c.volumeName);
    }
    // Every absolute path here has a holder, since / is in the list. The DVD path falls to /
    // because optical mounts were dropped.
    std::optional<MountPoint> holder = platform::FindMountHolding(c.path, mounts);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->path, c.holder);
  }
  // A relative path has no holder at all.
  EXPECT_FALSE(platform::FindMountHolding("relative/path", mounts));
}

TEST(MountTable, TheRunningSystemHasItsRoot) {
  std::optional<MountPoint> root = platform::FindMountPoint("/");
  ASSERT_TRUE(root) << "no / in /proc/self/mountinfo";
  EXPECT_EQ(platform::VolumeName(*root), "/");
  std::optional<platform::VolumeSpace> space = platform::QueryVolumeSpace("/");
  ASSERT_TRUE(space);
  EXPECT_GT(space->totalBytes, 0);
  // The space the user can use never exceeds the free space, which never exceeds the total.
  EXPECT_LE(space->availableBytes, space->freeBytes);
  EXPECT_LE(space->freeBytes, space->totalBytes);
  EXPECT_FALSE(platform::QueryVolumeSpace("/no/such/folder"));
}

TEST(MountTable, AVolumeMountedNowAppearsWithItsSpace) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  TempTree tree;
  std::string folder = tree.Folder("volume");
  // The source name and a 4 MiB size are what the checks below expect to read back.
  if (mount("zz-test-volume", folder.c_str(), "tmpfs", 0, "size=4m") != 0) {
    GTEST_SKIP() << "this system refuses to mount a tmpfs";
  }
  std::optional<MountPoint> mounted = platform::FindMountPoint(folder);
  std::optional<platform::VolumeSpace> space = platform::QueryVolumeSpace(folder);
  // Unmounted before any ASSERT can end the test early, so a failure cannot leave the tmpfs
  // mounted.
  umount2(folder.c_str(), MNT_DETACH);
  ASSERT_TRUE(mounted);
  EXPECT_EQ(mounted->fileSystem, "tmpfs");
  EXPECT_EQ(mounted->source, "zz-test-volume");
  // A tmpfs has no block device, so it is not a removable disk.
  EXPECT_FALSE(platform::IsRemovableDisk(*mounted));
  ASSERT_TRUE(space);
  // The size=4m option gives exactly 4 * 1024 * 1024 total bytes, all of them free on a new tmpfs.
  EXPECT_EQ(space->totalBytes, 4 * 1024 * 1024);
  EXPECT_EQ(space->freeBytes, space->totalBytes);
  // Once detached, the folder is no longer a mount point.
  EXPECT_FALSE(platform::FindMountPoint(folder));
}

TEST(MountTable, ReadsRemovableFromTheWholeDisk) {
  // sysfs as the kernel lays it out: /sys/dev/block/MAJ:MIN links to the device's folder; a
  // partition's folder lies in its disk's folder, and only the disk says "removable".
  TempTree sys;
  sys.Write("devices/usb/block/sdc/removable", "1\n");
  sys.Write("devices/usb/block/sdc/sdc1/partition", "1\n");
  sys.Write("devices/pci/block/sda/removable", "0\n");
  sys.Write("devices/pci/block/sda/sda2/partition", "2\n");
  sys.Write("devices/usb/block/sdd/removable", "1\n");
  sys.Folder("dev/block");
  // The link targets are relative, so they resolve from dev/block up to devices, as in the real
  // sysfs.
  std::filesystem::create_directory_symlink("../../devices/usb/block/sdc/sdc1",
                                            sys.Path("dev/block/8:33"));
  std::filesystem::create_directory_symlink("../../devices/pci/block/sda/sda2",
                                            sys.Path("dev/block/8:2"));
  std::filesystem::create_directory_symlink("../../devices/usb/block/sdd",
                                            sys.Path("dev/block/8:48"));
  auto removable = [&](uint32_t major, uint32_t minor) {
    MountPoint mount;
    mount.deviceMajor = major;
    mount.deviceMinor = minor;
    // The second argument roots the lookup in the fake tree instead of the system's /sys.
    return platform::IsRemovableDisk(mount, sys.Root());
  };
  EXPECT_TRUE(removable(8, 33));   // a partition of a USB stick
  EXPECT_FALSE(removable(8, 2));   // a partition of a fixed disk
  // 8:48 links to a disk folder that holds removable itself, with no partition level above it.
  EXPECT_TRUE(removable(8, 48));   // a stick without partitions
  EXPECT_FALSE(removable(8, 99));  // no such device
  // Major 0 has no entry under dev/block, so nothing is read and the answer is false.
  EXPECT_FALSE(removable(0, 50));  // no block device (tmpfs, network)
}

TEST(UserFolders, TheDesktopComesFromUserDirsOrFallsBackToHome) {
  TempTree tree;
  std::string home = tree.Folder("home");
  tree.Folder("home/Schreibtisch");
  tree.Folder("home/Desktop");
  std::string config = tree.Folder("config");
  ScopedEnvironment homeVariable("HOME", home);
  ScopedEnvironment configVariable("XDG_CONFIG_HOME", config);
  const struct {
    const char* name;
    std::string userDirs;  // empty: no file
    std::string desktop;
  } cases[] = {
      {"named in user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
       home + "/Schreibtisch"},
      {"an absolute folder", "XDG_DESKTOP_DIR=\"" + home + "/Schreibtisch\"\n",
       home + "/Schreibtisch"},
      {"the home folder itself", "# comment\nXDG_DESKTOP_DIR=\"$HOME/\"\n", home},
      {"a folder that is missing", "XDG_DESKTOP_DIR=\"$HOME/Gone\"\n", home},
      {"no file: ~/Desktop", "", home + "/Desktop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed each round so one case's content cannot leak into the next. A file that
    // is already missing is not an error here.
    std::filesystem::remove(config + "/user-dirs.dirs");
    if (!c.userDirs.empty()) tree.Write("config/user-dirs.dirs", c.userDirs);
    EXPECT_EQ(platform::HomeFolder(), home);
    // When there is no file, ~/Desktop is used; it exists in this tree.
    EXPECT_EQ(platform::DesktopFolder(), c.desktop);
  }
}

}  // namespace
