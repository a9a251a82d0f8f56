#include "platform/shell/trash.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/glib_handles.h"

namespace platform {

namespace {

// GLib reports "not found" for more than the file itself (a home folder that is gone, say):
// only a path that really leads nowhere is a file that is gone.
bool IsGone(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

TrashOutcome MoveToTrash(const std::string& path) {
  if (path.empty()) return {TrashResult::AlreadyGone, "empty path"};
  UniqueGObject<GFile> file(g_file_new_for_path(path.c_str()));
  GError* rawError = nullptr;
  if (g_file_trash(file.get(), nullptr, &rawError)) return {TrashResult::Trashed, {}};
  UniqueGError error(rawError);
  if (!error) return {TrashResult::Refused, "the trash gave no reason"};
  bool gone = error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND && IsGone(path);
  return {gone ? TrashResult::AlreadyGone : TrashResult::Refused, error->message};
}

}  // namespace platform
