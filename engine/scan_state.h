#pragma once

#include <atomic>
#include <cstdint>

#include "engine/left_out.h"

// Process-wide state of the running scan. The user interface writes the two flags and polls
// the counters on a timer; the scan thread and the three walkers update the counters.

// Non-zero: the running scan ends at the next folder entry each walker reads.
extern std::atomic<int32_t> ScanStopRequested;
// Non-zero: the window is closing, so the scan thread must not post its completion notice.
extern std::atomic<int32_t> ApplicationClosing;
// Sum of the sizes of every regular file of non-zero size the walk met, before any exclusion
// or filter.
extern std::atomic<int64_t> ScannedByteTotal;
// Files that joined a (size, extension) bucket that already held a file.
extern std::atomic<int64_t> CandidateFileCount;
// Non-zero once the back-end of the scan has finished.
extern std::atomic<int32_t> ScanCompleted;
// What the walk left out, and why.
extern LeftOutTally ScanLeftOut;

// Sets ScanStopRequested, ScannedByteTotal, CandidateFileCount and ScanCompleted to 0 and
// empties ScanLeftOut, as the caller does immediately before it starts a scan.
// ApplicationClosing is left alone.
void ResetScanState();
