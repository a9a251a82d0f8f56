#pragma once

#include <cstdint>
#include <functional>

#include "engine/grouping.h"

// How a scan decides that files are duplicates.
enum class ContentCheck {
  // Same size, extension and sampled fingerprint, then the same bytes from first to last.
  Full,
  // Same size, extension and sampled fingerprint only: faster, and a group can hold files that
  // differ where the fingerprint does not look.
  SampledOnly,
};

struct ContentCheckOptions {
  int threadCount = 3;
  // Called on a checking thread after each task it has finished: a group of files larger than
  // one block, or a slice of the smaller files. A test stops the check there.
  std::function<void()> afterEachTask;
};

struct ContentCheckReport {
  int64_t bytesRead = 0;  // bytes actually read from files; holes passed over are not counted
  int64_t groupsChecked = 0;
  int64_t groupsLeftUnchecked = 0;  // a stop came first
};

// Compares the files of every group of `results` in full and keeps together only files with
// the same bytes: a file that matches no other file of its group leaves it, a group left with
// one file goes, and a group holding several contents becomes several groups (keys as
// GroupKey describes). Members keep their order; totals and group sizes are updated, and each
// category's confirmedGroups lists the groups compared. A file that cannot be opened or read,
// is no longer the file the walk saw, or changes size meanwhile leaves its group.
// CandidateFileCount gives back, per group, the files that no longer join a twin.
//
// Files are compared by XXH3-128 digests of their blocks. A file of up to one block (64 KiB)
// is read whole, once; these files are read folder by folder, whatever their groups. A larger
// file is read from the start in blocks, in lockstep with the other files of its group, and no
// further once no other file can match it; holes of sparse files are passed over, not read (a
// hole reads as zeros). No byte of a file is read twice.
//
// Runs `options.threadCount` threads, the groups of larger files first, largest first, and
// joins them before it returns. ScanStopRequested ends it early: the groups not finished stay
// as they were and are not listed as confirmed. Progress goes to ConfirmByteTotal /
// ConfirmedByteTotal. Call on the scan thread after GroupZudirorozs; nothing else may touch
// `results` meanwhile.
ContentCheckReport ConfirmZudirorozs(CategoryResults& results,
                                     const ContentCheckOptions& options = {});
