/*
 * Checks that FormatTranslated fills a conversion only when it is a supported form and the next
 * argument has a matching type. The supported forms are %s, %d, %i, %f, %.Nf, %lld and %%;
 * anything else is copied as written. A mismatch does not use up the argument, so a later
 * conversion can still take it. Extra conversions stay as written, and extra arguments are
 * dropped. Argument text is never read as a format.
 */
#include "uikit/format_translated.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTranslated, FillsOnlyConversionsThatFitTheArguments) {
  struct Case {
    const char* name;
    std::string result;
    const char* expected;
  };
  // Worked cases: 42.7 under %.0f rounds to 43. 1.005 under %.2f gives 1.00, since that double
  // lies just below 1.005. %d takes the int64_t 5000000000 whole.
  const Case cases[] = {
      {"text", FormatTranslated("Drive %s", "D"), "Drive D"},
      {"percent", FormatTranslated("Scanning… %.0f%%", 42.7), "Scanning… 43%"},
      {"plain %f", FormatTranslated("%f", 0.5), "0.500000"},
      {"two decimals", FormatTranslated("%.2f GB", 1.005), "1.00 GB"},
      {"32-bit", FormatTranslated("Possible duplicates: %d", 1234), "Possible duplicates: 1234"},
      {"%i", FormatTranslated("%i", -5), "-5"},
      {"64-bit", FormatTranslated("Files: %lld", int64_t{5000000000}), "Files: 5000000000"},
      {"%d takes a 64-bit count", FormatTranslated("%d", int64_t{5000000000}), "5000000000"},
      {"in order", FormatTranslated("%s · %lld", "3 MB", int64_t{7}), "3 MB · 7"},
      {"no conversion", FormatTranslated("files"), "files"},
      {"text is not read as a format", FormatTranslated("%s", "%n%s%d"), "%n%s%d"},
      {"%n is shown", FormatTranslated("a%nb%d", 1), "a%nb1"},
      {"%x is shown", FormatTranslated("%x %d", 255), "%x 255"},
      {"width is shown", FormatTranslated("%5d", 3), "%5d"},
      {"wrong type", FormatTranslated("%s", 12), "%s"},
      {"wrong type does not use up", FormatTranslated("%d %s", "x"), "%d x"},
      {"double for %d", FormatTranslated("%d", 1.5), "%d"},
      {"too many conversions", FormatTranslated("%s and %s", "one"), "one and %s"},
      {"no arguments at all", FormatTranslated("%s %d %f"), "%s %d %f"},
      {"arguments left over", FormatTranslated("only", 1, 2), "only"},
      {"lone percent at the end", FormatTranslated("100%", 1), "100%"},
      {"%.f is shown", FormatTranslated("%.f", 1.0), "%.f"},
      {"%ld is shown", FormatTranslated("%ld", int64_t{1}), "%ld"},
      {"huge double", FormatTranslated("%.9f", 1e308).substr(0, 4), "1000"},
  };
  // Results are computed while the array is built; this loop only compares them, tagging each
  // failure with the case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
}

}  // namespace
