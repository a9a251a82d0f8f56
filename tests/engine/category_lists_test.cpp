/*
 * Checks how each category's extension list is read from a language file and a user file, and how
 * a bare extension is sorted into a category with those lists. For each category a non-empty
 * "...DescUser" entry in the user file wins; otherwise the "...Desc" entry of the language file is
 * used. Either way the list is lower-cased, and missing files give empty lists. Classifying wraps
 * the extension as ".ext;", looks it up in the lists and falls back to Other.
 */
#include "engine/category_lists.h"

#include <gtest/gtest.h>

#include "engine/grouping.h"
#include "temp_tree.h"

namespace {

TEST(LoadCategoryLists, UserListsFromTheUserFileThenTheLanguageFile) {
  TempTree tree;
  std::string language = tree.Write("Lang.dat",
                                    "[string]\n"
                                    "PhotoDesc=.jpg;.png;\n"
                                    "MusicDesc=.mp3;\n"
                                    "VideoDesc=.MP4;\n"
                                    "VideoDescUser=.ignored;\n"
                                    "OtherDesc=.zip;\n");
  std::string user = tree.Write("English.dat",
                                "[string]\n"
                                "PhotoDesc=.english;\n"
                                "PhotoDescUser=.JPG;.RAW;\n"
                                "MusicDescUser=\n");
  CategoryLists lists = LoadCategoryLists(language, user);
  EXPECT_EQ(lists.photo, ".jpg;.raw;") << "a user list wins and is lower-cased";
  EXPECT_EQ(lists.music, ".mp3;") << "an empty user list falls back";
  EXPECT_EQ(lists.video, ".mp4;") << "the language file's own user key is not read";
  EXPECT_EQ(lists.officeDoc, "");
  EXPECT_EQ(lists.other, ".zip;");

  // The same missing path serves as both files, so no list has a source and each comes back empty.
  CategoryLists missing = LoadCategoryLists(tree.Path("none.dat"), tree.Path("none.dat"));
  EXPECT_TRUE(missing.photo.empty() && missing.music.empty() && missing.other.empty());
}

TEST(ClassifyExtension, FirstListThatHoldsTheProbe) {
  CategoryLists lists;
  lists.photo = ".jpg;";
  // ".jpg;" is in both the photo and the video list, and the test expects Photo, so the photo list
  // is searched before the video list.
  lists.video = ".mp4;.jpg;";
  lists.officeDoc = ".txt;";
  lists.music = ".mp3;";
  lists.other = ".zip;";
  EXPECT_EQ(ClassifyExtension("jpg", lists), Category::Photo);
  EXPECT_EQ(ClassifyExtension("mp4", lists), Category::Video);
  EXPECT_EQ(ClassifyExtension("txt", lists), Category::OfficeDoc);
  EXPECT_EQ(ClassifyExtension("mp3", lists), Category::Music);
  EXPECT_EQ(ClassifyExtension("zip", lists), Category::Other) << "Other's own list is not used";
  EXPECT_EQ(ClassifyExtension("pg", lists), Category::Other) << "the probe is '.pg;'";
  EXPECT_EQ(ClassifyExtension("null", lists), Category::Other);
}

}  // namespace
