#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/file_record.h"

// One marked file's way to the trash, and the tally of a whole removal.

// What became of one marked file.
enum class RemovalOutcome : uint8_t {
  Trashed,          // moved to the trash: counted as removed, marked removed, dropped from lists
  AlreadyGone,      // no such file any more: marked removed and dropped, but not counted
  Changed,          // its size, modification time or identity differ from the scan's: left
  ContentMismatch,  // its bytes differ from the copy its group keeps: left
  Refused,          // the trash refused it (no trash on that volume, no rights, ...): left
};
inline constexpr size_t kRemovalOutcomeCount = 5;

// Whether the file leaves the result lists (its record gets the removed mark).
constexpr bool LeavesTheLists(RemovalOutcome outcome) {
  return outcome == RemovalOutcome::Trashed || outcome == RemovalOutcome::AlreadyGone;
}
// Whether the file counts in RemovedFileCount: only a file really moved to the trash.
constexpr bool CountsAsRemoved(RemovalOutcome outcome) {
  return outcome == RemovalOutcome::Trashed;
}
// Whether the file stays where it was, still listed, its mark cleared.
constexpr bool StaysInPlace(RemovalOutcome outcome) {
  return !LeavesTheLists(outcome);
}

// How many files of one removal came to each outcome.
struct RemovalReport {
  std::array<int32_t, kRemovalOutcomeCount> counts{};

  void Add(RemovalOutcome outcome) { ++counts[static_cast<size_t>(outcome)]; }
  int32_t Count(RemovalOutcome outcome) const { return counts[static_cast<size_t>(outcome)]; }
  // Files left where they were: Changed, ContentMismatch and Refused.
  int32_t LeftInPlace() const {
    return Count(RemovalOutcome::Changed) + Count(RemovalOutcome::ContentMismatch) +
           Count(RemovalOutcome::Refused);
  }
  friend bool operator==(const RemovalReport&, const RemovalReport&) = default;
};

// Decides and carries out the removal of one marked file: it must still be the file the scan
// recorded (size, modification time, identity; a link is never followed), and when its group
// keeps an unmarked file, `keptCopy`, its bytes must equal that copy's; only then is it moved
// to the trash. Nothing is ever deleted. `keptCopy` is null when every file of the group is
// marked. Touches only files (no UI, no marks): any thread; it blocks on I/O, so a worker's.
RemovalOutcome RemoveOneFile(const FileRecord& file, const FileRecord* keptCopy);
