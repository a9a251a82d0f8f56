#include "engine/trash_folders.h"

#include <cstdlib>

#include "platform/fs/user_folders.h"

bool IsVolumeTrashName(std::string_view name) {
  constexpr std::string_view kTrash = ".Trash";
  if (!name.starts_with(kTrash)) return false;
  std::string_view rest = name.substr(kTrash.size());
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest.front() != '-') return false;
  for (char c : rest.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string HomeTrashPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/Trash";
  // The home folder as the rest of the program finds it, which is where the trash puts files.
  std::string home = platform::HomeFolder();
  return (home == "/" ? "" : home) + "/.local/share/Trash";
}
