// The language keys the code looks up, found in the program's sources, against the six language
// files: every key exists with a text in all of them, and every format string takes the
// arguments its callers pass. Keys the code forms at run time are listed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_files.h"

namespace zztest {
namespace {

namespace fs = std::filesystem;

// The folders of the program's own code.
const char* const kSourceFolders[] = {"uikit", "engine", "results", "app", "cli", "storage"};

// Lookups whose argument names a key of section "string": every string literal in the argument
// list is a key ("cond ? \"YES\" : \"OK\"" names two).
const char* const kLookups[] = {"TranslateCaption", "TranslateUserCaption"};

// Keys the code forms at run time: the category names and their extension lists ("%sDesc"), the
// filter names of the result views and the tab names ("%sTab").
std::vector<std::string> RuntimeKeys() {
  std::vector<std::string> keys = {"AllFiles"};
  for (const char* category : {"Photo", "Video", "OfficeDoc", "Music", "Other"}) {
    keys.push_back(category);
    keys.push_back(std::string(category) + "Desc");
    keys.push_back(std::string(category) + "Tab");
  }
  return keys;
}

// What each format string's callers pass, in order: "s" text, "d" a 32-bit and "lld" a 64-bit
// whole number, "f" a double. Every key whose text holds a '%' must be here.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"Localdisk", {"s"}},       {"Scanning", {"f"}},          {"Analysis", {"d"}},
    {"FilterName", {"s"}},      {"Location", {"s"}},          {"SelectItems", {"s", "lld"}},
    {"LeftChangedMany", {"d"}}, {"LeftDifferentMany", {"d"}}, {"LeftRefusedMany", {"d"}},
    {"AboutText", {"s"}},       {"AllCopiesMarked", {"d"}},
};

// The conversions of a format string in order: "s", "d", "f", "lld", ... ("%%" is no conversion).
// An unknown or incomplete conversion gives "?".
std::vector<std::string> Conversions(const std::string& format) {
  std::vector<std::string> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      i = j;
      continue;
    }
    while (j < format.size() && std::strchr("-+ #0", format[j]) != nullptr) ++j;
    while (j < format.size() &&
           (std::isdigit(static_cast<unsigned char>(format[j])) || format[j] == '.'))
      ++j;
    std::string length;
    while (j < format.size() && std::strchr("hlLqjzt", format[j]) != nullptr) {
      length += format[j++];
    }
    if (j >= format.size() || std::strchr("diouxXeEfgGcsp", format[j]) == nullptr) {
      out.push_back("?");
      i = j;
      continue;
    }
    char conversion = format[j];
    std::string kind;
    if (std::strchr("di", conversion))
      kind = length + "d";
    else if (std::strchr("eEfgG", conversion))
      kind = length.empty() ? "f" : "?";
    else if (conversion == 's')
      kind = length.empty() ? "s" : "?";
    else
      kind = "?";
    out.push_back(kind);
    i = j;
  }
  return out;
}

// A C++ source with its comments blanked out (string and character literals kept, so that a
// "//" inside a string stays).
std::string WithoutComments(std::string_view source) {
  std::string out(source);
  for (size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    if (c == '"' || c == '\'') {
      for (++i; i < out.size() && out[i] != c; ++i) {
        if (out[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      size_t end = out.find("*/", i + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
      --i;
    }
  }
  return out;
}

// The argument list of the call whose '(' is at `open`, split at its top-level commas; empty
// when the parentheses do not close.
std::vector<std::string> Arguments(const std::string& code, size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"' || c == '\'') {
      size_t start = i;
      for (++i; i < code.size() && code[i] != c; ++i) {
        if (code[i] == '\\') ++i;
      }
      arguments.back() += code.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '{' || c == '[') {
      if (depth++ == 0) continue;
    } else if (c == ')' || c == '}' || c == ']') {
      if (--depth == 0) return arguments;
    } else if (c == ',' && depth == 1) {
      arguments.emplace_back();
      continue;
    }
    arguments.back() += c;
  }
  return {};
}

// The string literals of a piece of code, without their quotes.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> literals;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i) {
        if (code[i] == '\\') ++i;
      }
    } else if (code[i] == '"') {
      std::string literal;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        literal += code[i];
      }
      literals.push_back(literal);
    }
  }
  return literals;
}

