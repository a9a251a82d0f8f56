/*
 * Tests the checks that tell whether a file recorded by a scan is still that same file, and
 * whether two files hold the same bytes. Record reads size, modification time in nanoseconds and
 * identity without following links. Each CheckRecordedFile case then changes either the file on
 * disk or a copy of the record before comparing the two. SameContent is tried in both argument
 * orders against large, shortened, empty, linked, folder, missing and unreadable files.
 */
#include "platform/fs/file_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/fs/file_status.h"
#include "tests/engine/temp_tree.h"

namespace {

using platform::FileCheck;

// If the status read fails, a non-fatal expectation reports the path and an empty record is
// returned, so the test goes on with a value that should not match.
platform::RecordedFile Record(const std::string& path) {
  auto status = platform::GetFileStatus(path, platform::Links::DoNotFollow);
  EXPECT_TRUE(status.has_value()) << path;
  if (!status) return {};
  return {status->size, status->modifiedNs, status->identity};
}

void SetModifiedNs(const std::string& path, int64_t ns) {
  // UTIME_OMIT in the first slot leaves the access time alone. The second slot splits nanoseconds
  // into seconds and remainder, so 1500000000 becomes {1, 500000000}. AT_SYMLINK_NOFOLLOW would
  // set a link's own time and not its target's.
  timespec times[2] = {{0, UTIME_OMIT}, {ns / 1000000000, ns % 1000000000}};
  // In a void helper ASSERT_EQ returns from the helper only, and the calling test keeps running.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(CheckRecordedFile, TellsUnchangedChangedAndMissing) {
  TempTree tree;
  std::string path = tree.Write("a.jpg", "0123456789");
  const platform::RecordedFile scanned = Record(path);

  struct Case {
    const char* name;
    std::function<void()> change;
    platform::RecordedFile recorded;
    FileCheck expected;
    const char* where = "a.jpg";
  };
  // Copies the scanned record and applies one edit, so each such case differs from the scan in
  // exactly one field.
  auto other = [&](auto edit) {
    platform::RecordedFile r = scanned;
    edit(r);
    return r;
  };
  // Cases run in order on one path and their changes persist: the link replaces the renamed file,
  // the folder replaces the link, and then the folder is deleted. Reordering them would break the
  // later cases.
  const Case cases[] = {
      {"as the scan saw it", [] {}, scanned, FileCheck::Unchanged},
      {"identity not recorded", [] {}, other([](auto& r) { r.identity = {}; }),
       FileCheck::Unchanged},
      {"other size", [] {}, other([](auto& r) { r.size += 1; }), FileCheck::Changed},
      {"touched since", [] {}, other([](auto& r) { r.modifiedNs -= 1; }), FileCheck::Changed},
      {"another file now", [] {}, other([](auto& r) { r.identity.inode += 1; }),
       FileCheck::Changed},
      {"rewritten with the same size, time put back",
       [&] {
         // Written beside it and renamed over it, as editors save: a new inode.
         std::filesystem::rename(tree.Write("new.jpg", "9876543210"), path);
         // With size and time back at the recorded values, only the new inode can reveal that the
         // file was replaced.
         SetModifiedNs(path, scanned.modifiedNs);
       },
       scanned, FileCheck::Changed},
      {"a link in its place",
       [&] {
         std::filesystem::remove(path);
         // The target has the same ten bytes, and the recorded identity is cleared, so the
         // identity comparison cannot be what reports the change.
         std::string target = tree.Write("target.jpg", "0123456789");
         std::filesystem::create_symlink(target, path);
       },
       other([](auto& r) { r.identity = {}; }), FileCheck::Changed},
      {"a folder in its place",
       [&] {
         // The path is a link at this point; removing it leaves target.jpg in place.
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       other([](auto& r) { r.identity = {}; }), FileCheck::Changed},
      {"deleted", [&] { std::filesystem::remove_all(path); }, scanned, FileCheck::Missing},
      {"its folder deleted", [] {}, scanned, FileCheck::Missing, "gone/a.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // The change runs first and the check follows, so each expectation sees the tree as that case
    // left it.
    EXPECT_EQ(platform::CheckRecordedFile(tree.Path(c.where), c.recorded), c.expected);
  }
}

TEST(SameContent, ComparesEveryByte) {
  TempTree tree;
  // Larger than one read, so that a difference in a later chunk is what decides.
  std::string big(600 * 1024, 'x');
  std::string bigOther = big;
  // The two contents differ only at offset 563200, far from both the start and the end of the
  // file.
  bigOther[550 * 1024] = 'y';
  std::string a = tree.Write("a.bin", big);
  std::string same = tree.Write("same.bin", big);
  // Same length as big, so a size comparison alone cannot decide this case.
  std::string lastByte = tree.Write("last.bin", big.substr(0, big.size() - 1) + "z");
  std::string late = tree.Write("late.bin", bigOther);
  // A strict prefix of big, so every byte they share matches.
  std::string shorter = tree.Write("short.bin", big.substr(0, big.size() - 1));
  std::string empty = tree.Write("empty.bin", "");
  std::string emptyToo = tree.Write("empty2.bin", "");
  std::string link = tree.Path("link.bin");
  // The link points to an equal copy, yet the expected result is false, so SameContent does not
  // read through links.
  std::filesystem::create_symlink(same, link);
  std::string folder = tree.Folder("folder");

  struct Case {
    const char* name;
    std::string other;
    bool expected;
  };
  const Case cases[] = {
      {"equal copies", same, true},
      {"the last byte differs", lastByte, false},
      {"a byte in a later chunk differs", late, false},
      {"one byte shorter", shorter, false},
      {"a link to an equal copy is not read", link, false},
      {"a folder", folder, false},
      {"missing", tree.Path("none.bin"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both argument orders must agree, so neither side is handled differently from the other.
    EXPECT_EQ(platform::SameContent(a, c.other), c.expected);
    EXPECT_EQ(platform::SameContent(c.other, a), c.expected);
  }
  // Two empty files count as the same, although there are no bytes to compare.
  EXPECT_TRUE(platform::SameContent(empty, emptyToo));
}

TEST(SameContent, AnUnreadableCopyIsNotTheSame) {
  // root ignores permission bits, so chmod 0 would not make the file unreadable for root.
  if (geteuid() == 0) GTEST_SKIP() << "root reads files without read rights";
  TempTree tree;
  std::string a = tree.Write("a.bin", "content");
  std::string b = tree.Write("b.bin", "content");
  // This first shows the files match, so only the removed read right can turn the later result
  // false.
  ASSERT_TRUE(platform::SameContent(a, b));
  chmod(b.c_str(), 0);
  EXPECT_FALSE(platform::SameContent(a, b));
}

}  // namespace
