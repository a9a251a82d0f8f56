#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/category_lists.h"
#include "engine/file_record.h"
#include "engine/scan_index.h"

// A duplicate group's key: ordered by fingerprint, then size, both as signed values, then part.
// The grouping gives every group part 0. The content check (ConfirmZudirorozs) splits a group
// whose files turn out to hold several different contents: the first of its parts keeps the
// key, the others take parts 1, 2, ... in the order of their first members. So keys stay unique
// in a category, all parts of one group keep its fingerprint and size, and sorting by size
// (largest first) orders parts as it orders groups.
struct GroupKey {
  int64_t fingerprint = 0;
  int64_t size = 0;
  uint32_t part = 0;
  friend auto operator<=>(const GroupKey&, const GroupKey&) = default;
};

// Per category: group key -> the group's file size.
using CategoryGroupSizes = std::map<GroupKey, int64_t>;
// Per category: group key -> member records (owned by the ScanIndex), equal keys in the order
// they were classified.
using CategoryMembers = std::multimap<GroupKey, FileRecord*>;
struct CategoryTotals {
  int32_t fileCount = 0;
  int64_t byteTotal = 0;
};

struct CategoryResult {
  CategoryGroupSizes groupSizes;
  CategoryMembers members;
  CategoryTotals totals;
  // The keys of the groups whose files were compared in full and hold the same bytes, in key
  // order. A group not listed matches by size, extension and sampled fingerprint only and can
  // hold different files: the scan ran without the content check, or was stopped first.
  std::vector<GroupKey> confirmedGroups;

  bool IsConfirmed(const GroupKey& key) const {
    return std::binary_search(confirmedGroups.begin(), confirmedGroups.end(), key);
  }
};

// What the grouping hands to the results side, for the categories 1 to 5.
struct CategoryResults {
  std::array<CategoryResult, kCategoryCount> categories;

  CategoryResult& operator[](Category category) {
    return categories[static_cast<size_t>(category) - 1];
  }
  const CategoryResult& operator[](Category category) const {
    return categories[static_cast<size_t>(category) - 1];
  }
  void Clear() { categories = {}; }
};

// The category of an extension key: the first of Photo, Video, OfficeDoc and Music whose list
// holds ".key;", else Other.
Category ClassifyExtension(std::string_view extensionKey, const CategoryLists& lists);

// Keeps the records of `index` that share size, extension key and fingerprint with at least
// one other record, and sorts them into the five categories of `results` (emptied first).
// Records whose fingerprint was not taken or could not be read are left out. Runs after the
// walk, on the scan thread; nothing else may touch `index` or `results` meanwhile.
void GroupZudirorozs(const ScanIndex& index, const CategoryLists& lists, CategoryResults& results);
