/*
 * Stores per-handle data in vectors indexed by handle value: ItemInfoMap pairs each TreeItemInfo
 * slot with a presence byte, and CheckedItemSet keeps only the presence bytes. Both keep a count
 * of set bytes, and every lookup checks the bounds first, so a handle past the end reads as
 * absent.
 */
#include "results/row_maps.h"

#include <algorithm>

TreeItemInfo* ItemInfoMap::Find(ui::TreeItem row) {
  return row.value < present.size() && present[row.value] ? &slots[row.value] : nullptr;
}

const TreeItemInfo* ItemInfoMap::Find(ui::TreeItem row) const {
  return row.value < present.size() && present[row.value] ? &slots[row.value] : nullptr;
}

TreeItemInfo& ItemInfoMap::Insert(ui::TreeItem row, TreeItemInfo info) {
  if (row.value >= present.size()) {
    // Handles grow one by one during a fill: grow by half so that a fill stays linear.
    size_t grown = std::max<size_t>(row.value + 1, present.size() + present.size() / 2);
    slots.resize(grown);
    present.resize(grown, 0);
  }
  if (!present[row.value]) ++size;
  present[row.value] = 1;
  slots[row.value] = std::move(info);
  return slots[row.value];
}

bool ItemInfoMap::Erase(ui::TreeItem row) {
  if (!Find(row)) return false;
  present[row.value] = 0;
  // Resets the slot so the erased entry holds nothing.
  slots[row.value] = TreeItemInfo{};
  --size;
  return true;
}

void ItemInfoMap::Clear() {
  slots.clear();
  present.clear();
  size = 0;
}

bool CheckedItemSet::Insert(ui::TreeItem row) {
  // Handle value 0 is refused, and walks start at index 1.
  if (row.value == 0) return false;
  if (row.value >= present.size()) {
    present.resize(std::max<size_t>(row.value + 1, present.size() + present.size() / 2), 0);
  }
  if (present[row.value]) return false;
  present[row.value] = 1;
  ++size;
  return true;
}

bool CheckedItemSet::Erase(ui::TreeItem row) {
  if (!Contains(row)) return false;
  present[row.value] = 0;
  --size;
  return true;
}

void CheckedItemSet::Clear() {
  present.clear();
  size = 0;
}

std::vector<ui::TreeItem> CheckedItemSet::Rows() const {
  std::vector<ui::TreeItem> rows;
  rows.reserve(size);
  // Stops once size rows are found, skipping the tail of clear bytes.
  for (size_t i = 1; i < present.size() && rows.size() < size; ++i) {
    if (present[i]) rows.push_back(ui::TreeItem{static_cast<uint32_t>(i)});
  }
  return rows;
}
