/*
 * Checks the content check that follows the sampled grouping. ConfirmZudirorozs reads the members
 * of each group that GroupZudirorozs formed from fingerprints, splits groups whose files only look
 * alike, and keeps and marks real copies. It also keeps the process-wide counters
 * CandidateFileCount, ConfirmByteTotal and ConfirmedByteTotal in step. Each test writes files into
 * a TempTree, walks them into a ScanIndex, groups them with empty category lists so that every
 * file lands in Other, and then runs the check. The cases cover late differences, splits into
 * several parts, files changed after the walk, a stop mid-check, sparse files, several threads and
 * the progress fraction.
 */
#include "engine/content_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/grouping.h"
#include "engine/scan_index.h"
#include "engine/scan_state.h"
#include "engine/win32_file_finder_model.h"
#include "platform/fs/file_status.h"
#include "temp_tree.h"

namespace {

using Groups = std::set<std::set<std::string>>;  // each group as its files' full paths

// The same size and seed give the same bytes, so two calls make copies and each case is rebuilt
// identically on every run; each byte keeps the low 8 bits of one 32-bit draw.
std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Reads a file whole in binary mode, so the full comparison below sees every byte, zeros included.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds one set of full paths per key in groupSizes, taking its members from the multimap by
// equal_range, so comparisons ignore category, key and member order.
Groups GroupsOf(const CategoryResults& results) {
  Groups groups;
  for (const CategoryResult& category : results.categories) {
    for (const auto& [key, size] : category.groupSizes) {
      std::set<std::string> group;
      auto [begin, end] = category.members.equal_range(key);
      for (auto it = begin; it != end; ++it) group.insert(it->second->FullPath());
      groups.insert(group);
    }
  }
  return groups;
}

class ContentCheckTest : public ::testing::Test {
 protected:
  // The counters are global atomics, so they are cleared on both sides of each test to keep one
  // test's totals out of the next.
  void SetUp() override { ResetScanState(); }
  void TearDown() override { ResetScanState(); }

  // Walks `root` and groups it by the sampled rule alone, into `results`.
  void ScanAndGroup(const std::string& root) {
    // Cleared here too because a test may scan several folders in a loop; otherwise earlier files
    // would stay in the index and in the totals.
    ResetScanState();
    index.Clear();
    Win32FileFinderModel(nullptr).Scan(root, &index);
    // Empty lists match no extension, so every file is classified Other, the only category the
    // tests read.
    GroupZudirorozs(index, CategoryLists{}, results);
  }

