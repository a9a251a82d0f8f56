#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs/volumes.h"

// The space of a volume as the folder picker shows it beside the volume's name, and the used
// space that a scan's progress counts towards.

// "%.2f %s %s %.2f %s": the free space (space kept for the system included), the unit, `freeOf`
// (the translated "FreeOf"), the total, the unit. The unit is "GB" when the total is above
// 1 GiB, "MB" otherwise, so a volume of exactly 1 GiB shows "1024.00 MB". `usedPercent` is
// (total - free) * 100 / total. Returns 0 with both filled, or -1 with neither touched when the
// volume holds fewer than 101 bytes in all.
int32_t DriveSpaceText(const platform::VolumeSpace& space, std::string_view freeOf,
                       std::string& text, float& usedPercent);

// DriveSpaceText of the volume mounted at `mountPoint`; -1 as well when its space cannot be
// read (a drive without media, a folder that is gone). Waits as long as the file system takes
// to answer: for a remote file system (platform::IsRemoteFileSystemType) call it off the UI
// thread. Any thread.
int32_t GetDriveSpaceText(const std::string& mountPoint, std::string_view freeOf, std::string& text,
                          float& usedPercent);

// The 100 percent mark of a scan of `location`: the used space (total - free) of the file
// system that holds the location itself, also when only a folder of it is scanned. 1000 when
// the space cannot be read or nothing is used, so that the progress still moves. Waits like
// GetDriveSpaceText: for a location on a remote file system call it off the UI thread.
int64_t ExpectedByteTotal(const std::string& location);
