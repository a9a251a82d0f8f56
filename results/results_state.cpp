/*
 * Defines both process-wide counters, each starting at zero.
 */
#include "results/results_state.h"

std::atomic<int32_t> ResultsListReady{0};
std::atomic<int32_t> RemovedFileCount{0};
