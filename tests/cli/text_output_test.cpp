/*
 * Checks GroupedNumber, which puts commas between groups of three digits; INT64_MIN is included
 * because negating it would overflow int64_t.
 */
#include "cli/text_output.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupedNumber, CommasBetweenGroupsOfThree) {
  struct Case {
    int64_t number;
    const char* text;
  };
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1204, "1,204"},
                        {123456, "123,456"},
                        {1234567, "1,234,567"},
                        {-1234, "-1,234"},
                        {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GroupedNumber(c.number), c.text);
  }
}

}  // namespace
