#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/grouping.h"
#include "results/tree_item_info.h"

// One duplicate group as the results trees show it.
struct GroupRows {
  TreeItemInfo header;
  // The file rows in row order: the reverse of the members' order, so the header names the
  // first row.
  std::vector<TreeItemInfo> files;
  // The sum of the files' sizes, as the records give them.
  int64_t bytes = 0;
};

// Receives the groups in row order, a batch at a time; returns false to stop.
using GroupRowsSink = std::function<bool(std::vector<GroupRows>&& batch)>;
// Whether the group of a key was compared in full (CategoryResult::IsConfirmed).
using GroupConfirmed = std::function<bool(const GroupKey& key)>;

// Turns one category's grouping result into rows: its groups of two files or more, largest
// file size first (equal sizes in key order), the first group of the category in the alternate
// shade and every second one after it. Batches hold about `batchRows` rows (whole groups).
// A header records whether `confirmed` says its group was compared in full (empty: every
// group was). Reads the records but changes nothing, so any thread may run it while the records
// live. Returns false when `sink` stopped it.
bool BuildCategoryRows(int32_t category, const CategoryMembers& members,
                       const CategoryGroupSizes& groupSizes, std::string_view itemsWord,
                       size_t batchRows, const GroupRowsSink& sink,
                       const GroupConfirmed& confirmed = {});

// All the rows of one category at once.
std::vector<GroupRows> BuildCategoryRows(int32_t category, const CategoryMembers& members,
                                         const CategoryGroupSizes& groupSizes,
                                         std::string_view itemsWord,
                                         const GroupConfirmed& confirmed = {});
