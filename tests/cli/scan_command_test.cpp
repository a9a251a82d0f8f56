/*
 * Runs RunScanCommand end to end against temporary folders. SetUp writes a program folder whose
 * Config.dat names a language file, which maps each category's "Desc" key to an extension list.
 * SetUp then points the program-folder and user-settings overrides at the temporary trees, and
 * TearDown clears them. Each test writes files into the data tree and runs the command with stdout
 * and stderr sent to temporary files. Afterwards it checks the exit code and both drained texts
 * for grouping, ordering, option effects, left-out reports, escaping and interruption.
 */
#include "cli/scan_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "engine/scan_state.h"
#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "tests/engine/scoped_environment.h"
#include "tests/engine/temp_tree.h"

namespace {

using namespace std::chrono_literals;

// Holds the command's exit code and everything it wrote to each stream; -1 stays only until Run
// stores the real code.
struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Rewinds the temporary file, reads it to its end in 4 KB blocks and closes it, so the FILE must
// not be used after this call.
std::string Drain(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}

class ScanCommandTest : public ::testing::Test {
 protected:
  // Extensions in no list, such as .dat and .bin, are counted under Other, as the hidden .dat pair
  // in WriteDuplicates shows.
  void SetUp() override {
    program.Write("Config.dat", "[register]\nLanguageName=Test.dat\n");
    program.Write("Test.dat",
                  "[string]\n"
                  "PhotoDesc=.jpg;.jpeg;\n"
                  "VideoDesc=.mp4;\n"
                  "OfficeDocDesc=.txt;\n"
                  "MusicDesc=.mp3;\n"
                  "OtherDesc=.zip;\n");
    platform::SetProgramDirectoryOverride(program.Root());
    platform::SetUserConfigDirectoryOverride(user.Root());
  }
  void TearDown() override {
    platform::SetProgramDirectoryOverride("");
    platform::SetUserConfigDirectoryOverride("");
  }

  // Both streams are drained only after RunScanCommand returns, so the texts hold everything the
  // run wrote.
  Result Run(std::vector<std::string_view> args) {
    CommandStreams streams{std::tmpfile(), std::tmpfile(), false};
    Result result;
    result.exitCode = RunScanCommand(args, streams);
    result.out = Drain(streams.out);
    result.err = Drain(streams.err);
    return result;
  }

  // Two photo pairs of different sizes, a document triple, a lone file and a hidden pair.
  void WriteDuplicates() {
    // The sizes add up to 2×100 + 2×5000 + 3×10 + 14 + 2×11 = 10266 bytes, the "scanned_bytes"
    // that the JSON test expects.
    data.Write("p/small1.jpg", std::string(100, 's'));
    data.Write("p/small2.jpg", std::string(100, 's'));
    data.Write("p/big1.JPG", std::string(5000, 'b'));
    data.Write("q/big2.jpg", std::string(5000, 'b'));
    data.Write("d/a.txt", "a document");
    data.Write("d/b.txt", "a document");
    data.Write("e/c.txt", "a document");
    data.Write("lone.bin", "nobody like me");
    data.Write(".h1.dat", "hidden twin");
    data.Write("x/.h2.dat", "hidden twin");
  }

