#pragma once

#include <cstdint>
#include <string_view>

// The six views of the results page: view 0 holds every group, views 1 to 5 the groups of one
// category each (the category numbers of engine/category_lists.h).

constexpr int32_t kViewCount = 6;
constexpr int32_t kAllFilesView = 0;
constexpr int32_t kFirstCategory = 1;
constexpr int32_t kLastCategory = 5;

constexpr bool IsView(int32_t view) {
  return view >= kAllFilesView && view < kViewCount;
}
constexpr bool IsCategory(int32_t category) {
  return category >= kFirstCategory && category <= kLastCategory;
}

// The filter name of a view, which is also the language key of its name: "AllFiles", "Photo",
// "Video", "OfficeDoc", "Music", "Other". Views outside 0 to 5 give "AllFiles".
std::string_view ViewFilterName(int32_t view);

// The language key of a category's caption name on its tab: "PhotoTab", "VideoTab",
// "OfficeDocTab", "MusicTab"; every other number gives "OtherTab".
std::string_view CategoryCaptionKey(int32_t category);