  ScanIndex index;
  CategoryResults results;
  TempTree tree;
};

TEST_F(ContentCheckTest, FilesThatOnlyLookAlikeArePartedAndCopiesStay) {
  struct Case {
    const char* name;
    size_t size;
    int64_t differAt;  // -1: the two files are copies
    int64_t mostRead;  // bytes the check may read of the two files together
  };
  // For example, 3,000,000 bytes differing at offset 10 may cost at most 2 × 64 KiB, so the check
  // must stop after the first 64 KiB of each file; a difference at 150,000 of 200,000 lies past
  // that block, so the bound allows both files to be read whole.
  const Case cases[] = {
      {"differ in the middle", 1000, 300, 2 * 1000},
      {"differ in the last byte", 1000, 999, 2 * 1000},
      {"tiny file, differ in the unsampled tail", 12, 10, 2 * 12},
      {"differ early in a long file", 3'000'000, 10, 2 * 64 * 1024},
      {"differ after the first block", 200'000, 150'000, 2 * 200'000},
      {"differ in the last byte of a long file", 3'000'000, 2'999'999, 2 * 3'000'000},
      {"copies of one block", 1000, -1, 2 * 1000},
      {"copies of many blocks", 3'000'000, -1, 2 * 3'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size and offset make the folder name, such as "1000-300", so each case is walked apart from
    // the others.
    std::string folder = std::to_string(c.size) + "-" + std::to_string(c.differAt);
    std::string bytes = RandomBytes(c.size, static_cast<uint32_t>(c.size));
    std::string a = tree.Write(folder + "/a.bin", bytes);
    // XOR with the non-zero 0x5a always changes the byte, so the two files differ in exactly one
    // place.
    if (c.differAt >= 0) bytes[static_cast<size_t>(c.differAt)] ^= 0x5a;
    std::string b = tree.Write(folder + "/b.bin", bytes);

    ScanAndGroup(tree.Path(folder));
    ASSERT_EQ(GroupsOf(results), (Groups{{a, b}})) << "the sampled rule takes them for copies";
    ContentCheckReport report = ConfirmZudirorozs(results);
    const CategoryResult& other = results[Category::Other];
    if (c.differAt >= 0) {
      // A pair that splits leaves two single files, and a single file forms no group, so nothing
      // is left in any category.
      EXPECT_EQ(GroupsOf(results), Groups{});
      EXPECT_EQ(other.totals.fileCount, 0);
      EXPECT_EQ(other.totals.byteTotal, 0);
      // CandidateFileCount counts, per group, the files beyond the first: 2 − 1 = 1 for the pair,
      // and 0 once the pair is gone.
      EXPECT_EQ(CandidateFileCount.load(), 0);
    } else {
      EXPECT_EQ(GroupsOf(results), (Groups{{a, b}}));
      EXPECT_TRUE(other.IsConfirmed(other.groupSizes.begin()->first));
      EXPECT_EQ(other.totals.byteTotal, 2 * static_cast<int64_t>(c.size));
      EXPECT_EQ(CandidateFileCount.load(), 1);
    }
    EXPECT_LE(report.bytesRead, c.mostRead);
    // ConfirmByteTotal holds the bytes of every group member sent to the check, 2 × size whether
    // the pair splits or not; ConfirmedByteTotal reaches it once every group is done.
    EXPECT_EQ(ConfirmByteTotal.load(), 2 * static_cast<int64_t>(c.size));
    EXPECT_EQ(ConfirmedByteTotal.load(), ConfirmByteTotal.load());
  }
}

TEST_F(ContentCheckTest, AGroupOfTwoPairsAndALonerBecomesTwoGroups) {
  // Filed by hand with one fingerprint, so that the member order is known.
  std::deque<std::string> names = {"a", "b", "c", "d", "e"};
  // a and c hold the same bytes, as do b and e, while d matches no other file.
  const char* contents[] = {"X", "Y", "X", "Z", "Y"};
  // The folder is stored with a trailing slash and shared by all five records, whose files are
  // written directly in the tree's root.
  std::string_view folder = index.StoreFolder(tree.Root() + "/");
  for (size_t i = 0; i < names.size(); ++i) {
    tree.Write(names[i], std::string(100, contents[i][0]));
    FileRecord candidate;
    candidate.name = names[i];
    candidate.folder = folder;
    candidate.size = 100;
    candidate.fingerprint = 7;
    // The same fingerprint, marked as taken, and the same size put all five files in one sampled
    // group without a walk.
    candidate.fingerprintState = FingerprintState::Taken;
    // The extension "bin" is in no list, so each record goes to Other.
    index.Insert(candidate, "bin");
  }
  GroupZudirorozs(index, CategoryLists{}, results);
  // Five members in one group give 5 − 1 = 4.
  ASSERT_EQ(CandidateFileCount.load(), 4);
  ConfirmZudirorozs(results);

  const CategoryResult& other = results[Category::Other];
  auto namesOf = [&](GroupKey key) {
    std::string text;
    auto [begin, end] = other.members.equal_range(key);
    for (auto it = begin; it != end; ++it) text += it->second->name;
    return text;
  };
  // Parts of a split group keep its fingerprint and size and are told apart by the third field,
  // numbered in the order of the parts' first members: a opens part 0 and b opens part 1.
  GroupKey first{7, 100, 0}, second{7, 100, 1};
  EXPECT_EQ(namesOf(first), "ac") << "parts in the order of their first members";
  EXPECT_EQ(namesOf(second), "be");
  EXPECT_EQ(other.members.size(), 4u) << "d has no copy";
  EXPECT_EQ(other.groupSizes, (CategoryGroupSizes{{first, 100}, {second, 100}}));
  EXPECT_EQ(other.confirmedGroups, (std::vector<GroupKey>{first, second}));
  EXPECT_EQ(other.totals.fileCount, 4);
  EXPECT_EQ(other.totals.byteTotal, 400);
  EXPECT_EQ(CandidateFileCount.load(), 2) << "one file joins a copy in each part";
}

TEST_F(ContentCheckTest, AFileChangedAfterTheWalkLeavesItsGroup) {
  const size_t size = 100'000;  // two blocks
  std::string bytes = RandomBytes(size, 3);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
  };
  const Case cases[] = {
      {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
      {"truncated", [&](const std::string& path) { std::filesystem::resize_file(path, size / 2); }},
      {"grown",
       [](const std::string& path) {
         std::ofstream(path, std::ios::app | std::ios::binary) << "+";
       }},
      {"replaced by another file with the same bytes",
       [&](const std::string& path) {
         // The new file carries the same bytes, yet the test expects it to leave the group, so the
         // check notices more than a change of content.
         std::ofstream(path + ".new", std::ios::binary) << bytes;
         std::filesystem::rename(path + ".new", path);
       }},
      {"unreadable", [](const std::string& path) { chmod(path.c_str(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root reads every file: the case cannot be made here.
    if (std::string_view(c.name) == "unreadable" && geteuid() == 0) continue;
    std::string a = tree.Write(std::string(c.name) + "/a.bin", bytes);
    std::string b = tree.Write(std::string(c.name) + "/b.bin", bytes);
    std::string changed = tree.Write(std::string(c.name) + "/c.bin", bytes);
    ScanAndGroup(tree.Path(c.name));
    // Before the change, the three equal files form one sampled group.
    ASSERT_EQ(GroupsOf(results), (Groups{{a, b, changed}}));
    c.change(changed);
    ConfirmZudirorozs(results);
    EXPECT_EQ(GroupsOf(results), (Groups{{a, b}}));
    EXPECT_EQ(results[Category::Other].totals.fileCount, 2);
    EXPECT_EQ(results[Category::Other].confirmedGroups.size(), 1u);
    // Even with one file dropped during the check, the progress counters meet at the end.
    EXPECT_EQ(ConfirmedByteTotal.load(), ConfirmByteTotal.load());
  }
}

TEST_F(ContentCheckTest, AStopDuringTheCheckLeavesTheGroupsNotReachedAsSampled) {
  // Three pairs: real copies of 300,000 bytes, a 200,000-byte pair differing only at byte 100, and
  // a tiny real copy.
  std::string big = RandomBytes(300'000, 1);
  tree.Write("large/big/a.bin", big);
  tree.Write("large/big/b.bin", big);
  std::string alike = RandomBytes(200'000, 2);
  tree.Write("large/alike/a.bin", alike);
  alike[100] ^= 1;  // outside the samples
  tree.Write("large/alike/b.bin", alike);
  tree.Write("large/small/a.bin", "small copy");
  tree.Write("large/small/b.bin", "small copy");
  // Small files are read in slices of a few hundred, folder by folder: a stop after the first
  // slice leaves some of these pairs half read.
  for (int i = 0; i < 400; ++i) {
    tree.Write("small/" + std::to_string(i % 7) + "/" + std::to_string(i) + ".bin",
               std::to_string(i % 200) + " small copy");
  }
  struct Case {
    const char* folder;
    size_t groups;
    int stopAfterTask;
  };
  // Both cases stop after the first task, so some groups are checked and the rest must stay as
  // sampled.
  const Case cases[] = {{"large", 3, 1}, {"small", 200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ScanAndGroup(tree.Path(c.folder));
    Groups sampled = GroupsOf(results);
    ASSERT_EQ(sampled.size(), c.groups);
    ContentCheckOptions options;
    // One thread runs the tasks one after another, so the stop after the first task lands at a
    // known point.
    options.threadCount = 1;
    int tasks = 0;
    options.afterEachTask = [&] {
      // ScanStopRequested is the global stop flag; setting it from the hook cuts the check short
      // after this task.
      if (++tasks == c.stopAfterTask) ScanStopRequested = 1;
    };
    ContentCheckReport report = ConfirmZudirorozs(results, options);

    EXPECT_EQ(GroupsOf(results), sampled) << "the look-alikes were not reached";
    const CategoryResult& other = results[Category::Other];
    int64_t confirmed = 0;
    for (const auto& [key, size] : other.groupSizes) {
      confirmed += other.IsConfirmed(key) ? 1 : 0;
      if (size == 300'000) {
        EXPECT_TRUE(other.IsConfirmed(key)) << "the largest group comes first";
      }
    }
    EXPECT_GT(confirmed, 0);
    EXPECT_LT(confirmed, static_cast<int64_t>(c.groups));
    // Every group counts once, as either checked or left unchecked, and the checked ones are
    // exactly those marked confirmed.
    EXPECT_EQ(report.groupsChecked, confirmed);
    EXPECT_EQ(report.groupsLeftUnchecked, static_cast<int64_t>(c.groups) - confirmed);
    // No file is dropped: each group still holds both of its files.
    EXPECT_EQ(other.totals.fileCount, static_cast<int32_t>(2 * c.groups));
    // The unchecked groups' bytes are never confirmed, so the progress counters do not meet.
    EXPECT_LT(ConfirmedByteTotal.load(), ConfirmByteTotal.load());
  }
}

// Makes a sparse file of `size` bytes holding `pieces` (offset, bytes) and nothing else.
void WriteSparse(const std::string& path, int64_t size,
                 const std::vector<std::pair<int64_t, std::string>>& pieces) {
  // ftruncate sets the size without writing data, leaving a hole, and pwrite then places each
  // piece at its offset.
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(ftruncate(file, size), 0);
  for (const auto& [offset, bytes] : pieces) {
    ASSERT_EQ(pwrite(file, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  }
  close(file);
}

TEST_F(ContentCheckTest, SparseFilesAreComparedByTheirDataAndHolesReadAsZeros) {
  // 20 GiB files with data at 5 GiB; reading them whole would go far beyond the byte bound checked
  // below.
  constexpr int64_t kHuge = 20LL << 30;
  constexpr int64_t kAt = 5LL << 30;
  std::string differA = tree.Path("differ-a.img"), differB = tree.Path("differ-b.img");
  WriteSparse(differA, kHuge, {{kAt, "x"}});
  std::optional<platform::FileStatus> status =
      platform::GetFileStatus(differA, platform::Links::DoNotFollow);
  // If the file system allocated every block of the first file, it keeps no holes and the test has
  // nothing to show.
  if (!status || status->allocatedBytes >= kHuge) GTEST_SKIP() << "no sparse files here";
  // The two 20 GiB files differ only in the single byte at 5 GiB, 'x' against 'y'.
  WriteSparse(differB, kHuge, {{kAt, "y"}});
  std::string sameA = tree.Path("same-a.raw"), sameB = tree.Path("same-b.raw");
  WriteSparse(sameA, kHuge, {{0, "head"}, {kAt, "middle"}});
  WriteSparse(sameB, kHuge, {{0, "head"}, {kAt, "middle"}});
  // A hole and written zeros are the same content.
  constexpr int64_t kSmall = 8 << 20;
  std::string holed = tree.Path("holed.bin"), written = tree.Path("written.bin");
  // 8 MiB holding "start" at 0 and "tail" in its last 4 bytes, once with a hole between and once
  // with the zeros written out.
  WriteSparse(holed, kSmall, {{0, "start"}, {kSmall - 4, "tail"}});
  std::string zeros(kSmall, '\0');
  zeros.replace(0, 5, "start");
  zeros.replace(kSmall - 4, 4, "tail");
  tree.Write("written.bin", zeros);

  ScanAndGroup(tree.Root());
  // All three pairs look alike to the sampled rule.
  ASSERT_EQ(GroupsOf(results), (Groups{{differA, differB}, {sameA, sameB}, {holed, written}}));
  ContentCheckReport report = ConfirmZudirorozs(results);
  EXPECT_EQ(GroupsOf(results), (Groups{{sameA, sameB}, {holed, written}}));
  // 2 × 8 MiB covers reading the small pair whole; the extra 4 MiB is all that the four 20 GiB
  // files may cost.
  EXPECT_LE(report.bytesRead, 2 * kSmall + (4 << 20)) << "the 20 GB files' holes are not read";
  EXPECT_EQ(ConfirmedByteTotal.load(), ConfirmByteTotal.load());
}

// Content with few variants per size, differing where the fingerprint does not look.
void WriteLookAlikes(const TempTree& tree, std::vector<std::string>& paths) {
  // A fixed seed makes the same tree on every run, so a failure can be repeated.
  std::mt19937 random(20240917);
  const size_t sizes[] = {3, 12, 40, 1000, 70'000, 300'000};
  for (size_t size : sizes) {
    std::string base = RandomBytes(size, static_cast<uint32_t>(size));
    std::vector<std::string> variants = {base};
    // Files of up to 8 bytes are sampled whole; from 12 bytes on, the bytes from 5 to the
    // middle are never sampled.
    for (int v = 0; v < 3 && size >= 12; ++v) {
      std::string variant = base;
      // The index is 5 + r % (size / 2 − 5): for 12 bytes only byte 5, for 1000 bytes bytes 5 to
      // 499. XOR with 1 + v is non-zero, so each variant differs from the base and, at a shared
      // index, from the other variants.
      variant[5 + random() % (size / 2 - 5)] ^= static_cast<char>(1 + v);
      variants.push_back(variant);
    }
    // Enough small files for several slices of the folder-by-folder reading.
    int copies = size <= 1000 ? 100 : 12;
    for (int i = 0; i < copies; ++i) {
      // Neither extension is in a list, so every file still lands in Other.
      const char* extension = random() % 2 ? "a" : "b";
      // Files of one size go into four subfolders, d0 to d3, so groups span folders.
      std::string name = "s" + std::to_string(size) + "/d" + std::to_string(random() % 4) + "/f" +
                         std::to_string(i) + "." + extension;
      paths.push_back(tree.Write(name, variants[random() % variants.size()]));
    }
  }
}

TEST_F(ContentCheckTest, ChecksGroupsOnSeveralThreadsAsAFullComparisonWould) {
  std::vector<std::string> paths;
  WriteLookAlikes(tree, paths);
  ScanAndGroup(tree.Root());
  Groups sampled = GroupsOf(results);
  int64_t candidatesBefore = CandidateFileCount.load();

  // What a full comparison finds inside each sampled group.
  Groups expected;
  // The reference result: each sampled group split by full content, keeping only contents held by
  // two or more files.
  for (const std::set<std::string>& group : sampled) {
    std::map<std::string, std::set<std::string>> byContent;
    for (const std::string& path : group) byContent[Slurp(path)].insert(path);
    for (const auto& [content, files] : byContent) {
      if (files.size() >= 2) expected.insert(files);
    }
  }
  ASSERT_NE(expected, sampled) << "the tree should hold files that only look alike";

  // Member order of each sampled group before the check, keyed by the sampled key.
  std::map<GroupKey, std::vector<const FileRecord*>> orderBefore;
  for (const auto& [key, record] : results[Category::Other].members) {
    orderBefore[key].push_back(record);
  }
  // Three threads and no hook after each task.
  ContentCheckReport report = ConfirmZudirorozs(results, ContentCheckOptions{3, {}});
  EXPECT_EQ(GroupsOf(results), expected);
  EXPECT_EQ(report.groupsLeftUnchecked, 0);

  const CategoryResult& other = results[Category::Other];
  int64_t files = 0, bytes = 0, joined = 0;
  for (const auto& [key, size] : other.groupSizes) {
    EXPECT_TRUE(other.IsConfirmed(key));
    auto [begin, end] = other.members.equal_range(key);
    std::vector<const FileRecord*> members;
    for (auto it = begin; it != end; ++it) members.push_back(it->second);
    // The members keep the order they had in the sampled group.
    const std::vector<const FileRecord*>& before = orderBefore.at(GroupKey{key.fingerprint, size});
    auto at = before.begin();
    for (const FileRecord* member : members) {
      // Each search starts where the last member was found, so a part's members must appear in
      // their old order, with dropped files skipped.
      at = std::find(at, before.end(), member);
      ASSERT_NE(at, before.end()) << member->FullPath();
    }
    files += static_cast<int64_t>(members.size());
    bytes += size * static_cast<int64_t>(members.size());
    // Each part adds its size minus one, the way CandidateFileCount counts.
    joined += static_cast<int64_t>(members.size()) - 1;
  }
  EXPECT_EQ(other.members.size(), static_cast<size_t>(files)) << "no member without its group";
  EXPECT_EQ(other.totals.fileCount, files);
  EXPECT_EQ(other.totals.byteTotal, bytes);
  int64_t sampledJoined = 0;
  for (const auto& group : sampled) sampledJoined += static_cast<int64_t>(group.size()) - 1;
  // The count falls by exactly the joins lost when groups were split or emptied.
  EXPECT_EQ(CandidateFileCount.load(), candidatesBefore - (sampledJoined - joined));
  EXPECT_EQ(ConfirmedByteTotal.load(), ConfirmByteTotal.load());
}

TEST(ScanProgressFraction, TheWalkThenTheCheckMoveItOnToNinetyNinePercent) {
  struct Case {
    int64_t scanned, toConfirm, confirmed, expected;
    double fraction;
  };
  // The walk alone gives scanned / expected capped at 0.99, as 5000 of 1000 shows. Once a check is
  // under way, the rest up to 0.99 follows the confirmed share: 500 scanned gives 0.5, and 100 of
  // 200 bytes confirmed adds half of 0.49, giving 0.745. An expected total of 0 gives 0.
  const Case cases[] = {
      {0, 0, 0, 1000, 0.0},     {500, 0, 0, 1000, 0.5},       {5000, 0, 0, 1000, 0.99},
      {500, 200, 0, 1000, 0.5}, {500, 200, 100, 1000, 0.745}, {500, 200, 200, 1000, 0.99},
      {500, 200, 100, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scanned << " " << c.confirmed << "/" << c.toConfirm);
    ResetScanState();
    ScannedByteTotal = c.scanned;
    ConfirmByteTotal = c.toConfirm;
    ConfirmedByteTotal = c.confirmed;
    EXPECT_NEAR(ScanProgressFraction(c.expected), c.fraction, 1e-9);
  }
  // Resetting must also clear the two confirm counters, not just the scanned total.
  ResetScanState();
  EXPECT_EQ(ConfirmByteTotal.load(), 0);
  EXPECT_EQ(ConfirmedByteTotal.load(), 0);
}

}  // namespace
