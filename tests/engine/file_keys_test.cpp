#include "engine/file_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(FileKeys, ExtensionAndFilterKeysOfNames) {
  struct Case {
    const char* name;
    const char* extensionKey;
    const char* filterKey;
  };
  const Case cases[] = {
      {"Photo.JPG", "jpg", "jpg;"},  {"archive.tar.GZ", "gz", "gz;"},  {"archive.", "", ""},
      {"README", "null", "README;"}, {".profile", "null", "profile;"}, {"jpg", "null", "jpg;"},
      {"x.null", "null", "null;"},   {"Été.ÉTÉ", "ÉtÉ", "ÉtÉ;"},  // only ASCII letters change case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtensionKey(c.name), c.extensionKey);
    EXPECT_EQ(FilterKey(c.name), c.filterKey);
  }
}

}  // namespace
