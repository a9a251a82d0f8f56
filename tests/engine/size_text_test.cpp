#include "engine/size_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeText, ThresholdsAndDecimals) {
  struct Case {
    int64_t bytes;
    const char* text;
  };
  const Case cases[] = {
      {-5, "-5.0 B"},
      {0, "0.0 B"},
      {1023, "1023.0 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1048575, "1024.0 KB"},
      {1048576, "1.00 MB"},
      {1073741823, "1024.00 MB"},
      {1073741824, "1.00 GB"},
      {1099511627776, "1.00 TB"},
      {5 * 1099511627776LL, "5.00 TB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(SizeText(c.bytes), c.text);
  }
}

}  // namespace
