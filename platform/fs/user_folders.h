#pragma once

#include <string>

// The user's own folders.

namespace platform {

// The home folder: $HOME when it is an absolute path, otherwise the one the password database
// names; "/" when neither says. Any thread.
std::string HomeFolder();

// The desktop folder the desktop environment names (XDG_DESKTOP_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, by default ~/Desktop) when it exists as a folder, otherwise
// the home folder. Any thread.
std::string DesktopFolder();

}  // namespace platform
