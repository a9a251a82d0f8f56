/*
 * Decides which scanned files lie in operating-system folders. SystemRootOf finds a Linux root by
 * prefix, and IsUserMountUnderRun carves out the desktop mounts under /run/. IsExcludedPath adds a
 * case-sensitive search for Windows system folders in paths that contain backslashes.
 */
#include "engine/excluded_path.h"

#include <array>

namespace {

// Each root ends with '/', so "/usr" itself or "/usrlocal/" never matches; a folder matches only
// when its path carries the trailing slash.
constexpr std::array<std::string_view, 17> kSystemRoots = {
    "/proc/", "/sys/",  "/dev/",     "/run/",       "/usr/",    "/bin/",
    "/sbin/", "/lib/",  "/lib32/",   "/lib64/",     "/libx32/", "/etc/",
    "/boot/", "/snap/", "/var/lib/", "/var/cache/", "/var/log/"};

// Under /run/ the desktop mounts what users keep files on: removable media
// (/run/media/USER/LABEL) and the file manager's network shares and phones
// (/run/user/UID/gvfs/...).
bool IsUserMountUnderRun(std::string_view folder) {
  if (folder.starts_with("/run/media/")) return true;
  constexpr std::string_view kUser = "/run/user/";
  if (!folder.starts_with(kUser)) return false;
  size_t digits = kUser.size();
  while (digits < folder.size() && folder[digits] >= '0' && folder[digits] <= '9') ++digits;
  return digits > kUser.size() && folder.substr(digits).starts_with("/gvfs/");
}

constexpr std::array<std::string_view, 8> kWindowsSystemFolders = {"C:\\Windows\\",
                                                                   "C:\\Windows.old",
                                                                   "C:\\PerfLogs\\",
                                                                   "C:\\Drivers\\",
                                                                   "C:\\Apps\\",
                                                                   "C:\\Program Files\\",
                                                                   "C:\\Program Files (x86)\\",
                                                                   "C:\\ProgramData\\"};

}  // namespace

std::string_view SystemRootOf(std::string_view folder) {
  for (std::string_view root : kSystemRoots) {
    if (!folder.starts_with(root)) continue;
    // Only the /run/ root has exceptions: "/run/media/me/USB/" yields empty, so its files are
    // scanned.
    if (root == "/run/" && IsUserMountUnderRun(folder)) return {};
    return root;
  }
  return {};
}

bool IsUnderSystemRoot(std::string_view folder) {
  return !SystemRootOf(folder).empty();
}

bool IsExcludedPath(std::string_view path, bool hidden) {
  if (IsUnderSystemRoot(path)) return true;
  // Shorter paths and paths with no backslash are never checked against the Windows rules.
  if (path.size() < 10 || path.find('\\') == std::string_view::npos) return false;
  for (std::string_view folder : kWindowsSystemFolders) {
    if (path.find(folder) != std::string_view::npos) return true;
  }
  return hidden && path.find("\\Boot\\") != std::string_view::npos;
}
