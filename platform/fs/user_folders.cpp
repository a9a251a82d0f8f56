/*
 * Finds the user's home, desktop, settings and state folders from the environment, the
 * user-dirs.dirs file and the password database, and creates folders readable by their owner only.
 * HomeFolder feeds the others: DesktopFolder reads the user-dirs file below the config folder, and
 * XdgFolder builds the program's config and state folders below home when the XDG variables are
 * unset. The settings folder override is the one piece of shared state, and one mutex guards every
 * read and write of it.
 */
#include "platform/fs/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/fs/file_status.h"

namespace platform {
namespace {

std::string AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  // A relative or empty value counts as unset, as the XDG rules ask, so every caller falls back to
  // its default.
  if (!value || value[0] != '/') return {};
  return value;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The value of XDG_DESKTOP_DIR in a user-dirs.dirs file: a shell assignment of a quoted
// "$HOME/..." or absolute path. Empty when the file does not set it in one of these forms.
std::string DesktopFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  for (std::string line; std::getline(in, line);) {
    std::string_view text = Trim(line);
    if (!text.starts_with(kKey)) continue;
    text.remove_prefix(kKey.size());
    // Only the double-quoted form is accepted, and the first line that carries the key decides:
    // when it is malformed, a later valid line is never read.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return {};
    text = text.substr(1, text.size() - 2);
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
      // A backslash keeps the character after it as it is: \"a\\\"b\" yields a\"b. A lone trailing
      // backslash is kept.
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      value.push_back(text[i]);
    }
    constexpr std::string_view kHome = "$HOME";
    if (std::string_view(value).starts_with(kHome)) {
      std::string rest = value.substr(kHome.size());
      if (!rest.empty() && rest.front() != '/') return {};
      // \"$HOME\" and \"$HOME/\" both give home itself, and \"$HOME/Desk\" gives home + \"/Desk\";
      // \"$HOMEx\" was already rejected above.
      return rest.empty() || rest == "/" ? home : home + rest;
    }
    return value.starts_with('/') ? value : std::string();
  }
  return {};
}

bool IsFolder(const std::string& path) {
  std::optional<FileStatus> status = GetFileStatus(path, Links::Follow);
  return status && status->type == FileType::Folder;
}

constexpr const char* kProgramFolderName = "zudiroroz/";

std::mutex overrideLock;
std::string configOverride;  // empty: no override

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// The XDG rule: the variable when it holds an absolute path, else the default below home.
std::string XdgFolder(const char* variable, const char* belowHome) {
  std::string base = AbsoluteEnvironmentPath(variable);
  // With HOME unset and no usable database entry, home is \"/\", which WithSlash leaves alone,
  // giving \"/.config\".
  if (base.empty()) base = WithSlash(HomeFolder()) + belowHome;
  return WithSlash(base) + kProgramFolderName;
}

}  // namespace

std::string HomeFolder() {
  std::string home = AbsoluteEnvironmentPath("HOME");
  if (!home.empty()) return home;
  // getpwuid_r: another thread may be using the static buffer of getpwuid.
  passwd entry{};
  passwd* found = nullptr;
  // A fixed 16 KiB buffer; an entry too large for it makes getpwuid_r fail, and the function ends
  // with \"/\".
  std::string buffer(16384, '\0');
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return "/";
}

std::string DesktopFolder() {
  std::string home = HomeFolder();
  std::string config = AbsoluteEnvironmentPath("XDG_CONFIG_HOME");
  // With home \"/\", the plain sum would give \"//.config\", so the prefix becomes empty and the
  // result is \"/.config\".
  if (config.empty()) config = (home == "/" ? "" : home) + "/.config";
  std::string desktop = DesktopFromUserDirs(config + "/user-dirs.dirs", home);
  if (desktop.empty()) desktop = (home == "/" ? "" : home) + "/Desktop";
  // Falls back to home when the named desktop is missing or is not a folder, such as a user-dirs
  // entry that names a deleted folder.
  return IsFolder(desktop) ? desktop : home;
}

std::string UserConfigDirectory() {
  {
    std::lock_guard<std::mutex> guard(overrideLock);
    // Copies the string under the lock, so a concurrent SetUserConfigDirectoryOverride never tears
    // it.
    if (!configOverride.empty()) return configOverride;
  }
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserStateDirectory() {
  return XdgFolder("XDG_STATE_HOME", ".local/state");
}

void SetUserConfigDirectoryOverride(std::string folder) {
  folder = WithSlash(std::move(folder));
  std::lock_guard<std::mutex> guard(overrideLock);
  configOverride = std::move(folder);
}

bool CreatePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  // Starting at index 1 skips the root's slash; for \"/a/b/c\", the loop makes \"/a\" and then
  // \"/a/b\". EEXIST means that part was already there and is not an error.
  for (size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // With a trailing slash the loop has already made the last part; without one, the final
  // component still needs its own mkdir.
  if (folder.back() != '/' && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // Checks the result instead of trusting mkdir, since an existing file of that name also gives
  // EEXIST.
  return IsFolder(folder);
}

}  // namespace platform
