#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "engine/file_record.h"
#include "platform/ui/tree_ctrl.h"
#include "results/file_removal.h"

class FileTreeCtrl;

// The removal of the marked files of one tree, in three steps: the UI thread copies what the
// files are out of the tree (CollectRemoval), a worker takes each file to the trash from that
// copy alone (RunRemoval), and the UI thread puts the outcomes into the tree (ApplyRemoval).

// One marked file.
struct RemovalItem {
  ui::TreeItem row;
  // A copy, so that the worker reads nothing the UI thread writes. Its texts point into the
  // scan's index, which outlives the removal.
  FileRecord file;
  // An unmarked file of the same group, when the group keeps one: the file must still equal it.
  std::optional<FileRecord> keptCopy;
  RemovalOutcome outcome = RemovalOutcome::Refused;
  // False when the removal was stopped before it came to this file.
  bool attempted = false;
};

// Decides about one file and moves it to the trash: the operation RunRemoval applies.
using FileRemover = std::function<RemovalOutcome(const FileRecord& file, const FileRecord* kept)>;

// The marked file rows of `tree` in ascending handle order, each with a kept copy from its
// group. Marked rows without a file leave the marks. UI thread.
std::vector<RemovalItem> CollectRemoval(FileTreeCtrl& tree);

// Runs `remover` on the items in order, until `stop` is set. Any thread; it touches nothing
// but the items.
void RunRemoval(std::vector<RemovalItem>& items, const FileRemover& remover,
                const std::atomic<bool>& stop);

// Puts the outcomes into `tree`: a trashed file is marked removed and counted in
// RemovedFileCount; a file already gone is marked removed; a file left in place (changed,
// different content, refused by the trash) loses its mark and stays listed. Every attempted
// row leaves CheckedItems; the headers count their marked and remaining files again. UI thread.
RemovalReport ApplyRemoval(FileTreeCtrl& tree, const std::vector<RemovalItem>& items);
