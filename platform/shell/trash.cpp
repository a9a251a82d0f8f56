#include "platform/shell/trash.h"

#include <gio/gio.h>

#include "platform/glib_handles.h"

namespace platform {

TrashOutcome MoveToTrash(const std::string& path) {
  if (path.empty()) return {TrashResult::AlreadyGone, "empty path"};
  UniqueGObject<GFile> file(g_file_new_for_path(path.c_str()));
  GError* rawError = nullptr;
  if (g_file_trash(file.get(), nullptr, &rawError)) return {TrashResult::Trashed, {}};
  UniqueGError error(rawError);
  if (!error) return {TrashResult::Refused, "the trash gave no reason"};
  bool gone = error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND;
  return {gone ? TrashResult::AlreadyGone : TrashResult::Refused, error->message};
}

}  // namespace platform
