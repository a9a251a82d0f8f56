#include "app/location_queries.h"

#include "app/sel_export_path_dlg.h"
#include "platform/fs/volumes.h"
#include "storage/drive_space.h"

namespace {

// The mark used when the used space is not asked for.
constexpr int64_t kUnknownTotal = 1000;

}  // namespace

std::optional<std::string> MountedVolumeName(const std::string& path) {
  std::optional<platform::MountPoint> mount = platform::FindMountPoint(path);
  if (!mount) return std::nullopt;
  return platform::VolumeName(*mount);
}

int64_t MeasureScanTotal(const std::string& location) {
  // The mount table is read without touching any mount; only a local file system is then asked
  // for its space, which it answers at once.
  std::optional<platform::MountPoint> holding =
      platform::FindMountHolding(location, platform::ReadMountTable());
  if (holding && platform::IsRemoteFileSystemType(holding->fileSystem)) return kUnknownTotal;
  return ExpectedByteTotal(location);
}

std::optional<std::string> PickScanFolder(ui::WindowHandle parent) {
  SelExportPathDlg picker(parent);
  if (picker.DoModal() != ui::IDOK || picker.SelectedPath().empty()) return std::nullopt;
  return picker.SelectedPath();
}
