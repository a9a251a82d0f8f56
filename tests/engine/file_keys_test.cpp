#include "engine/file_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(FileKeys, ExtensionKeysOfNames) {
  struct Case {
    const char* name;
    const char* extensionKey;
  };
  const Case cases[] = {
      {"Photo.JPG", "jpg"}, {"archive.tar.GZ", "gz"}, {"archive.", ""},
      {"README", "null"},   {".profile", "null"},     {"jpg", "null"},
      {"x.null", "null"},   {"Été.ÉTÉ", "ÉtÉ"},  // only ASCII letters change case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtensionKey(c.name), c.extensionKey);
  }
}

TEST(FileKeys, ATypeListHoldsOnlyWholeExtensions) {
  const char* photo = ".jpg;.jpeg;.png;.cr3;.tif;";
  struct Case {
    const char* name;
    const char* list;
    bool held;
  };
  const Case cases[] = {
      {"a.jpg", photo, true},
      {"a.JPEG", photo, true},
      {"a.b.tif", photo, true},
      {"notes.pg", photo, false},  // the tail of .jpg
      {"a.peg", photo, false},     // the tail of .jpeg
      {"backup.3", photo, false},  // the tail of .cr3
      {"a.jp", photo, false},      // the head of .jpg
      {"a.jpgx", photo, false},
      {"draft.", photo, false},  // ends in a dot: no extension
      {"g", photo, false},       // no extension at all
      {"jpg", photo, false},
      {".jpg", photo, false},  // a hidden name, not an extension
      {"a.jpg", "", false},
      {"a.", ".;", false},
      {"a.JPG", ".jpg", true},           // no closing ';'
      {"a.png", " .jpg ; png ;", true},  // typed by hand: blanks, no dot
      {"a.gz", ".tar.gz;", false},       // entries hold one extension
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in '" + c.list + "'");
    EXPECT_EQ(ListHoldsExtension(c.list, c.name), c.held);
  }
}

}  // namespace
