#pragma once

#include <atomic>
#include <cstdint>

// Process-wide state of the results side, read by the wait dialogs' timers.

// 0 while the results page is being filled, 1 once every row is in its trees (or the fill was
// cancelled, so that nothing waits for it in vain). Stored with release order on the UI thread;
// the results-building wait dialog reads it with acquire order.
extern std::atomic<int32_t> ResultsListReady;
// Files the last removal moved to the trash. Written on the UI thread only.
extern std::atomic<int32_t> RemovedFileCount;
