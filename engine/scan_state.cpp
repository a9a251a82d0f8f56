#include "engine/scan_state.h"

std::atomic<int32_t> ScanStopRequested{0};
std::atomic<int32_t> ApplicationClosing{0};
std::atomic<int64_t> ScannedByteTotal{0};
std::atomic<int64_t> CandidateFileCount{0};
std::atomic<int32_t> ScanCompleted{0};
LeftOutTally ScanLeftOut;

void ResetScanState() {
  ScanStopRequested = 0;
  ScannedByteTotal = 0;
  CandidateFileCount = 0;
  ScanCompleted = 0;
  ScanLeftOut.Reset();
}
