#pragma once

#include <string>

// The user's own folders: the home and desktop folders, and the folders where the program keeps
// what it writes for the user who runs it, never beside the program: the settings
// ("Config.dat"), the user's own texts, the downloaded version file, and the crash dumps. These
// follow the XDG base directory rules, so a user (or a test) can move them with XDG_CONFIG_HOME
// and XDG_STATE_HOME. All functions may be called from any thread.

namespace platform {

// The home folder: $HOME when it is an absolute path, otherwise the one the password database
// names; "/" when neither says. Any thread.
std::string HomeFolder();

// The desktop folder the desktop environment names (XDG_DESKTOP_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, by default ~/Desktop) when it exists as a folder, otherwise
// the home folder. Any thread.
std::string DesktopFolder();

// $XDG_CONFIG_HOME/zudiroroz/ (default ~/.config/zudiroroz/), with a trailing '/': the user's
// copy of "Config.dat" and of the other files the program writes (the "...DescUser" lists,
// the downloaded version file). The folder may not exist yet: CreatePrivateFolder makes it
// before the first write.
std::string UserConfigDirectory();

// $XDG_STATE_HOME/zudiroroz/ (default ~/.local/state/zudiroroz/), with a trailing '/': the
// crash dumps.
std::string UserStateDirectory();

// Makes UserConfigDirectory() return `folder` (a '/' is added when missing) whatever the
// environment says; an empty `folder` removes the override. Tests give each case a folder of
// its own this way, so that none reads or writes the real user's settings.
void SetUserConfigDirectoryOverride(std::string folder);

// Creates `folder` and any missing parent, each new one readable by its owner only (0700, as the
// XDG rules ask). True when `folder` is a folder afterwards, also when it was there already.
bool CreatePrivateFolder(const std::string& folder);

}  // namespace platform
