/*
 * Names the categories and loads each category's extension list. The user's list is preferred over
 * the language file's, and the result is lowercased.
 */
#include "engine/category_lists.h"

#include "engine/file_keys.h"
#include "platform/profile/profile.h"

std::string_view CategoryName(Category category) {
  switch (category) {
    case Category::Photo: return "Photo";
    case Category::Video: return "Video";
    case Category::OfficeDoc: return "OfficeDoc";
    case Category::Music: return "Music";
    case Category::Other: return "Other";
  }
  // A value outside the enum gives an empty view.
  return {};
}

namespace {

std::string LoadList(const std::string& languagePath, const std::string& userPath,
                     const std::string& key) {
  // The user's key is the base key with "User" appended, so "PhotoDesc" becomes "PhotoDescUser".
  // An empty user value falls through to the language file, which means a user list can never be
  // set to empty.
  std::string list = platform::ReadProfileString(userPath, "string", key + "User");
  if (list.empty()) list = platform::ReadProfileString(languagePath, "string", key);
  return LowerAscii(list);
}

}  // namespace

CategoryLists LoadCategoryLists(const std::string& languageFilePath,
                                const std::string& userTextFilePath) {
  CategoryLists lists;
  lists.photo = LoadList(languageFilePath, userTextFilePath, "PhotoDesc");
  lists.music = LoadList(languageFilePath, userTextFilePath, "MusicDesc");
  lists.video = LoadList(languageFilePath, userTextFilePath, "VideoDesc");
  lists.officeDoc = LoadList(languageFilePath, userTextFilePath, "OfficeDocDesc");
  lists.other = LoadList(languageFilePath, userTextFilePath, "OtherDesc");
  return lists;
}
