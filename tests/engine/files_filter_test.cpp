/*
 * Tests FileFinderFilterProxy::ShouldSkip, which decides from an options pointer and a FileRecord
 * whether a scanned file is dropped. A table covers size bounds, per-slot extension lists and
 * hidden files. A second test walks every entry of the shipped English lists, and a third covers a
 * missing options pointer or record. The proxy only points at its options, so each case keeps them
 * alive across the call.
 */
#include "engine/files_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/category_lists.h"

namespace {

// One row of the table: the options the filter reads and the file it is shown, with `skipped` as
// the expected ShouldSkip result.
struct Case {
  const char* name;  // what the case shows
  ScanOptions options;
  const char* fileName;
  int64_t size;
  bool hidden;
  bool skipped;
};

// A bound of zero leaves that side open, as the only-upper and only-lower cases show.
ScanOptions Sized(int64_t minSize, int64_t maxSize) {
  ScanOptions options;
  options.minSize = minSize;
  options.maxSize = maxSize;
  return options;
}

// Fills one slot and leaves the others empty. keepHidden defaults to true, so hidden files play no
// part unless a case asks.
ScanOptions Listed(size_t slot, const char* list, bool keepHidden = true) {
  ScanOptions options;
  options.typeLists[slot] = list;
  options.keepHiddenFiles = keepHidden;
  return options;
}

ScanOptions ListedTwice(const char* photo, const char* music) {
  ScanOptions options;
  options.typeLists[kPhotoSlot] = photo;
  options.typeLists[kMusicSlot] = music;
  return options;
}

ScanOptions HiddenLeftOut() {
  ScanOptions options;
  options.keepHiddenFiles = false;
  return options;
}

TEST(FileFinderFilterProxy, ShouldSkip) {
  // Bounds are inclusive: 1024 and 1048576 pass, while 1023 and 1048577 do not. With min above max
  // the range between them is the one dropped, so min 1048576 with max 1024 keeps 500 and 2000000
  // but drops 5000. Equal bounds drop nothing. A file passes the type test when any non-empty slot
  // lists its extension. A hidden file of a listed type is kept even when hidden files are left
  // out.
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
      {"a bare name that is a listed extension", Listed(kPhotoSlot, ".jpg;.png;"), "jpg", 5, false,
       true},
      {"a name ending in a dot passes no list", Listed(kMusicSlot, ".mp3;"), "archive.", 5, false,
       true},
      {"the tail of a listed extension", Listed(kPhotoSlot, ".jpeg;"), "a.peg", 5, false, true},
      {"the tail of .jpg", Listed(kPhotoSlot, ".jpg;.cr3;"), "notes.pg", 5, false, true},
      {"the tail of .cr3", Listed(kPhotoSlot, ".jpg;.cr3;"), "backup.3", 5, false, true},
      {"no extension", Listed(kPhotoSlot, ".jpg;"), "g", 5, false, true},
      {"a listed extension in the second of two lists", ListedTwice(".jpg;", ".mp3;"), "a.Mp3", 5,
       false, false},
      {"a list in the last slot", Listed(kOtherSlot, ".zip;"), "a.zip", 5, false, false},
      {"hidden left out with no list", HiddenLeftOut(), ".secret", 5, true, true},
      {"not hidden kept with no list", HiddenLeftOut(), "open.txt", 5, false, false},
      {"hidden but selected type kept", Listed(kPhotoSlot, ".jpg;", false), ".a.jpg", 5, true,
       false},
      {"hidden and unselected type left out", Listed(kPhotoSlot, ".jpg;", false), ".a.txt", 5, true,
       true},
  };
  // One proxy serves every case, with its options pointer moved to the current row before each
  // call.
  FileFinderFilterProxy filter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filter.options = &c.options;
    FileRecord record;
    record.name = c.fileName;
    record.size = c.size;
    // The archive bit is always set, so only the hidden bit differs between cases.
    record.attributes = kAttributeArchive | (c.hidden ? kAttributeHidden : 0);
    EXPECT_EQ(filter.ShouldSkip(&record), c.skipped);
  }
}

// Every entry of the shipped lists lets its own extension through, and no shorter tail of it
// (unless that tail is an entry of its own).
TEST(FileFinderFilterProxy, TheShippedListsMatchTheirEntriesWhole) {
  // Loads the shipped category lists from the assets copy of English.dat, and each must be
  // non-empty.
  CategoryLists lists = LoadCategoryLists(ZZ_ASSETS_DIR "/English.dat", "");
  const std::string* all[] = {&lists.photo, &lists.officeDoc, &lists.video, &lists.music,
                              &lists.other};
  FileFinderFilterProxy filter;
  for (size_t slot = 0; slot < kTypeListSlotCount; ++slot) {
    const std::string& list = *all[slot];
    ASSERT_FALSE(list.empty()) << "slot " << slot;
    ScanOptions options;
    options.typeLists[slot] = list;
    filter.options = &options;
    size_t begin = 0;
    // Walks ';'-terminated entries. For ".jpg;.jpeg;" the first pass has begin 0 and end 4, giving
    // extension "jpg", and begin then moves to 5. Text after the last ';' is never visited.
    for (size_t end; (end = list.find(';', begin)) != std::string::npos; begin = end + 1) {
      std::string extension = list.substr(begin + 1, end - begin - 1);
      SCOPED_TRACE(extension);
      ASSERT_EQ(list[begin], '.');
      FileRecord record;
      record.size = 10;
      std::string name = "file." + extension;
      record.name = name;
      EXPECT_FALSE(filter.ShouldSkip(&record));
      // Each shorter tail, such as "pg" and "g" for jpg, must be skipped unless the list holds it
      // as an entry of its own.
      for (size_t cut = 1; cut < extension.size(); ++cut) {
        std::string tail = "file." + extension.substr(cut);
        record.name = tail;
        bool listed = list.find("." + extension.substr(cut) + ";") != std::string::npos;
        EXPECT_EQ(filter.ShouldSkip(&record), !listed) << tail;
      }
      record.name = extension;  // the bare extension as a whole name
      EXPECT_TRUE(filter.ShouldSkip(&record));
    }
  }
}

TEST(FileFinderFilterProxy, SkipsEverythingWithoutOptionsOrRecord) {
  // With options never set, even an ordinary file is skipped. Once options exist, a null record is
  // still skipped.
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
