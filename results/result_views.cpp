/*
 * Maps view numbers and category numbers to their language keys, with fallbacks for numbers out of
 * range.
 */
#include "results/result_views.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kViewCount> kFilterNames = {"AllFiles",  "Photo", "Video",
                                                                   "OfficeDoc", "Music", "Other"};
// Indexed by category number: entry 0 is never picked by index, and category 5 uses the fallback
// "OtherTab".
constexpr std::array<std::string_view, kViewCount> kCaptionKeys = {
    "OtherTab", "PhotoTab", "VideoTab", "OfficeDocTab", "MusicTab", "OtherTab"};

}  // namespace

std::string_view ViewFilterName(int32_t view) {
  return IsView(view) ? kFilterNames[static_cast<size_t>(view)] : kFilterNames[0];
}

std::string_view CategoryCaptionKey(int32_t category) {
  return category >= 1 && category <= 4 ? kCaptionKeys[static_cast<size_t>(category)]
                                        : kCaptionKeys[kLastCategory];
}
