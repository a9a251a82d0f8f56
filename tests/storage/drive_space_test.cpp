/*
 * Checks the disk-space text and the expected scan size. DriveSpaceText turns a volume's free and
 * total bytes into text in MB or GB with a used percentage, and returns -1 for volumes too small
 * to show. GetDriveSpaceText first reads the volume of a path. ExpectedByteTotal gives the used
 * bytes of a location's file system.
 */
#include "storage/drive_space.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int64_t kMiB = 1048576;
constexpr int64_t kGiB = 1073741824;

TEST(DriveSpaceText, ChoosesTheUnitAndRefusesTinyVolumes) {
  const struct {
    const char* name;
    int64_t freeBytes, totalBytes;
    int32_t result;
    const char* text;
    float usedPercent;
  } cases[] = {
      {"exactly 1 GiB is shown in MB", kGiB / 4, kGiB, 0, "256.00 MB free of 1024.00 MB", 75.0f},
      {"one byte more switches to GB", kGiB / 2, kGiB + 1, 0, "0.50 GB free of 1.00 GB", 50.0f},
      {"a large disk", 812 * kGiB + kGiB / 4, 931 * kGiB, 0, "812.25 GB free of 931.00 GB",
       static_cast<float>((931.0 - 812.25) * 100.0 / 931.0)},
      {"a full volume is 100 percent used", 0, 20 * kMiB, 0, "0.00 MB free of 20.00 MB", 100.0f},
      {"an empty volume", 3 * kMiB, 3 * kMiB, 0, "3.00 MB free of 3.00 MB", 0.0f},
      {"101 bytes is the smallest shown", 101, 101, 0, "0.00 MB free of 0.00 MB", 0.0f},
      {"100 bytes", 50, 100, -1, "untouched", -1.0f},
      {"nothing at all", 0, 0, -1, "untouched", -1.0f},
  };
  // Totals up to 1 GiB show in MB and larger ones in GB. Used percent is (total - free) × 100 /
  // total, for example (931 - 812.25) × 100 / 931 ≈ 12.76.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Refused cases (100 bytes or less) return -1 and must leave these starting values as they
    // were.
    std::string text = "untouched";
    float used = -1.0f;
    // Both free fields get freeBytes here, so these cases do not tell them apart.
    platform::VolumeSpace space{c.freeBytes, c.freeBytes, c.totalBytes};
    EXPECT_EQ(DriveSpaceText(space, "free of", text, used), c.result);
    EXPECT_EQ(text, c.text);
    EXPECT_FLOAT_EQ(used, c.usedPercent);
  }
}

TEST(DriveSpaceText, ShowsTheFreeSpaceOfAllUsersAndTakesTheWordAsText) {
  std::string text;
  float used = 0;
  // Space kept for the system counts as free, as the total free space does.
  platform::VolumeSpace space{kGiB, 2 * kGiB, 4 * kGiB};
  // The shown free space is the second field: 2 GiB of 4 GiB gives 50 percent used. The word goes
  // in as plain text, % sequences included.
  ASSERT_EQ(DriveSpaceText(space, "%s %n 空き /", text, used), 0);
  EXPECT_EQ(text, "2.00 GB %s %n 空き / 4.00 GB");
  EXPECT_FLOAT_EQ(used, 50.0f);
}

TEST(GetDriveSpaceText, ReadsAMountedVolumeAndFailsForAMissingOne) {
  std::string text = "untouched";
  float used = -1.0f;
  EXPECT_EQ(GetDriveSpaceText("/no/such/volume", "free of", text, used), -1);
  EXPECT_EQ(text, "untouched");
  ASSERT_EQ(GetDriveSpaceText("/", "free of", text, used), 0);
  EXPECT_NE(text.find(" free of "), std::string::npos) << text;
  EXPECT_GE(used, 0.0f);
  EXPECT_LE(used, 100.0f);
}

TEST(ExpectedByteTotal, IsTheUsedSpaceOfTheLocationsFileSystemOr1000) {
  // Other programs write to "/" meanwhile, so the reading must lie between one taken before and
  // one taken after (give or take what a busy machine writes in between).
  std::optional<platform::VolumeSpace> before = platform::QueryVolumeSpace("/");
  int64_t expected = ExpectedByteTotal("/");
  std::optional<platform::VolumeSpace> after = platform::QueryVolumeSpace("/");
  ASSERT_TRUE(before && after);
  int64_t usedBefore = before->totalBytes - before->freeBytes;
  int64_t usedAfter = after->totalBytes - after->freeBytes;
  // 256 << 20 is 256 MiB.
  constexpr int64_t kSlack = int64_t{256} << 20;
  EXPECT_GE(expected, std::min(usedBefore, usedAfter) - kSlack);
  EXPECT_LE(expected, std::max(usedBefore, usedAfter) + kSlack);
  // A location that cannot be queried gives 1000.
  EXPECT_EQ(ExpectedByteTotal("/no/such/folder"), 1000);
}

}  // namespace
