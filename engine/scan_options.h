#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The slots of ScanOptions::typeLists, in the order the file-type dialog fills them. (The
// categories of the grouping are numbered differently: see engine/category_lists.h.)
enum TypeListSlot : size_t {
  kPhotoSlot = 0,
  kOfficeDocSlot = 1,
  kVideoSlot = 2,
  kMusicSlot = 3,
  kOtherSlot = 4,
  kTypeListSlotCount = 5,
};

// What the user asked the next scan to look at. One instance lives as long as the home page
// (or the command line); the filter dialogs edit it in place and FileFinderFilterProxy reads
// it through a pointer. It must not change while a scan runs.
struct ScanOptions {
  // Extension lists in lower case, each entry a dot, the extension and a semicolon
  // (".jpg;.jpeg;"). Empty: that category box is not selected.
  std::array<std::string, kTypeListSlotCount> typeLists;
  int64_t maxSize = 0;  // bytes; 0 or less: no upper bound
  int64_t minSize = 0;  // bytes; 0 or less: no lower bound
  // false: when no type list is set, hidden files are left out: files whose name, or the name
  // of a folder between the scan's root and them, starts with '.'.
  bool keepHiddenFiles = true;
  // While true the file-type dialog shows all five boxes selected; the walk never reads it.
  bool allTypesSelected = true;
};
