/*
 * Copies the marked file rows of a tree into self-contained items, runs a remover over those
 * items, and writes the outcomes back into the tree. CollectRemoval and ApplyRemoval read and
 * change the tree on the UI thread, while RunRemoval touches only the items, so the order is
 * collect, run, then apply.
 */
#include "results/removal.h"

#include <map>
#include <set>

#include "results/file_tree_ctrl.h"
#include "results/results_state.h"
#include "uikit/skin_resources.h"

std::vector<RemovalItem> CollectRemoval(FileTreeCtrl& tree) {
  std::vector<RemovalItem> items;
  // One lookup per group: the first unmarked listed sibling found under a header is reused for
  // every marked file in that group, and it stays empty when every listed file there is marked.
  std::map<ui::TreeItem, std::optional<FileRecord>> keptByGroup;
  for (ui::TreeItem row : tree.CheckedItems().Rows()) {
    const TreeItemInfo* info = tree.ItemInfos().Find(row);
    // A marked row with no file record is unmarked and skipped, so it never becomes an item.
    if (!info || !info->file) {
      tree.CheckedItems().Erase(row);
      continue;
    }
    RemovalItem item;
    item.row = row;
    item.file = *info->file;
    ui::TreeItem header = tree.GetParentItem(row);
    auto kept = keptByGroup.find(header);
    if (kept == keptByGroup.end()) {
      std::optional<FileRecord> copy;
      for (ui::TreeItem child : tree.ChildRows(header)) {
        const TreeItemInfo* sibling = tree.ItemInfos().Find(child);
        if (!sibling || !sibling->HasListedFile()) continue;
        if (tree.CheckedItems().Contains(child)) continue;
        copy = *sibling->file;
        break;
      }
      kept = keptByGroup.emplace(header, copy).first;
    }
    item.keptCopy = kept->second;
    items.push_back(std::move(item));
  }
  return items;
}

void RunRemoval(std::vector<RemovalItem>& items, const FileRemover& remover,
                const std::atomic<bool>& stop) {
  for (RemovalItem& item : items) {
    // This is checked before each file, so a stop leaves the remaining items with attempted false.
    if (stop.load()) return;
    item.outcome = remover(item.file, item.keptCopy ? &*item.keptCopy : nullptr);
    item.attempted = true;
  }
}

RemovalReport ApplyRemoval(FileTreeCtrl& tree, const std::vector<RemovalItem>& items) {
  RemovalReport report;
  std::set<ui::TreeItem> headers;
  for (const RemovalItem& item : items) {
    // Items the stop skipped keep their marks, and their groups are not counted again.
    if (!item.attempted) continue;
    report.Add(item.outcome);
    tree.CheckedItems().Erase(item.row);
    TreeItemInfo* info = tree.ItemInfos().Find(item.row);
    if (!info || !info->file) continue;
    // An outcome that leaves the lists flags the record as removed; any other outcome only drops
    // the row's check, so the file stays listed.
    if (LeavesTheLists(item.outcome)) {
      info->file->flags |= kRecordRemoved;
    } else {
      info->checked = false;
    }
    if (CountsAsRemoved(item.outcome)) RemovedFileCount.fetch_add(1);
    // A set, so each touched group is counted once, after all its rows are updated.
    headers.insert(tree.GetParentItem(item.row));
  }
  std::string itemsWord = SkinResources::Instance().TranslateCaption("Items");
  for (ui::TreeItem header : headers) tree.CountGroup(header, itemsWord);
  ui::InvalidateRect(tree.Handle(), ui::Erase::Yes);
  return report;
}
