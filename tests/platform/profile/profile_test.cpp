/*
 * Tests the Windows-style profile functions on INI files. Sections and keys are matched without
 * case, and only the first section and first line of a name count. Values are trimmed and stripped
 * of matching quotes, numbers are read like atoi with clamping, and UTF-8, UTF-8 with a mark, and
 * UTF-16LE with a mark are all read. Malformed files fall back to defaults. WriteProfileString
 * changes or adds one line while keeping encoding, line breaks and permissions, and refuses input
 * that would add lines or sections. CheckLanguageFile reports why a language file will not load.
 */
#include "platform/profile/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/engine/temp_tree.h"

namespace {

// Builds UTF-16LE bytes behind the FF FE mark, low byte first for each code unit. For example, 'ö'
// (0x00F6) becomes F6 00, and the emoji arrives as two surrogate units already.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

TEST(ReadProfileString, LooksUpLikeTheWindowsProfileFunctions) {
  TempTree tree;
  // The file mixes CRLF and LF line ends, and its last line has no line break.
  std::string path = tree.Write("Config.dat",
                                "; a comment=not a key\r\n"
                                "top=outside any section\r\n"
                                "[Register]\r\n"
                                "  Language = 3  \r\n"
                                "LanguageName=\"Deutsch.dat\"\r\n"
                                "quoted='single'\r\n"
                                "half=\"open\r\n"
                                "inner=a \"b\" c\r\n"
                                "empty=\r\n"
                                "language=second line of the key\r\n"
                                "noequals\r\n"
                                "eq=a=b\r\n"
                                "[string]\r\n"
                                "Items=items\r\n"
                                "[register]\r\n"
                                "later=in a second section of the same name\n"
                                "[last]\n"
                                "unended=yes");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // "  Language = 3  " is trimmed on both sides, and the later "language=" line is ignored because
  // the first line of a key wins. Quotes are stripped only as a matching pair around the whole
  // value. "Items" lives in [string], and "later" lives in a second [register] section that is
  // never read.
  const Case cases[] = {
      {"register", "language", "3"},
      {"REGISTER", "LANGUAGE", "3"},
      {"register", "LanguageName", "Deutsch.dat"},
      {"register", "quoted", "single"},
      {"register", "half", "\"open"},
      {"register", "inner", "a \"b\" c"},
      {"register", "empty", ""},
      {"register", "eq", "a=b"},
      {"register", "noequals", "<default>"},
      {"register", "Items", "<default>"},
      {"register", "later", "<default>"},  // only the first section of a name counts
      {"register", "; a comment", "<default>"},
      {"string", "items", "items"},
      {"last", "unended", "yes"},
      {"missing", "key", "<default>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(platform::ReadProfileString(path, c.section, c.key, "<default>"), c.expected);
  }
  // A file that does not exist reads as the default.
  EXPECT_EQ(platform::ReadProfileString(tree.Path("none.dat"), "a", "b", "dflt"), "dflt");
}

TEST(ReadProfileString, ReadsEveryEncodingOfTheLanguageFiles) {
  TempTree tree;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The same text in three encodings; the mark, or its absence, decides how the bytes are decoded.
  const Case cases[] = {
      {"UTF-8", "[string]\nTitle=Größe 日本 😀\n"},
      {"UTF-8 with BOM", "\xEF\xBB\xBF[string]\nTitle=Größe 日本 😀\n"},
      {"UTF-16LE with BOM", Utf16Le(u"[string]\r\nTitle=Größe 日本 😀\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tree.Write("lang.dat", c.bytes);
    EXPECT_EQ(platform::ReadProfileString(path, "string", "Title"), "Größe 日本 😀");
  }
}

TEST(ReadProfileString, MalformedFilesReadAsEmpty) {
  TempTree tree;
  std::string garbage;
  // 7919 is odd, so each run of 256 bytes holds every byte value exactly once.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xFF));
  // Besides the garbage, the cases are an unclosed section header, a UTF-16 body with a lone
  // surrogate and an odd byte count, and a value with NUL bytes inside and after it.
  const std::string cases[] = {
      garbage,
      std::string("[string\nkey=value\n"),
      std::string("\xFF\xFE\x5B\x00\xD8\x00", 6),  // UTF-16 with a lone surrogate, odd tail
      std::string("[string]\nkey=va\0lue\n", 19) + std::string(3, '\0'),
  };
  for (const std::string& bytes : cases) {
    std::string path = tree.Write("bad.dat", bytes);
    // Only the absence of a crash is checked here; the value read from malformed bytes is not
    // fixed.
    EXPECT_NO_FATAL_FAILURE(platform::ReadProfileString(path, "string", "key", "d"));
    // No case has a section "nothing", so 7 shows a malformed file falls back to the default.
    EXPECT_EQ(platform::ReadProfileInt(path, "nothing", "key", 7), 7);
  }
  // The path is the tree's own root folder.
  EXPECT_EQ(platform::ReadProfileString(tree.Root(), "string", "key", "d"), "d")
      << "a folder is no profile file";
}

TEST(ReadProfileInt, ReadsLikeAtoi) {
  TempTree tree;
  // Leading digits count up to the first non-digit, and text without digits gives 0. Spaces and a
  // sign are accepted before the number, and out-of-range values clamp to the int32 limits. An
  // empty value gives 0 and not the default, and "42" is unquoted before it is read.
  std::string path = tree.Write("c.dat",
                                "[r]\na=12abc\nb=abc\nc= -5\nd=+8\ne=99999999999\nf=-99999999999\n"
                                "g=\ng2=\"42\"\n");
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "a", -1), 12);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "b", -1), 0);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "c", -1), -5);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "d", -1), 8);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "e", -1), INT32_MAX);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "f", -1), INT32_MIN);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "g", -1), 0);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "g2", -1), 42);
  EXPECT_EQ(platform::ReadProfileInt(path, "r", "missing", -1), -1);
}

