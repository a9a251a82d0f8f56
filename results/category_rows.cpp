/*
 * Turns one category's grouping result into the rows the results trees show. The batched form
 * copies the group sizes, sorts them largest first, gathers each key's members from the multimap,
 * skips groups of fewer than two files, and passes whole groups to the sink once a batch reaches
 * `batchRows` rows. The second form collects every group by passing SIZE_MAX, so its sink runs
 * only in the final flush.
 */
#include "results/category_rows.h"

#include <algorithm>
#include <iterator>
#include <utility>

bool BuildCategoryRows(int32_t category, const CategoryMembers& members,
                       const CategoryGroupSizes& groupSizes, std::string_view itemsWord,
                       size_t batchRows, const GroupRowsSink& sink,
                       const GroupConfirmed& confirmed) {
  // Nothing to show: the sink is never called and the build counts as finished.
  if (members.empty() || groupSizes.empty()) return true;
  std::vector<std::pair<GroupKey, int64_t>> order(groupSizes.begin(), groupSizes.end());
  // Stable, so groups of equal size keep the order groupSizes gives them.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });

  std::vector<GroupRows> batch;
  size_t rowsInBatch = 0;
  // Bumped before each kept group, so the first one sees 2 (even) and takes the alternate shade.
  int32_t shadeCounter = 1;
  std::vector<FileRecord*> records;
  for (const auto& [key, size] : order) {
    auto [first, last] = members.equal_range(key);
    records.clear();
    for (auto it = first; it != last; ++it) records.push_back(it->second);
    // A lone file is no duplicate; it does not advance the shade counter either.
    if (records.size() < 2) continue;
    ++shadeCounter;
    GroupRows group;
    for (const FileRecord* record : records) group.bytes += record->size;
    auto count = static_cast<int32_t>(records.size());
    ui::ColorRef shade = shadeCounter % 2 == 0 ? kHeaderShadeAlternate : kHeaderShade;
    // records.back() becomes the first file row, because the rows below are added in reverse.
    group.header = HeaderItemInfo(records.back(), group.bytes, count, category, shade, itemsWord);
    group.header.confirmed = !confirmed || confirmed(key);
    group.files.reserve(records.size());
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      group.files.push_back(FileItemInfo(*it, category));
    }
    // Example: with batchRows 100 and groups of three files, each group adds 4 rows, so the 25th
    // group sends a batch; a batch can exceed batchRows by part of one group.
    rowsInBatch += 1 + records.size();
    batch.push_back(std::move(group));
    if (rowsInBatch >= batchRows) {
      if (!sink(std::move(batch))) return false;
      // Reset after the move so the next batch starts from a known empty vector.
      batch = {};
      rowsInBatch = 0;
    }
  }
  if (!batch.empty()) return sink(std::move(batch));
  return true;
}

std::vector<GroupRows> BuildCategoryRows(int32_t category, const CategoryMembers& members,
                                         const CategoryGroupSizes& groupSizes,
                                         std::string_view itemsWord,
                                         const GroupConfirmed& confirmed) {
  std::vector<GroupRows> all;
  GroupRowsSink keep = [&](std::vector<GroupRows>&& batch) {
    std::move(batch.begin(), batch.end(), std::back_inserter(all));
    return true;
  };
  // The count never reaches SIZE_MAX, and keep always returns true, so the result can be ignored.
  BuildCategoryRows(category, members, groupSizes, itemsWord, SIZE_MAX, keep, confirmed);
  return all;
}
