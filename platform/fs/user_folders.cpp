#include "platform/fs/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/fs/file_status.h"

namespace platform {
namespace {

std::string AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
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
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return {};
    text = text.substr(1, text.size() - 2);
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      value.push_back(text[i]);
    }
    constexpr std::string_view kHome = "$HOME";
    if (std::string_view(value).starts_with(kHome)) {
      std::string rest = value.substr(kHome.size());
      if (!rest.empty() && rest.front() != '/') return {};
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

}  // namespace

std::string HomeFolder() {
  std::string home = AbsoluteEnvironmentPath("HOME");
  if (!home.empty()) return home;
  // getpwuid_r: another thread may be using the static buffer of getpwuid.
  passwd entry{};
  passwd* found = nullptr;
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
  if (config.empty()) config = (home == "/" ? "" : home) + "/.config";
  std::string desktop = DesktopFromUserDirs(config + "/user-dirs.dirs", home);
  if (desktop.empty()) desktop = (home == "/" ? "" : home) + "/Desktop";
  return IsFolder(desktop) ? desktop : home;
}

}  // namespace platform
