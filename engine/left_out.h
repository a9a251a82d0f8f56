#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Why the walk left something out of a scan. A scan that drops files must be able to say so.
enum class LeftOutReason : uint8_t {
  SystemFolderFiles,  // files in system folders; the samples are the system roots met ("/usr/")
  UnreadableFolders,  // folders that could not be listed
  UnreadableFiles,    // files whose status or sampled bytes could not be read
  EmptyFiles,         // files of 0 bytes
  RepeatedFiles,      // another path (hard link, bind mount) of a file already taken
  RepeatedFolders,    // a folder already walked under another path (bind mount, mount loop)
  SymbolicLinks,      // never followed
  SpecialFiles,       // sockets, FIFOs, devices
  TrashFolders,       // the desktop's trash folders, never entered
  KernelFolders,      // folders of pseudo file systems (proc, sysfs, ...), never entered
  FilteredFiles,      // left out by the user's types, size bounds or hidden-file choice
};
constexpr size_t kLeftOutReasonCount = 11;

// What one scan left out: a count per reason, and for the reasons that keep them the smallest
// few paths in byte order, so that two scans of one tree give the same samples.
struct LeftOutFigures {
  static constexpr size_t kSampleLimit = 5;

  std::array<int64_t, kLeftOutReasonCount> counts{};
  std::array<std::vector<std::string>, kLeftOutReasonCount> samples;

  int64_t Count(LeftOutReason reason) const { return counts[static_cast<size_t>(reason)]; }
  const std::vector<std::string>& Samples(LeftOutReason reason) const {
    return samples[static_cast<size_t>(reason)];
  }
};

// The walk's running tally, written by the scan thread and the walkers at once. Counts are
// atomic additions (the walk adds per folder, not per file); samples take a lock, and only the
// rare reasons keep samples.
class LeftOutTally {
 public:
  void Add(LeftOutReason reason, int64_t count) {
    if (count != 0) counts[static_cast<size_t>(reason)].fetch_add(count);
  }
  // Offers `folder` + `name` as a sample of `reason`; kept while among the smallest
  // LeftOutFigures::kSampleLimit paths offered. `folder` ends with '/' unless `name` is empty.
  void Offer(LeftOutReason reason, std::string_view folder, std::string_view name = {});

  LeftOutFigures Snapshot() const;
  void Reset();

 private:
  std::array<std::atomic<int64_t>, kLeftOutReasonCount> counts{};
  mutable std::mutex sampleLock;
  std::array<std::vector<std::string>, kLeftOutReasonCount> samples;  // sorted
};
