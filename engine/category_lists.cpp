#include "engine/category_lists.h"

#include "engine/file_keys.h"
#include "platform/profile/profile.h"

std::string_view CategoryName(Category category) {
  switch (category) {
    case Category::Photo:
      return "Photo";
    case Category::Video:
      return "Video";
    case Category::OfficeDoc:
      return "OfficeDoc";
    case Category::Music:
      return "Music";
    case Category::Other:
      return "Other";
  }
  return {};
}

namespace {

std::string LoadList(const std::string& path, const std::string& key) {
  std::string list = platform::ReadProfileString(path, "string", key + "User");
  if (list.empty()) list = platform::ReadProfileString(path, "string", key);
  return LowerAscii(list);
}

}  // namespace

CategoryLists LoadCategoryLists(const std::string& languageFilePath) {
  CategoryLists lists;
  lists.photo = LoadList(languageFilePath, "PhotoDesc");
  lists.music = LoadList(languageFilePath, "MusicDesc");
  lists.video = LoadList(languageFilePath, "VideoDesc");
  lists.officeDoc = LoadList(languageFilePath, "OfficeDocDesc");
  lists.other = LoadList(languageFilePath, "OtherDesc");
  return lists;
}
