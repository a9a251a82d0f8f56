#pragma once

#include <string>

#include "platform/fs/unique_descriptor.h"

namespace platform {

// A folder held open so that the files in it can be opened by name alone: one lookup of the
// folder's path instead of one per file. Nothing is listed or read. Move-only; closes on
// destruction.
class FolderHandle {
 public:
  // Opens the folder `path` (a trailing '/' is allowed). False when it is missing, not a
  // folder, or a symbolic link as its last component.
  bool Open(const std::string& path);
  bool IsOpen() const { return static_cast<bool>(descriptor); }
  void Close() { descriptor.Reset(); }

  // For platform/fs only: the open folder's descriptor, or -1.
  int Descriptor() const { return descriptor.Get(); }

 private:
  UniqueDescriptor descriptor;  // none: not open
};

}  // namespace platform
