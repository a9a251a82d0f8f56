/*
 * Tests the scan command's argument parsing. ParseSize turns a size text into a byte count, or
 * into nullopt when the text is not a whole non-negative number with an optional binary unit.
 * ParseScanArguments turns the argument list into either a ScanArguments or a one-line error. Each
 * table row runs under SCOPED_TRACE, so a failing row names its input.
 */
#include "cli/scan_arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseSize, WholeNumbersWithBinaryUnits) {
  struct Case {
    const char* text;
    std::optional<int64_t> bytes;
  };
  // Units are powers of 1024 and ignore case, and a space may stand before them, so "10 kb" is 10
  // × 1024 = 10240. 8388607TB is 8388607 × 2^40 = 2^63 − 2^40, the largest whole terabyte count
  // below 2^63. One terabyte more no longer fits in int64_t and gives nullopt. A bare "K" is not a
  // unit.
  const Case cases[] = {
      {"0", 0},
      {"123", 123},
      {"123B", 123},
      {"10KB", 10240},
      {"10 kb", 10240},
      {"3MB", 3LL << 20},
      {"2Gb", 2LL << 30},
      {"1TB", 1LL << 40},
      {"8388607TB", 8388607LL << 40},
      {"8388608TB", std::nullopt},  // past 2^63
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"KB", std::nullopt},
      {"-5", std::nullopt},
      {"1.5MB", std::nullopt},
      {"5 XB", std::nullopt},
      {"5K", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSize(c.text), c.bytes);
  }
}

TEST(ParseScanArguments, OptionsAnywhereAroundThePath) {
  // Options may come before and after the path, in both the "--name value" and "--name=value"
  // forms. Type names are lowered, and "photo" after "Photo" is kept once, in first-seen order.
  // 2MB is 2 << 20 = 2097152 bytes.
  ParsedScanArguments parsed =
      ParseScanArguments({"--types", "Photo,music,photo", "/data", "--min-size=1KB", "--max-size",
                          "2MB", "--skip-hidden", "--json", "--no-verify"});
  ASSERT_TRUE(parsed.arguments) << parsed.error;
  const ScanArguments& arguments = *parsed.arguments;
  EXPECT_EQ(arguments.path, "/data");
  EXPECT_EQ(arguments.types, (std::vector<std::string>{"photo", "music"}));
  EXPECT_EQ(arguments.minSize, 1024);
  EXPECT_EQ(arguments.maxSize, 2 << 20);
  EXPECT_TRUE(arguments.skipHidden);
  EXPECT_TRUE(arguments.json);
  EXPECT_TRUE(arguments.noVerify);

  // "--" ends option parsing, so the next word becomes the path even though it starts with dashes.
  // "--help" alone succeeds with no path.
  parsed = ParseScanArguments({"--", "--odd-folder-name"});
  ASSERT_TRUE(parsed.arguments);
  EXPECT_EQ(parsed.arguments->path, "--odd-folder-name");
  parsed = ParseScanArguments({"--help"});
  ASSERT_TRUE(parsed.arguments);
  EXPECT_TRUE(parsed.arguments->help);
}

TEST(ParseScanArguments, BadInputGivesOneClearLine) {
  struct Case {
    std::vector<std::string_view> args;
    const char* errorPart;
  };
  // Each message must contain the offending piece. An empty path, a trailing comma in --types and
  // a value given to a flag are all refused.
  const Case cases[] = {
      {{}, "no folder given"},
      {{""}, "empty"},
      {{"/a", "/b"}, "only one folder"},
      {{"/a", "--colour"}, "unknown option '--colour'"},
      {{"/a", "--types"}, "--types needs a value"},
      {{"/a", "--types", "photo,films"}, "unknown type 'films'"},
      {{"/a", "--types", "photo,"}, "empty type name"},
      {{"/a", "--min-size", "lots"}, "'lots' is not a size"},
      {{"/a", "--max-size=-1"}, "'-1' is not a size"},
      {{"/a", "--json=yes"}, "--json takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    ParsedScanArguments parsed = ParseScanArguments(c.args);
    EXPECT_FALSE(parsed.arguments);
    EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    // The message must fit on one line.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
