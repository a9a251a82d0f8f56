#pragma once

#include <string>
#include <string_view>

// The duplicate categories, numbered as the results side shows them.
enum class Category : int { Photo = 1, Video = 2, OfficeDoc = 3, Music = 4, Other = 5 };
constexpr int kCategoryCount = 5;

// "Photo", "Video", "OfficeDoc", "Music" or "Other".
std::string_view CategoryName(Category category);

// The extension lists of the categories, in lower case, each entry a dot, the extension and a
// semicolon (".jpg;.png;"). Empty: the language file has none.
struct CategoryLists {
  std::string photo;
  std::string music;
  std::string video;
  std::string officeDoc;
  std::string other;  // used by the type filter only; the grouping's Other takes what is left
};

// Reads the five lists from the section "string": for each of "PhotoDesc", "MusicDesc",
// "VideoDesc", "OfficeDocDesc" and "OtherDesc", the user's own list under the key with "User"
// appended in `userTextFilePath` when it is not empty, else the list under the key itself in
// `languageFilePath`. The user's lists are kept in one file ("English.dat") whatever the
// language, so that switching the language keeps them. A missing file or key gives an empty
// list. Safe from any thread.
CategoryLists LoadCategoryLists(const std::string& languageFilePath,
                                const std::string& userTextFilePath);
