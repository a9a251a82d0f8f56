#include "engine/files_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;  // what the case shows
  ScanOptions options;
  const char* fileName;
  int64_t size;
  bool hidden;
  bool skipped;
};

ScanOptions Sized(int64_t minSize, int64_t maxSize) {
  ScanOptions options;
  options.minSize = minSize;
  options.maxSize = maxSize;
  return options;
}

ScanOptions Listed(size_t slot, const char* list, bool keepHidden = true) {
  ScanOptions options;
  options.typeLists[slot] = list;
  options.keepHiddenFiles = keepHidden;
  return options;
}

ScanOptions HiddenLeftOut() {
  ScanOptions options;
  options.keepHiddenFiles = false;
  return options;
}

TEST(FileFinderFilterProxy, ShouldSkip) {
  const Case cases[] = {
      {"defaults keep everything", ScanOptions{}, "a.bin", 1, true, false},
      {"below the lower bound", Sized(1024, 1048576), "a", 1023, false, true},
      {"at the lower bound", Sized(1024, 1048576), "a", 1024, false, false},
      {"at the upper bound", Sized(1024, 1048576), "a", 1048576, false, false},
      {"above the upper bound", Sized(1024, 1048576), "a", 1048577, false, true},
      {"reversed bounds keep below the gap", Sized(1048576, 1024), "a", 500, false, false},
      {"reversed bounds keep above the gap", Sized(1048576, 1024), "a", 2000000, false, false},
      {"reversed bounds drop the gap", Sized(1048576, 1024), "a", 5000, false, true},
      {"equal bounds keep every size", Sized(5000, 5000), "a", 1, false, false},
      {"only an upper bound", Sized(0, 100), "a", 101, false, true},
      {"only a lower bound", Sized(100, 0), "a", 99, false, true},
      {"listed extension in any case", Listed(kPhotoSlot, ".jpg;.png;"), "a.JPG", 5, false, false},
      {"unlisted extension", Listed(kPhotoSlot, ".jpg;.png;"), "a.gif", 5, false, true},
      {"a bare name that is a listed key", Listed(kPhotoSlot, ".jpg;.png;"), "jpg", 5, false,
       false},
      {"a name ending in a dot matches any list", Listed(kMusicSlot, ".mp3;"), "archive.", 5, false,
       false},
      {"the tail of a listed extension", Listed(kPhotoSlot, ".jpeg;"), "a.peg", 5, false, false},
      {"a list in the last slot", Listed(kOtherSlot, ".zip;"), "a.zip", 5, false, false},
      {"hidden left out with no list", HiddenLeftOut(), ".secret", 5, true, true},
      {"not hidden kept with no list", HiddenLeftOut(), "open.txt", 5, false, false},
      {"hidden but selected type kept", Listed(kPhotoSlot, ".jpg;", false), ".a.jpg", 5, true,
       false},
      {"hidden and unselected type left out", Listed(kPhotoSlot, ".jpg;", false), ".a.txt", 5, true,
       true},
  };
  FileFinderFilterProxy filter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filter.options = &c.options;
    FileRecord record;
    record.name = c.fileName;
    record.size = c.size;
    record.attributes = kAttributeArchive | (c.hidden ? kAttributeHidden : 0);
    EXPECT_EQ(filter.ShouldSkip(&record), c.skipped);
  }
}

TEST(FileFinderFilterProxy, SkipsEverythingWithoutOptionsOrRecord) {
  FileFinderFilterProxy filter;
  FileRecord record;
  record.name = "a.txt";
  record.size = 1;
  EXPECT_TRUE(filter.ShouldSkip(&record));
  ScanOptions options;
  filter.options = &options;
  EXPECT_TRUE(filter.ShouldSkip(nullptr));
  EXPECT_FALSE(filter.ShouldSkip(&record));
}

}  // namespace
