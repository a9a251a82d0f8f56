/*
 * Keeps, per reason, a sorted vector of the smallest paths offered, capped at kSampleLimit and
 * guarded by one lock, while the counts stay atomics outside it. Offer builds the path before
 * taking the lock.
 */
#include "engine/left_out.h"

#include <algorithm>

void LeftOutTally::Offer(LeftOutReason reason, std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + name.size());
  path.append(folder).append(name);
  std::lock_guard<std::mutex> guard(sampleLock);
  std::vector<std::string>& kept = samples[static_cast<size_t>(reason)];
  auto at = std::lower_bound(kept.begin(), kept.end(), path);
  if (at != kept.end() && *at == path) return;
  // A full list takes only paths that sort before its largest: with five kept, a path after all of
  // them is dropped, while one inside is inserted and the largest popped.
  if (kept.size() == LeftOutFigures::kSampleLimit && at == kept.end()) return;
  kept.insert(at, std::move(path));
  if (kept.size() > LeftOutFigures::kSampleLimit) kept.pop_back();
}

LeftOutFigures LeftOutTally::Snapshot() const {
  LeftOutFigures snapshot;
  for (size_t reason = 0; reason < kLeftOutReasonCount; ++reason) {
    // Counts are read one by one outside the lock, so while walkers still run they and the samples
    // need not describe the same instant.
    snapshot.counts[reason] = counts[reason].load();
  }
  std::lock_guard<std::mutex> guard(sampleLock);
  snapshot.samples = samples;
  return snapshot;
}

void LeftOutTally::Reset() {
  for (std::atomic<int64_t>& count : counts) count = 0;
  std::lock_guard<std::mutex> guard(sampleLock);
  for (std::vector<std::string>& kept : samples) kept.clear();
}