// Where each name is called in `code`: the positions of the '(' after it. A longer name that
// ends in it (MyTranslateCaption) is not a call of it.
std::vector<size_t> CallsOf(const std::string& code, std::string_view name) {
  std::vector<size_t> calls;
  for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))
      continue;
    size_t open = at + name.size();
    while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
    if (open < code.size() && code[open] == '(') calls.push_back(open);
  }
  return calls;
}

struct KeyUse {
  std::string key;
  std::string where;  // file and line
};

struct FormatUse {
  std::string key;
  size_t arguments = 0;  // after the format
  std::string where;
};

struct SourceScan {
  std::vector<KeyUse> keys;
  std::vector<FormatUse> formats;
};

void ScanSource(const std::string& source, const std::string& file, SourceScan& scan) {
  std::string code = WithoutComments(source);
  auto where = [&](size_t at) {
    return file + ":" + std::to_string(1 + std::count(code.begin(), code.begin() + at, '\n'));
  };
  for (const char* lookup : kLookups) {
    for (size_t open : CallsOf(code, lookup)) {
      for (const std::string& argument : Arguments(code, open)) {
        for (const std::string& key : Literals(argument)) scan.keys.push_back({key, where(open)});
      }
    }
  }
  // FormatTranslated(skin.TranslateCaption("Key"), a, b) or (..., {a, b}).
  for (size_t open : CallsOf(code, "FormatTranslated")) {
    std::vector<std::string> arguments = Arguments(code, open);
    if (arguments.empty()) continue;
    std::vector<size_t> lookups = CallsOf(arguments[0], "TranslateCaption");
    if (lookups.empty()) continue;
    std::vector<std::string> key = Literals(arguments[0]);
    if (key.size() != 1) continue;
    size_t count = arguments.size() - 1;
    if (count == 1) {
      size_t brace = arguments[1].find_first_not_of(" \t\n");
      if (brace != std::string::npos && arguments[1][brace] == '{') {
        std::vector<std::string> list = Arguments(arguments[1], brace);
        count = list.size() == 1 && list[0].find_first_not_of(" \t\n") == std::string::npos
                    ? 0
                    : list.size();
      }
    }
    scan.formats.push_back({key[0], count, where(open)});
  }
}

SourceScan ScanProgramSources() {
  SourceScan scan;
  for (const char* folder : kSourceFolders) {
    std::error_code error;
    fs::recursive_directory_iterator it(fs::path(ZZ_SOURCE_DIR) / folder, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::string extension = it->path().extension().string();
      if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::optional<std::string> source = ReadFile(it->path().string());
      if (!source) continue;
      ScanSource(*source, fs::relative(it->path(), ZZ_SOURCE_DIR).string(), scan);
    }
  }
  return scan;
}

