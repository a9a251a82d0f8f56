#include "cli/json.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonString, EscapesWhatJsonNeedsAndKeepsInvalidBytesRecoverable) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "/home/a.txt", "\"/home/a.txt\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"control characters", std::string("a\nb\tc\x01\x7f", 7), "\"a\\nb\\tc\\u0001\\u007f\""},
      {"valid UTF-8 as it is", "Größe 日本 😀", "\"Größe 日本 😀\""},
      {"a Latin-1 byte", "caf\xe9.txt", "\"caf\\udce9.txt\""},
      {"a cut sequence", "\xe6\x97", "\"\\udce6\\udc97\""},
      {"an overlong slash", "\xc0\xaf", "\"\\udcc0\\udcaf\""},
      {"an encoded surrogate", "\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},
      {"a stray continuation byte", "a\x80z", "\"a\\udc80z\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonString(c.bytes), c.json);
  }
}

}  // namespace