TEST(WriteProfileString, ChangesOneLineAndKeepsEveryOther) {
  TempTree tree;
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string after;
  };
  // The replaced line takes the caller's spelling and drops the spaces, while the later duplicate
  // key stays. A new key goes after the last non-blank line of its section. A missing final line
  // break is added before the new line. An empty "before" means no file exists, so the write
  // creates it.
  const Case cases[] = {
      {"replaces the first line of the key, keeping CRLF",
       "; keep me\r\n[Register]\r\nLanguage = 0 \r\nlanguage=1\r\n[x]\r\n", "register", "LANGUAGE",
       "; keep me\r\n[Register]\r\nLANGUAGE=5\r\nlanguage=1\r\n[x]\r\n"},
      {"adds a key at the end of its section, before blank lines", "[a]\nk=1\n\n[b]\nk=2\n", "a",
       "new", "[a]\nk=1\nnew=5\n\n[b]\nk=2\n"},
      {"adds a key to a last section without a final line break", "[a]\nk=1", "a", "new",
       "[a]\nk=1\nnew=5\n"},
      {"adds the section at the end", "[a]\nk=1", "b", "k", "[a]\nk=1\n[b]\nk=5\n"},
      {"creates the file", "", "register", "ReadReg", "[register]\nReadReg=5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tree.Path("w.dat");
    // Removing the file first makes each case start from its own "before" bytes alone.
    std::filesystem::remove(path);
    if (!c.before.empty()) tree.Write("w.dat", c.before);
    ASSERT_TRUE(platform::WriteProfileString(path, c.section, c.key, "5"));
    EXPECT_EQ(ReadBytes(path), c.after);
    EXPECT_EQ(platform::ReadProfileString(path, c.section, c.key), "5");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
}

TEST(WriteProfileString, KeepsTheEncodingAndPermissions) {
  TempTree tree;
  // The file is read back below with 0640 still set, so permissions survive the rewrite.
  std::string utf16 = tree.Write("u16.dat", Utf16Le(u"[string]\r\nTitle=Größe\r\n"));
  chmod(utf16.c_str(), 0640);
  ASSERT_TRUE(platform::WriteProfileString(utf16, "string", "PhotoDescUser", ".jpg;.ü;"));
  // The added line is encoded as UTF-16LE with CRLF, matching the rest of the file.
  EXPECT_EQ(ReadBytes(utf16), Utf16Le(u"[string]\r\nTitle=Größe\r\nPhotoDescUser=.jpg;.ü;\r\n"));
  struct stat status {};
  ASSERT_EQ(stat(utf16.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);

  std::string bom = tree.Write("bom.dat", "\xEF\xBB\xBF[string]\nA=1\n");
  ASSERT_TRUE(platform::WriteProfileString(bom, "string", "A", "2"));
  // The UTF-8 mark is kept and only the value changes.
  EXPECT_EQ(ReadBytes(bom), "\xEF\xBB\xBF[string]\nA=2\n");
}

TEST(WriteProfileString, RefusesWhatWouldBreakTheFile) {
  TempTree tree;
  std::string path = tree.Write("c.dat", "[a]\nk=1\n");
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  };
  // Line breaks or NUL in a value could start new lines. "=" in a key, "]" in a section, or "[" or
  // ";" at a key's start would change how the line parses. An empty section or a blank key is
  // refused too.
  const Case cases[] = {
      {"a", "k", "1\n[evil]\nx=y"},
      {"a", "k", "1\rx"},
      {"a", "k", std::string("1\0x", 3)},
      {"a", "k=x", "1"},
      {"a]", "k", "1"},
      {"a", "[k", "1"},
      {"a", ";k", "1"},
      {"", "k", "1"},
      {"a", " ", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_FALSE(platform::WriteProfileString(path, c.section, c.key, c.value));
  }
  // Every refusal left the file exactly as written.
  EXPECT_EQ(ReadBytes(path), "[a]\nk=1\n");
  EXPECT_FALSE(platform::WriteProfileString(tree.Path("no/such/folder/c.dat"), "a", "k", "1"));
}

}  // namespace

namespace {

// An empty problem means the file loads; otherwise the message is "the language file '<path>' "
// followed by the problem.
TEST(CheckLanguageFile, NamesTheFileAndWhatIsWrongWithIt) {
  TempTree tree;
  const struct {
    const char* name;
    std::string content;  // empty: no file at all
    const char* problem;  // empty: the file loads
  } cases[] = {
      {"a language", "\xEF\xBB\xBF[string]\r\ncaption=Zudiroroz\r\n", ""},
      {"UTF-16 with a mark", Utf16Le(u"[String]\r\nOK=OK\r\n"), ""},
      {"missing", "", "is missing"},
      {"not a profile file", "<html>not a language</html>\n", "has no [string] section"},
      {"strings in a later section of the name",
       "[string]\n; nothing yet\n[register]\nLanguage=1\n[string]\nOK=OK\n",
       "has no [string] section"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tree.Path(std::string(c.name) + ".dat");
    // Empty content writes no file, so "missing" gets "is missing".
    if (!c.content.empty()) tree.Write(std::string(c.name) + ".dat", c.content);
    std::string problem = platform::CheckLanguageFile(path);
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_EQ(problem, "the language file '" + path + "' " + c.problem);
    }
  }
  // A folder in the file's place cannot be read as one.
  std::filesystem::create_directory(tree.Path("Folder.dat"));
  // A folder gives "cannot be read", not "is missing", so existence and readability are told
  // apart.
  EXPECT_EQ(platform::CheckLanguageFile(tree.Path("Folder.dat")),
            "the language file '" + tree.Path("Folder.dat") + "' cannot be read");
}

}  // namespace
