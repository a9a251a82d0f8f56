#include "engine/excluded_path.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 17> kSystemRoots = {
    "/proc/", "/sys/",  "/dev/",     "/run/",       "/usr/",    "/bin/",
    "/sbin/", "/lib/",  "/lib32/",   "/lib64/",     "/libx32/", "/etc/",
    "/boot/", "/snap/", "/var/lib/", "/var/cache/", "/var/log/"};

constexpr std::array<std::string_view, 8> kWindowsSystemFolders = {"C:\\Windows\\",
                                                                   "C:\\Windows.old",
                                                                   "C:\\PerfLogs\\",
                                                                   "C:\\Drivers\\",
                                                                   "C:\\Apps\\",
                                                                   "C:\\Program Files\\",
                                                                   "C:\\Program Files (x86)\\",
                                                                   "C:\\ProgramData\\"};

}  // namespace

bool IsUnderSystemRoot(std::string_view folder) {
  for (std::string_view root : kSystemRoots) {
    if (folder.starts_with(root)) return true;
  }
  return false;
}

bool IsExcludedPath(std::string_view path, bool hidden) {
  if (IsUnderSystemRoot(path)) return true;
  if (path.size() < 10 || path.find('\\') == std::string_view::npos) return false;
  for (std::string_view folder : kWindowsSystemFolders) {
    if (path.find(folder) != std::string_view::npos) return true;
  }
  return hidden && path.find("\\Boot\\") != std::string_view::npos;
}
