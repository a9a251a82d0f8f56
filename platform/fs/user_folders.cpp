#include "platform/fs/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr const char* kFolderName = "zudiroroz/";

std::mutex overrideLock;
std::string configOverride;  // empty: no override

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  // No HOME (a service, a cleaned environment): the password database knows the home folder.
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir || found->pw_dir[0] != '/') {
    return {};
  }
  return found->pw_dir;
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// The XDG rule: the variable when it holds an absolute path, else the default below home.
std::string XdgFolder(const char* variable, const char* belowHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') {
    return WithSlash(value) + kFolderName;
  }
  std::string home = HomeDirectory();
  if (home.empty()) return {};
  return WithSlash(home) + belowHome + kFolderName;
}

}  // namespace

std::string UserConfigDirectory() {
  {
    std::lock_guard<std::mutex> guard(overrideLock);
    if (!configOverride.empty()) return configOverride;
  }
  return XdgFolder("XDG_CONFIG_HOME", ".config/");
}

std::string UserStateDirectory() {
  return XdgFolder("XDG_STATE_HOME", ".local/state/");
}

void SetUserConfigDirectoryOverride(std::string folder) {
  folder = WithSlash(std::move(folder));
  std::lock_guard<std::mutex> guard(overrideLock);
  configOverride = std::move(folder);
}

bool CreatePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  for (size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (folder.back() != '/' && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace platform
