#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/tree_ctrl.h"
#include "results/tree_item_info.h"

// The two per-tree maps keyed by row handle. A tree control hands out small handles that grow
// with its rows, so both keep one slot per handle value: lookups are an index, and every walk
// visits the rows in ascending handle order, as ordered maps would.

// Row handle -> TreeItemInfo, for every row of a tree.
class ItemInfoMap {
 public:
  // The entry of `row`, or null when it has none.
  TreeItemInfo* Find(ui::TreeItem row);
  const TreeItemInfo* Find(ui::TreeItem row) const;
  // Stores `info` under `row`, replacing an entry it had.
  TreeItemInfo& Insert(ui::TreeItem row, TreeItemInfo info);
  // False when `row` had no entry.
  bool Erase(ui::TreeItem row);
  void Clear();
  size_t Size() const { return size; }
  bool Empty() const { return size == 0; }

  // Calls `visit(row, info)` for every entry in ascending handle order. `visit` may change the
  // entry but must not insert or erase.
  template <typename Visit>
  void ForEach(Visit&& visit) {
    for (size_t i = 1; i < present.size(); ++i) {
      if (present[i]) visit(ui::TreeItem{static_cast<uint32_t>(i)}, slots[i]);
    }
  }
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (size_t i = 1; i < present.size(); ++i) {
      if (present[i]) visit(ui::TreeItem{static_cast<uint32_t>(i)}, slots[i]);
    }
  }

 private:
  std::vector<TreeItemInfo> slots;  // index = handle value
  std::vector<uint8_t> present;
  size_t size = 0;
};

// The file rows the next removal will process, by row handle (the value of each is 1).
class CheckedItemSet {
 public:
  bool Contains(ui::TreeItem row) const {
    return row.value < present.size() && present[row.value] != 0;
  }
  // False when `row` was in the set already.
  bool Insert(ui::TreeItem row);
  // False when `row` was not in the set.
  bool Erase(ui::TreeItem row);
  void Clear();
  size_t Size() const { return size; }
  bool Empty() const { return size == 0; }
  // The rows in ascending handle order.
  std::vector<ui::TreeItem> Rows() const;

 private:
  std::vector<uint8_t> present;  // index = handle value
  size_t size = 0;
};
