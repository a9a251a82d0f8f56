#pragma once

#include <string>
#include <string_view>

// The desktop's trash (freedesktop.org): files in it were already thrown away, so a scan never
// enters it and never offers them for removal again.

// True for the names of the trash folders at the top of a mounted volume: ".Trash" (shared,
// with a folder per user inside) and ".Trash-UID". Only at a volume's top are they trash.
bool IsVolumeTrashName(std::string_view name);

// The user's own trash folder: "$XDG_DATA_HOME/Trash", or ".local/share/Trash" in the home
// folder (platform::HomeFolder) when XDG_DATA_HOME is unset, empty or not absolute.
std::string HomeTrashPath();
