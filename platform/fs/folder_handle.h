#pragma once

#include <string>

namespace platform {

// A folder held open so that the files in it can be opened by name alone: one lookup of the
// folder's path instead of one per file. Nothing is listed or read. Move-only; closes on
// destruction.
class FolderHandle {
 public:
  FolderHandle() = default;
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  // Opens the folder `path` (a trailing '/' is allowed). False when it is missing, not a
  // folder, or a symbolic link as its last component.
  bool Open(const std::string& path);
  bool IsOpen() const { return descriptor >= 0; }
  void Close();

  // For platform/fs only: the open folder's descriptor, or -1.
  int Descriptor() const { return descriptor; }

 private:
  int descriptor = -1;  // -1: not open
};

}  // namespace platform
