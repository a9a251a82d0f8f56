#include "results/file_removal.h"

#include <string>

#include "platform/fs/file_checks.h"
#include "platform/shell/trash.h"

RemovalOutcome RemoveOneFile(const FileRecord& file, const FileRecord* keptCopy) {
  std::string path = file.FullPath();
  platform::RecordedFile recorded{file.size, file.modifiedNs, {file.device, file.inode}};
  switch (platform::CheckRecordedFile(path, recorded)) {
    case platform::FileCheck::Missing:
      return RemovalOutcome::AlreadyGone;
    case platform::FileCheck::Changed:
      return RemovalOutcome::Changed;
    case platform::FileCheck::Unchanged:
      break;
  }
  // The scan's fingerprint samples a few bytes only: the copy that stays must really hold the
  // same content before this one goes.
  if (keptCopy) {
    std::string keptPath = keptCopy->FullPath();
    // A "copy" at the file's own path is no copy: the group would lose its last file.
    if (keptPath == path || !platform::SameContent(path, keptPath)) {
      return RemovalOutcome::ContentMismatch;
    }
  }
  switch (platform::MoveToTrash(path).result) {
    case platform::TrashResult::Trashed:
      return RemovalOutcome::Trashed;
    case platform::TrashResult::AlreadyGone:
      return RemovalOutcome::AlreadyGone;
    case platform::TrashResult::Refused:
      break;
  }
  return RemovalOutcome::Refused;
}
