#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/window_handle.h"

// What the home page asks the system about a scan location, in one place.

// The name of the volume mounted exactly at `path` ("/" for the root), or nothing when `path`
// is no mount point. Never waits on a mount. Any thread.
std::optional<std::string> MountedVolumeName(const std::string& path);

// The 100 percent mark of a scan of `location`: the used space of the file system that holds
// it; 1000 when that cannot be read, or when asking could keep the user interface waiting (a
// network or FUSE file system: the progress then soon stands at 99 %). UI thread.
int64_t MeasureScanTotal(const std::string& location);

// Runs the folder picker owned by `parent`; the chosen folder, or nothing when cancelled.
// UI thread.
std::optional<std::string> PickScanFolder(ui::WindowHandle parent);
