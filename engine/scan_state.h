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

// The content check after the grouping (ConfirmZudirorozs). ConfirmByteTotal is set once, when
// the check starts: the bytes of every file of every group it will compare (0 before, and when
// there is nothing to compare). ConfirmedByteTotal grows while it runs, by the bytes compared,
// the holes of sparse files passed over and the rest of every file that left its group, and
// equals ConfirmByteTotal when the check has finished without a stop. ScannedByteTotal no
// longer grows at that time.
extern std::atomic<int64_t> ConfirmByteTotal;
extern std::atomic<int64_t> ConfirmedByteTotal;

// Sets ScanStopRequested, ScannedByteTotal, CandidateFileCount, ScanCompleted,
// ConfirmByteTotal and ConfirmedByteTotal to 0 and empties ScanLeftOut, as the caller does
// immediately before it starts a scan. ApplicationClosing is left alone.
void ResetScanState();

// The share of the running scan that is done, 0.0 to 0.99, for a display that takes
// `expectedByteTotal` (> 0) as the bytes the walk will meet. The walk moves it from 0 to
// ScannedByteTotal / expectedByteTotal (at most 0.99); the content check then moves it on from
// there to 0.99 in step with ConfirmedByteTotal / ConfirmByteTotal. It never goes back.
// Any thread.
double ScanProgressFraction(int64_t expectedByteTotal);
