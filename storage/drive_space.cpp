/*
 * Turns a volume's total and free bytes into the folder picker's "free of total" text and a used
 * percentage, and gives the used space that a scan's progress counts towards. Both public readers
 * query platform::QueryVolumeSpace. GetDriveSpaceText hands the result to DriveSpaceText, which
 * does all the formatting.
 */
#include "storage/drive_space.h"

#include <cstdio>

namespace {

constexpr int64_t kSmallestVolume = 101;
constexpr double kGigabyte = 1073741824.0;
constexpr double kMegabyte = 1048576.0;
constexpr int64_t kUnknownUsedSpace = 1000;

}  // namespace

int32_t DriveSpaceText(const platform::VolumeSpace& space, std::string_view freeOf,
                       std::string& text, float& usedPercent) {
  // Checked before any division, so the percentage's divisor is at least 101.
  if (space.totalBytes < kSmallestVolume) return -1;
  // Strictly greater, so a total of exactly 1073741824 bytes stays in MB.
  bool gigabytes = static_cast<double>(space.totalBytes) > kGigabyte;
  double unit = gigabytes ? kGigabyte : kMegabyte;
  std::string unitName = gigabytes ? "GB" : "MB";
  // "%.2f %s %s %.2f %s", with the language's word put in as text, never as part of a format.
  auto number = [&](int64_t bytes) {
    char digits[32];  // 8 EiB in MB is 13 digits before the point
    // With 5368709120 free bytes in GB this prints "5.00".
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(bytes) / unit);
    return std::string(digits);
  };
  text = number(space.freeBytes) + " " + unitName + " " + std::string(freeOf) + " " +
         number(space.totalBytes) + " " + unitName;
  // A total of 200 and free of 50 give 75.0.
  usedPercent = static_cast<float>(static_cast<double>(space.totalBytes - space.freeBytes) * 100.0 /
                                   static_cast<double>(space.totalBytes));
  return 0;
}

int32_t GetDriveSpaceText(const std::string& mountPoint, std::string_view freeOf, std::string& text,
                          float& usedPercent) {
  std::optional<platform::VolumeSpace> space = platform::QueryVolumeSpace(mountPoint);
  if (!space) return -1;
  return DriveSpaceText(*space, freeOf, text, usedPercent);
}

int64_t ExpectedByteTotal(const std::string& location) {
  std::optional<platform::VolumeSpace> space = platform::QueryVolumeSpace(location);
  // An unreadable volume, or one whose free space is not below its total, gets the fixed 1000 so
  // the scan's total is never zero or negative.
  if (!space || space->totalBytes - space->freeBytes <= 0) return kUnknownUsedSpace;
  return space->totalBytes - space->freeBytes;
}
