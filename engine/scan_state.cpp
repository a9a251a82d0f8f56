/*
 * Defines the process-wide scan flags and counters, clears all but ApplicationClosing before each
 * scan, and blends the walk's and the content check's byte counts into one progress share.
 */
#include "engine/scan_state.h"

#include <algorithm>

std::atomic<int32_t> ScanStopRequested{0};
std::atomic<int32_t> ApplicationClosing{0};
std::atomic<int64_t> ScannedByteTotal{0};
std::atomic<int64_t> CandidateFileCount{0};
std::atomic<int32_t> ScanCompleted{0};
LeftOutTally ScanLeftOut;
std::atomic<int64_t> ConfirmByteTotal{0};
std::atomic<int64_t> ConfirmedByteTotal{0};

void ResetScanState() {
  ScanStopRequested = 0;
  ScannedByteTotal = 0;
  CandidateFileCount = 0;
  ScanCompleted = 0;
  ScanLeftOut.Reset();
  ConfirmByteTotal = 0;
  ConfirmedByteTotal = 0;
}

double ScanProgressFraction(int64_t expectedByteTotal) {
  constexpr double kMost = 0.99;
  // A non-positive expectation gives 0.0 instead of dividing by zero.
  if (expectedByteTotal <= 0) return 0.0;
  // Read the check's total first: once it is set, the walk's total is final.
  int64_t toConfirm = ConfirmByteTotal.load();
  double walked = std::min(
      kMost, static_cast<double>(ScannedByteTotal.load()) / static_cast<double>(expectedByteTotal));
  if (toConfirm <= 0) return walked;
  double confirmed = std::min(
      1.0, static_cast<double>(ConfirmedByteTotal.load()) / static_cast<double>(toConfirm));
  // Example: walked 0.6 with half the check confirmed gives 0.6 + 0.39 × 0.5 = 0.795, and a
  // finished check reaches kMost.
  return walked + (kMost - walked) * confirmed;
}
