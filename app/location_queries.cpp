#include "app/location_queries.h"

// FIXME: the mount table, the volume space and the folder picker are not in this build yet;
// until they are, only "/" is a drive root, the progress uses the fallback mark and the scan
// button picks nothing.

namespace {

constexpr int64_t kUnknownTotal = 1000;

}  // namespace

std::optional<std::string> MountedVolumeName(const std::string& path) {
  if (path == "/") return path;
  return std::nullopt;
}

int64_t MeasureScanTotal(const std::string&) {
  return kUnknownTotal;
}

std::optional<std::string> PickScanFolder(ui::WindowHandle) {
  return std::nullopt;
}