TEST(CodeKeyScan, FindsTheKeysOfEveryLookupAndTheArgumentsOfEveryFormat) {
  const struct {
    const char* name;
    const char* source;
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, size_t>> formats;
  } cases[] = {
      {"plain lookup", R"(skin.TranslateCaption("ExitNow");)", {"ExitNow"}, {}},
      {"both keys of a choice",
       R"(TranslateCaption(twoButtons ? "YES" : "OK"))",
       {"YES", "OK"},
       {}},
      {"a call over two lines",
       "TranslateUserCaption(\n  \"PhotoDescUser\")",
       {"PhotoDescUser"},
       {}},
      {"comments and other names are not calls",
       "// TranslateCaption(\"Old\")\n/* TranslateCaption(\"Older\") */ "
       "MyTranslateCaption(\"Mine\"); x.TranslateCaption(key);",
       {},
       {}},
      {"a format and its arguments",
       R"(FormatTranslated(skin.TranslateCaption("SelectItems"), SizeText(a, b), int64_t{n}))",
       {"SelectItems"},
       {{"SelectItems", 2}}},
      {"arguments as a list, a comma inside a string",
       R"(FormatTranslated(TranslateCaption("Location"), {std::string_view(", ")}))",
       {"Location"},
       {{"Location", 1}}},
      {"a format that is not a lookup", R"x(FormatTranslated("%s (%d)", name, count))x", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SourceScan scan;
    ScanSource(c.source, "x.cpp", scan);
    std::vector<std::string> keys;
    for (const KeyUse& use : scan.keys) keys.push_back(use.key);
    EXPECT_EQ(keys, c.keys);
    std::vector<std::pair<std::string, size_t>> formats;
    for (const FormatUse& use : scan.formats) formats.push_back({use.key, use.arguments});
    EXPECT_EQ(formats, c.formats);
  }
}

TEST(FormatConversions, ParserReadsWhatPrintfReads) {
  EXPECT_EQ(Conversions("Scanning… %.0f%%"), (std::vector<std::string>{"f"}));
  EXPECT_EQ(Conversions("%s · %lld"), (std::vector<std::string>{"s", "lld"}));
  EXPECT_EQ(Conversions("100% sure"), (std::vector<std::string>{"s"}));  // "% s" is a conversion
  EXPECT_EQ(Conversions("100%!"), (std::vector<std::string>{"?"}));
  EXPECT_EQ(Conversions("%I64d"), (std::vector<std::string>{"?"}));
  EXPECT_EQ(Conversions("plain"), (std::vector<std::string>{}));
}

class CodeKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : kLanguageFiles) {
      std::optional<LanguageFile> file = LoadLanguageFile(AssetsDir() + "/" + name);
      ASSERT_TRUE(file.has_value()) << name;
      languages.push_back(*file);
    }
    scan = ScanProgramSources();
  }

  std::vector<LanguageFile> languages;
  SourceScan scan;
};

TEST_F(CodeKeys, EveryKeyTheCodeLooksUpHasATextInEveryLanguage) {
  std::map<std::string, std::string> keys;  // key → where first used
  for (const KeyUse& use : scan.keys) keys.emplace(use.key, use.where);
  // The scan reads the code: keys the toolkit is known to look up must be among its finds.
  for (const char* known : {"YES", "NO", "OK", "caption", "helpUrl"}) {
    EXPECT_TRUE(keys.count(known)) << known << " not found in the sources";
  }
  for (const std::string& key : RuntimeKeys()) keys.emplace(key, "formed at run time");

  for (const auto& [key, where] : keys) {
    SCOPED_TRACE(key + " (" + where + ")");
    for (size_t i = 0; i < languages.size(); ++i) {
      std::optional<std::string> value = languages[i].Find(key);
      if (key.ends_with("User")) {
        // The user's own texts: a shipped value would replace every user's default.
        EXPECT_EQ(value.value_or(""), "") << kLanguageFiles[i];
      } else if (key == "UpgradeIni") {
        EXPECT_TRUE(value.has_value()) << kLanguageFiles[i];
      } else {
        EXPECT_FALSE(value.value_or("").empty()) << kLanguageFiles[i];
      }
    }
  }
}

TEST_F(CodeKeys, FormatStringsTakeTheArgumentsTheirCallersPass) {
  for (const FormatUse& use : scan.formats) {
    SCOPED_TRACE(use.where);
    auto expected = kFormats.find(use.key);
    ASSERT_NE(expected, kFormats.end()) << use.key << " is a format: list what its callers pass";
    EXPECT_EQ(use.arguments, expected->second.size()) << use.key;
  }
  for (size_t i = 0; i < languages.size(); ++i) {
    for (const auto& [key, value] : languages[i].values) {
      SCOPED_TRACE(kLanguageFiles[i] + ": " + key + "=" + value);
      auto expected = kFormats.find(key);
      if (expected != kFormats.end()) {
        EXPECT_EQ(Conversions(value), expected->second);
      } else {
        // Not used as a format: no percent sign at all.
        EXPECT_EQ(value.find('%'), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace zztest
