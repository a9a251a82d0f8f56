/*
 * Reads a key from the user's copy of a profile, then from the shipped copy, then falls back to a
 * default; writes go only to the user's copy, after its folder is made. Both paths are fixed at
 * construction, and an empty path is treated by Find as a file that does not exist.
 */
#include "platform/profile/layered_profile.h"

#include <optional>

#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "platform/profile/profile.h"

namespace platform {
namespace {

std::string PathIn(const std::string& folder, std::string_view fileName) {
  // An empty folder or a name IsPlainFileName rejects gives an empty path, so reads fall through
  // to the next layer and writes fail.
  if (folder.empty() || !IsPlainFileName(fileName)) return {};
  return folder + std::string(fileName);
}

std::optional<std::string> Find(const std::string& path, std::string_view section,
                                std::string_view key) {
  if (path.empty()) return std::nullopt;
  return FindProfileString(path, section, key);
}

}  // namespace

LayeredProfile::LayeredProfile(std::string_view fileName)
    : userPath(PathIn(UserConfigDirectory(), fileName)),
      shippedPath(PathIn(ShippedFilesDirectory(), fileName)) {}

LayeredProfile::LayeredProfile(std::string userPath, std::string shippedPath)
    : userPath(std::move(userPath)), shippedPath(std::move(shippedPath)) {}

std::string LayeredProfile::ReadString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const {
  // A key present in the user's copy with an empty value still wins over the shipped value.
  if (std::optional<std::string> value = Find(userPath, section, key)) return *value;
  if (std::optional<std::string> value = Find(shippedPath, section, key)) return *value;
  return std::string(defaultValue);
}

int32_t LayeredProfile::ReadInt(std::string_view section, std::string_view key,
                                int32_t defaultValue) const {
  std::optional<std::string> value = Find(userPath, section, key);
  if (!value) value = Find(shippedPath, section, key);
  // A key found in neither file gives defaultValue; a key found with a non-number value gives 0.
  return value ? ParseLeadingInt(*value) : defaultValue;
}

bool LayeredProfile::WriteString(std::string_view section, std::string_view key,
                                 std::string_view value) const {
  // A user folder set to the program's own would make the shipped file the user's copy.
  if (userPath.empty() || userPath == shippedPath) return false;
  // The folder keeps its trailing '/': "/home/u/.config/app/x.ini" gives "/home/u/.config/app/".
  std::string folder = userPath.substr(0, userPath.rfind('/') + 1);
  if (!CreatePrivateFolder(folder)) return false;
  return WriteProfileString(userPath, section, key, value);
}

}  // namespace platform