  TempTree program;  // stands for the program folder
  TempTree user;     // stands for the user's settings folder
  TempTree data;
};

TEST_F(ScanCommandTest, TextListsGroupsLargestFirstWithASummary) {
  WriteDuplicates();
  Result result = Run({data.Root()});
  EXPECT_EQ(result.exitCode, kExitOk) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string& out = result.out;
  size_t photo = out.find("Photo: 2 groups, 4 files, 10.0 KB");
  size_t big = out.find("4.9 KB each, 2 files");
  size_t small = out.find("100.0 B each, 2 files");
  size_t office = out.find("OfficeDoc: 1 group, 3 files, 30.0 B");
  ASSERT_NE(photo, std::string::npos) << out;
  ASSERT_NE(big, std::string::npos) << out;
  ASSERT_NE(small, std::string::npos) << out;
  ASSERT_NE(office, std::string::npos) << out;
  EXPECT_LT(photo, big);
  EXPECT_LT(big, small);
  EXPECT_LT(small, office);
  // Each path is printed on its own line behind four spaces, in its case on disk; big1.JPG still
  // counts as a photo.
  EXPECT_NE(out.find("    " + data.Path("p/big1.JPG") + "\n"), std::string::npos);
  EXPECT_NE(out.find("Other: 1 group, 2 files"), std::string::npos) << "hidden files are kept";
  EXPECT_EQ(out.find("lone.bin"), std::string::npos);
  EXPECT_NE(out.find("10 files taken in, 5 candidate files"), std::string::npos) << out;
  EXPECT_NE(out.find("Found 4 groups of duplicates (9 files); removing all but one copy of each "
                     "would free 5.0 KB."),
            std::string::npos)
      << out;
}

// The JSON starts with the header counts and left_out. Every category, ids 1 to 5, is present even
// when it found nothing, and then it has "groups": [].
TEST_F(ScanCommandTest, JsonHoldsEveryCategoryAndEveryGroup) {
  WriteDuplicates();
  Result result = Run({data.Root(), "--json"});
  EXPECT_EQ(result.exitCode, kExitOk) << result.err;
  const std::string& out = result.out;
  EXPECT_EQ(out.rfind("{\"location\": \"" + data.Root() +
                          "\", \"scanned_bytes\": 10266, \"files_taken_in\": 10, "
                          "\"candidate_files\": 5, \"stopped\": false, \"left_out\": {",
                      0),
            0u)
      << out;
  const char* names[] = {
      "{\"id\": 1, \"name\": \"Photo\", \"files\": 4, \"bytes\": 10200, ",
      "{\"id\": 2, \"name\": \"Video\", \"files\": 0, \"bytes\": 0, \"groups\": []}",
      "{\"id\": 3, \"name\": \"OfficeDoc\", \"files\": 3, \"bytes\": 30, ",
      "{\"id\": 4, \"name\": \"Music\", \"files\": 0, \"bytes\": 0, \"groups\": []}",
      "{\"id\": 5, \"name\": \"Other\", \"files\": 2, \"bytes\": 22, "};
  size_t previous = 0;
  for (const char* name : names) {
    size_t at = out.find(name);
    ASSERT_NE(at, std::string::npos) << name << "\n" << out;
    EXPECT_GT(at, previous);
    previous = at;
  }
  size_t big = out.find("{\"size\": 5000, \"fingerprint\": \"0x");
  size_t small = out.find("{\"size\": 100, \"fingerprint\": \"0x");
  ASSERT_NE(big, std::string::npos);
  EXPECT_LT(big, small);
  // Offset 33 is the length of the searched prefix, so the 19 characters start right after "0x".
  EXPECT_EQ(out.substr(big + 33, 19).find_first_not_of("0123456789abcdef"), 16u)
      << "16 lower-case hex digits, then the closing quote";
  EXPECT_EQ(out.back(), '\n');
}

// The two "alike" files differ only at a byte that the sampled fingerprint skips, so only a
// byte-by-byte check tells them apart.
TEST_F(ScanCommandTest, FilesThatOnlyLookAlikeAreListedOnlyWithNoVerify) {
  std::string alike(1000, 'a');
  data.Write("alike1.bin", alike);
  alike[300] = 'b';  // where the sampled fingerprint does not look
  data.Write("alike2.bin", alike);
  data.Write("copy1.txt", "a copy");
  data.Write("copy2.txt", "a copy");

  Result checked = Run({data.Root(), "--json"});
  EXPECT_EQ(checked.exitCode, kExitOk) << checked.err;
  EXPECT_EQ(checked.out.find("alike"), std::string::npos) << checked.out;
  EXPECT_NE(checked.out.find("\"verified\": true, \"files\": [\"" + data.Path("copy")),
            std::string::npos)
      << checked.out;
  EXPECT_EQ(checked.out.find("\"verified\": false"), std::string::npos);
  EXPECT_NE(checked.out.find("\"candidate_files\": 1,"), std::string::npos) << checked.out;

  Result sampled = Run({data.Root(), "--json", "--no-verify"});
  EXPECT_EQ(sampled.exitCode, kExitOk) << sampled.err;
  EXPECT_NE(sampled.out.find(data.Path("alike2.bin")), std::string::npos) << sampled.out;
  EXPECT_EQ(sampled.out.find("\"verified\": true"), std::string::npos) << sampled.out;

  Result text = Run({data.Root(), "--no-verify"});
  // With --no-verify both groups carry the mark, so the closing note counts 2 groups.
  EXPECT_NE(text.out.find("1000.0 B each, 2 files, not verified\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("2 groups marked \"not verified\" were not compared byte by byte"),
            std::string::npos)
      << text.out;
  EXPECT_EQ(Run({data.Root()}).out.find("not verified"), std::string::npos);
}

// Each case appends its options after the path and checks which headers and group lines appear.
// --min-size 1KB (1024) keeps only the 5000-byte photos. --max-size 100 keeps the 100-byte photos
// and the 10-byte documents. Bounds of 1024 and 50 act as 50 to 1024, which leaves only the
// 100-byte pair.
TEST_F(ScanCommandTest, OptionsFillTheScanOptions) {
  WriteDuplicates();
  struct Case {
    std::vector<std::string_view> options;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {{"--types", "officedoc"}, {"OfficeDoc: 1 group"}, {"Photo:", "Other:"}},
      {{"--types", "photo,other"}, {"Photo: 2 groups"}, {"OfficeDoc:", "Other:"}},
      {{"--min-size", "1KB"}, {"4.9 KB each"}, {"100.0 B each", "OfficeDoc:"}},
      {{"--max-size", "100"}, {"100.0 B each", "OfficeDoc:"}, {"4.9 KB each"}},
      // Like the size dialog, the smaller bound is the lower one.
      {{"--min-size", "1KB", "--max-size", "50"}, {"100.0 B each"}, {"4.9 KB each", "OfficeDoc:"}},
      {{"--skip-hidden"}, {"Photo: 2 groups"}, {"Other:"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> args = {data.Root()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string trace;
    // The options are joined into the trace so that a failing row names them.
    for (std::string_view option : c.options) trace += std::string(option) + " ";
    SCOPED_TRACE(trace);
    Result result = Run(args);
    EXPECT_EQ(result.exitCode, kExitOk) << result.err;
    for (const char* text : c.present) EXPECT_NE(result.out.find(text), std::string::npos) << text;
    for (const char* text : c.absent) EXPECT_EQ(result.out.find(text), std::string::npos) << text;
  }
}

// Every bad input must exit with kExitBadInput, print nothing on stdout and give one error line
// before any scanning starts.
TEST_F(ScanCommandTest, BadInputScansNothing) {
  std::string file = data.Write("file.txt", "x");
  std::string missing = data.Path("missing");
  std::string root = data.Root();
  struct Case {
    std::vector<std::string_view> args;
    const char* errorPart;
  };
  const Case cases[] = {
      {{missing}, "does not exist"},
      {{file}, "is not a folder"},
      {{root, "--bogus"}, "unknown option"},
      {{root, "--types", "pictures"}, "unknown type 'pictures'"},
      {{root, "--min-size", "12XB"}, "is not a size"},
      {{}, "no folder given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    // The state is reset first, so the ScannedByteTotal check at the end sees only this run.
    ResetScanState();
    Result result = Run(c.args);
    EXPECT_EQ(result.exitCode, kExitBadInput);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << result.err;
    // The first newline must be the last character.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
    EXPECT_EQ(ScannedByteTotal.load(), 0);
  }
}

TEST_F(ScanCommandTest, ReadsTheListsOfTheLanguageFileConfigNames) {
  data.Write("a.raw", "raw photo");
  data.Write("b.raw", "raw photo");
  // The user's own lists live in the user's copy of English.dat whatever the language; a
  // "...User" key of the language file itself is not read.
  program.Write("Test.dat", "[string]\nPhotoDesc=.jpg;\nPhotoDescUser=.mp4;\n");
  user.Write("English.dat", "[string]\nPhotoDescUser=.RAW;\n");
  // The user's ".RAW" entry matches a.raw and b.raw regardless of case, while the program's
  // PhotoDescUser=.mp4 plays no part.
  EXPECT_NE(Run({data.Root()}).out.find("Photo: 1 group"), std::string::npos);

  // The user's Config.dat speaks before the shipped one; a name with a folder in it is not
  // taken from either.
  user.Write("Config.dat", "[register]\nLanguageName=../elsewhere/Test.dat\n");
  std::filesystem::remove(user.Path("English.dat"));
  program.Write("English.dat", "[string]\nPhotoDesc=.jpg;\n");
  // With the folder-bearing name refused, English.dat from the program folder is read. Its photo
  // list lacks .raw, so the pair falls to Other.
  EXPECT_NE(Run({data.Root()}).out.find("Other: 1 group"), std::string::npos);

  std::filesystem::remove(program.Path("English.dat"));
  Result broken = Run({data.Root()});
  // When English.dat exists in neither folder, the run ends with kExitBroken rather than
  // kExitBadInput.
  EXPECT_EQ(broken.exitCode, kExitBroken);
  EXPECT_NE(broken.err.find("English.dat' is missing"), std::string::npos) << broken.err;

  program.Write("English.dat", "[string]\nPhotoDesc=.jpg;\n");
  // English.dat has no MusicDesc key, so selecting music is a broken setup rather than bad input.
  Result noList = Run({data.Root(), "--types", "music"});
  EXPECT_EQ(noList.exitCode, kExitBroken);
  EXPECT_NE(noList.err.find("no extension list for music"), std::string::npos) << noList.err;
}

// HOME points into the data tree so that its Trash folder lies inside the scanned root.
TEST_F(ScanCommandTest, WhatWasLeftOutFollowsTheResultOnStderr) {
  WriteDuplicates();
  data.Write("empty", "");
  std::filesystem::create_symlink(data.Path("lone.bin"), data.Path("link"));
  data.Write("home/.local/share/Trash/files/a.txt", "a document");
  ScopedEnvironment home("HOME", data.Path("home"));
  ScopedEnvironment dataHome("XDG_DATA_HOME", "");

  Result text = Run({data.Root()});
  EXPECT_EQ(text.exitCode, kExitOk) << "leaving files out is no failure";
  // Each kind of left-out file gets one stderr line with its count, and leaving files out still
  // exits with kExitOk.
  EXPECT_EQ(text.err,
            "1 empty file was left out\n"
            "1 symbolic link was not followed: " +
                data.Path("link") +
                "\n"
                "1 trash folder was not scanned: " +
                data.Path("home/.local/share/Trash") + "\n");
  // The trashed a.txt matches the documents byte for byte but stays out of their group, which
  // keeps 3 files.
  EXPECT_NE(text.out.find("OfficeDoc: 1 group, 3 files"), std::string::npos)
      << "the trashed copy is no duplicate: " << text.out;

  // With --min-size 20, six files fall below the bound: the three 10-byte documents, the 14-byte
  // lone.bin and the two 11-byte hidden files. The empty file is counted as empty instead.
  Result json = Run({data.Root(), "--json", "--min-size", "20"});
  EXPECT_EQ(json.exitCode, kExitOk);
  EXPECT_NE(
      json.out.find("\"left_out\": {\"system_folder_files\": {\"count\": 0, \"samples\": []}, "),
      std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"symbolic_links\": {\"count\": 1, \"samples\": [\"" +
                          data.Path("link") + "\"]}"),
            std::string::npos);
  EXPECT_NE(json.out.find("\"filtered_files\": {\"count\": 6, \"samples\": []}}"),
            std::string::npos)
      << json.out;
  // In JSON mode the same count still goes to stderr as text.
  EXPECT_NE(json.err.find("6 files did not match the chosen types, sizes or hidden-file setting\n"),
            std::string::npos)
      << json.err;
}

// Every file under /etc is left out as a system-folder file, so the summary shows none taken in,
// and stderr names the folder.
TEST_F(ScanCommandTest, ASystemFolderScanSaysWhyItFoundNothing) {
  Result result = Run({"/etc"});
  EXPECT_EQ(result.exitCode, kExitOk);
  EXPECT_NE(result.out.find("; 0 files taken in, 0 candidate files"), std::string::npos)
      << result.out;
  EXPECT_NE(result.err.find(" files in system folders were left out (/etc/)\n"), std::string::npos)
      << result.err;
}

// A file inside a hidden folder counts as hidden. With --skip-hidden, pictures/p.jpg is left
// without a twin, so no Photo group appears and only one file is reported as not matching.
TEST_F(ScanCommandTest, HiddenFoldersHideTheirFilesWithSkipHidden) {
  data.Write(".cache/thumbs/p.jpg", "one photo");
  data.Write("pictures/p.jpg", "one photo");
  EXPECT_NE(Run({data.Root()}).out.find("Photo: 1 group, 2 files"), std::string::npos);
  Result skipped = Run({data.Root(), "--skip-hidden"});
  EXPECT_EQ(skipped.out.find("Photo:"), std::string::npos) << skipped.out;
  EXPECT_NE(skipped.err.find("1 file did not match"), std::string::npos) << skipped.err;
  // A type selection keeps a hidden file of that type.
  EXPECT_NE(Run({data.Root(), "--skip-hidden", "--types", "photo"}).out.find("Photo: 1 group"),
            std::string::npos);
}

// Thirty folders each hold one dup.txt, one pic.jpg and one unique own.bin, and every run must
// print identical text and JSON.
TEST_F(ScanCommandTest, RepeatedRunsPrintTheSameWithEachGroupInPathOrder) {
  char name[32];
  for (int i = 0; i < 30; ++i) {
    std::snprintf(name, sizeof name, "f%02d/", i);
    data.Write(std::string(name) + "dup.txt", "the same text");
    data.Write(std::string(name) + "pic.jpg", "the same picture");
    data.Write(std::string(name) + "own.bin", "only here " + std::to_string(i));
  }
  // A file with links in several folders is listed once, always under the same path.
  std::filesystem::create_directories(data.Path("a-link"));
  std::filesystem::create_directories(data.Path("z-link"));
  std::filesystem::create_hard_link(data.Path("f17/pic.jpg"), data.Path("a-link/pic.jpg"));
  // a-link/pic.jpg shares its file with f17, and z-link/pic.jpg with f03. The path that sorts
  // first is the one listed, so a-link replaces f17 while f03 keeps its own path; the other two
  // paths are the 2 left out.
  std::filesystem::create_hard_link(data.Path("f03/pic.jpg"), data.Path("z-link/pic.jpg"));

  Result first = Run({data.Root()});
  Result firstJson = Run({data.Root(), "--json"});
  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(Run({data.Root()}).out, first.out);
    EXPECT_EQ(Run({data.Root(), "--json"}).out, firstJson.out);
  }
  std::string expected = "    " + data.Path("a-link/pic.jpg") + "\n";
  for (int i = 0; i < 30; ++i) {
    std::snprintf(name, sizeof name, "f%02d/", i);
    if (i != 17) expected += "    " + data.Path(std::string(name) + "pic.jpg") + "\n";
  }
  EXPECT_NE(first.out.find(expected), std::string::npos) << first.out;
  EXPECT_NE(first.err.find("2 files were left out as other paths"), std::string::npos);
}

// In the text output, newline, tab and backslash are written as \n, \t and \\. ESC and the C1 byte
// pair are written as \x escapes, so no raw control byte reaches a terminal. JSON uses its own \n
// escape.
TEST_F(ScanCommandTest, ControlCharactersInNamesAreEscapedInTheText) {
  data.Write("new\nline.txt", "same bytes");
  data.Write("tab\there.txt", "same bytes");
  data.Write("back\\slash.txt", "same bytes");
  data.Write("esc\x1b[31m.txt", "same bytes");
  data.Write("c1\xc2\x9b.txt", "same bytes");
  Result text = Run({data.Root()});
  for (const char* shown : {"/new\\nline.txt\n", "/tab\\there.txt\n", "/back\\\\slash.txt\n",
                            "/esc\\x1b[31m.txt\n", "/c1\\xc2\\x9b.txt\n"}) {
    EXPECT_NE(text.out.find(data.Root() + shown), std::string::npos) << shown << "\n" << text.out;
  }
  EXPECT_EQ(text.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.out.find("\xc2\x9b"), std::string::npos);
  Result json = Run({data.Root(), "--json"});
  EXPECT_NE(json.out.find("/new\\nline.txt\""), std::string::npos) << json.out;
}

// This writes 2000 small files so that the walk lasts long enough to be interrupted.
TEST_F(ScanCommandTest, CtrlCPrintsWhatWasFoundSoFar) {
  for (int folder = 0; folder < 200; ++folder) {
    for (int file = 0; file < 10; ++file) {
      data.Write("f" + std::to_string(folder) + "/" + std::to_string(file) + ".txt",
                 "content " + std::to_string(file));
    }
  }
  std::atomic<bool> interrupted{false};
  // The thread spins until bytes are counted or the scan completes, for at most 20 s, and raises
  // SIGINT only if the scan is still running.
  std::thread interrupter([&] {
    // Interrupt as soon as the walk has started.
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         ScannedByteTotal.load() == 0 && ScanCompleted.load() == 0 &&
         std::chrono::steady_clock::now() < deadline;) {
    }
    if (ScanCompleted.load() == 0) {
      std::raise(SIGINT);
      interrupted = true;
    }
  });
  Result result = Run({data.Root(), "--json"});
  interrupter.join();
  if (!interrupted) GTEST_SKIP() << "the scan ended before the interrupt could land";
  EXPECT_EQ(result.exitCode, kExitInterrupted);
  EXPECT_NE(result.out.find("\"stopped\": true"), std::string::npos);
  EXPECT_NE(result.out.find("{\"id\": 5, \"name\": \"Other\""), std::string::npos)
      << "the whole object is still printed";
  // std::signal returns the handler that was in place, so getting SIG_DFL back shows that none was
  // left installed.
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL) << "the handler is removed after the scan";
}

}  // namespace
