#pragma once

// FIXME: stands in for the per-file removal (results/ and platform/shell) until it lands; the
// flow is written against these names.

#include <array>
#include <cstdint>

enum class RemovalOutcome { Trashed, AlreadyGone, Changed, ContentMismatch, Refused };

struct RemovalReport {
  std::array<int32_t, 5> counts{};
  void Add(RemovalOutcome outcome) { ++counts[static_cast<size_t>(outcome)]; }
  int32_t Count(RemovalOutcome outcome) const { return counts[static_cast<size_t>(outcome)]; }
};
