#pragma once

#include <string>

// The desktop's trash (the freedesktop.org trash that file managers show and restore from).

namespace platform {

enum class TrashResult {
  Trashed,      // moved to the trash, with its record of where it came from
  AlreadyGone,  // there was no such file
  Refused,      // the file stays where it is: a volume without a trash (tmpfs and other system
                // mounts, read-only volumes), no rights, or any other error
};

struct TrashOutcome {
  TrashResult result = TrashResult::Refused;
  std::string error;  // why it was not trashed, in GLib's words; empty when trashed
};

// Moves `path` (any length) to the trash of its volume: $XDG_DATA_HOME/Trash for the home
// volume, a .Trash-<uid> folder at the top of others. A file the trash refuses is left where it
// is: nothing here ever deletes. A symbolic link is trashed as the link. Blocks for as long as
// the file system takes (a network volume may take seconds): call it on a worker thread.
TrashOutcome MoveToTrash(const std::string& path);

}  // namespace platform
