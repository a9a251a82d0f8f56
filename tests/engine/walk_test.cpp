#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "engine/file_finder_model.h"
#include "engine/grouping.h"
#include "engine/scan_run.h"
#include "engine/scan_state.h"
#include "engine/trash_folders.h"
#include "engine/win32_file_finder_model.h"
#include "platform/fs/folder_reader.h"
#include "scoped_environment.h"
#include "temp_tree.h"

namespace {

using namespace std::chrono_literals;

// Watches the walk from inside: notes which thread met each file and can hold a thread there.
class SpyFilter : public IFilesFilter {
 public:
  bool ShouldSkip(const FileRecord* record) const override {
    std::string path = record->FullPath();
    {
      std::lock_guard<std::mutex> guard(lock);
      threadOf[path] = std::this_thread::get_id();
    }
    if (onFile) onFile(path);
    return false;
  }
  std::map<std::string, std::thread::id> Seen() const {
    std::lock_guard<std::mutex> guard(lock);
    return threadOf;
  }

  std::function<void(const std::string&)> onFile;

 private:
  mutable std::mutex lock;
  mutable std::map<std::string, std::thread::id> threadOf;
};

// Fails the test and ends the program when `work` hangs, instead of hanging the CI run.
void WithWatchdog(std::future<void>& work, std::chrono::seconds limit = 60s) {
  if (work.wait_for(limit) != std::future_status::ready) {
    ADD_FAILURE() << "the walk did not end";
    std::abort();
  }
  work.get();
}

std::set<std::string> RecordedPaths(const ScanIndex& index) {
  std::set<std::string> paths;
  index.VisitBuckets(ScanIndex::Buckets::All,
                     [&](int64_t, std::string_view, std::span<FileRecord* const> records) {
                       for (const FileRecord* r : records) paths.insert(r->FullPath());
                     });
  return paths;
}

class WalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScanState();
    ASSERT_FALSE(tree.Root().empty());
  }
  TempTree tree;
};

TEST(WalkDivision, InitialRanges) {
  struct Case {
    size_t folders;
    std::array<std::pair<size_t, size_t>, 3> ranges;  // (first, count) per walker
  };
  const Case cases[] = {
      {0, {{{0, 0}, {0, 0}, {0, 0}}}},  {1, {{{0, 1}, {0, 0}, {0, 0}}}},
      {2, {{{0, 1}, {1, 1}, {0, 0}}}},  {3, {{{0, 1}, {1, 1}, {2, 1}}}},
      {4, {{{0, 1}, {1, 1}, {2, 2}}}},  {10, {{{0, 3}, {3, 3}, {6, 4}}}},
      {11, {{{0, 3}, {3, 3}, {6, 5}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folders);
    for (int w = 0; w < 3; ++w) {
      Win32FileFinderModel::Range range = Win32FileFinderModel::InitialRange(c.folders, w);
      if (c.ranges[w].second == 0) {
        EXPECT_EQ(range.count, 0u) << "walker " << w;
      } else {
        EXPECT_EQ(range.first, c.ranges[w].first) << "walker " << w;
        EXPECT_EQ(range.count, c.ranges[w].second) << "walker " << w;
      }
    }
  }
}

TEST(WalkDivision, NineSubfoldersStayLocalThenAllGoToTheSharedQueue) {
  int32_t counter = 1;
  std::string routes;
  for (int i = 0; i < 25; ++i)
    routes += Win32FileFinderModel::RoutesToSharedQueue(counter) ? 'S' : 'L';
  EXPECT_EQ(routes, std::string(9, 'L') + std::string(16, 'S'));
}

TEST_F(WalkTest, ARootWithoutSubfoldersIsWalkedOnTheCallingThread) {
  tree.Write("a.txt", "aaa");
  tree.Write("b.txt", "aaa");
  SpyFilter spy;
  ScanIndex index;
  Win32FileFinderModel(&spy).Scan(tree.Root(), &index);
  auto seen = spy.Seen();
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& [path, thread] : seen) EXPECT_EQ(thread, std::this_thread::get_id()) << path;
}

TEST_F(WalkTest, IdleWalkersTakeTheTenthAndLaterSubfoldersOfABusyOne) {
  tree.Write("A/marker", "m");
  for (int i = 1; i <= 25; ++i) tree.Write("A/s" + std::to_string(i) + "/f", "content");
  tree.Folder("B");
  tree.Folder("C");

  // The walker of A stops at its first subfolder file until the other walkers have taken
  // every shared subfolder.
  std::mutex lock;
  std::condition_variable changed;
  std::thread::id walkerOfA;
  int sharedSeen = 0;
  SpyFilter spy;
  spy.onFile = [&](const std::string& path) {
    std::unique_lock<std::mutex> guard(lock);
    if (path == tree.Path("A/marker")) {
      walkerOfA = std::this_thread::get_id();
      return;
    }
    if (std::this_thread::get_id() == walkerOfA) {
      changed.wait_for(guard, 20s, [&] { return sharedSeen == 16; });
    } else {
      ++sharedSeen;
      changed.notify_all();
    }
  };
  ScanIndex index;
  Win32FileFinderModel model(&spy);
  std::future<void> walk = std::async(std::launch::async, [&] { model.Scan(tree.Root(), &index); });
  WithWatchdog(walk);

  std::vector<std::string> listed;  // A's subfolders in the order the walker met them
  platform::FolderReader reader;
  ASSERT_TRUE(reader.Open(tree.Path("A")));
  for (platform::FolderEntry entry; reader.Next(entry);) {
    if (entry.type == platform::FileType::Folder) listed.emplace_back(entry.name);
  }
  ASSERT_EQ(listed.size(), 25u);
  auto seen = spy.Seen();
  for (size_t i = 0; i < listed.size(); ++i) {
    std::thread::id thread = seen.at(tree.Path("A/" + listed[i] + "/f"));
    if (i < 9) {
      EXPECT_EQ(thread, walkerOfA) << listed[i] << " is one of the first nine";
    } else {
      EXPECT_NE(thread, walkerOfA) << listed[i] << " went to the shared queue";
    }
  }
  EXPECT_EQ(index.RecordCount(), 26u);
}

TEST_F(WalkTest, AStopWhileOneWalkerIsIdleAndTwoAreBusyEndsTheWalk) {
  tree.Folder("A");
  for (int i = 0; i < 50; ++i) {
    tree.Write("B/b" + std::to_string(i), "bbb");
    tree.Write("C/c" + std::to_string(i), "ccc");
  }
  std::mutex lock;
  std::condition_variable changed;
  int held = 0;
  bool release = false;
  SpyFilter spy;
  spy.onFile = [&](const std::string&) {
    std::unique_lock<std::mutex> guard(lock);
    ++held;
    changed.notify_all();
    changed.wait_for(guard, 20s, [&] { return release; });
  };
  ScanIndex index;
  Win32FileFinderModel model(&spy);
  std::future<void> walk = std::async(std::launch::async, [&] { model.Scan(tree.Root(), &index); });
  {
    std::unique_lock<std::mutex> guard(lock);
    ASSERT_TRUE(changed.wait_for(guard, 20s, [&] { return held == 2; }));
  }
  auto idleWalkers = [&] {
    int idle = 0;
    for (int w = 0; w < 3; ++w) idle += model.IsWalkerIdle(w) ? 1 : 0;
    return idle;
  };
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       idleWalkers() != 1 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(idleWalkers(), 1);

  ScanStopRequested = 1;
  {
    std::lock_guard<std::mutex> guard(lock);
    release = true;
  }
  changed.notify_all();
  WithWatchdog(walk, 10s);
  EXPECT_EQ(held, 2) << "each busy walker ends at its next entry";
  EXPECT_EQ(idleWalkers(), 3);
}

TEST_F(WalkTest, AStopBeforeTheFirstEntryLeavesTheIndexEmpty) {
  tree.Write("a/x.txt", "same");
  tree.Write("b/x.txt", "same");
  ScanStopRequested = 1;
  ScanIndex index;
  FileFinderModelProxy::Instance().filesFilter = nullptr;
  FileFinderModelProxy::Instance().Scan(tree.Root(), &index);
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(ScanCompleted.load(), 1);
}

TEST_F(WalkTest, AnEmptyRootGivesAnEmptyIndex) {
  ScanIndex index;
  FileFinderModelProxy::Instance().Scan(tree.Root(), &index);
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(ScannedByteTotal.load(), 0);
  EXPECT_EQ(CandidateFileCount.load(), 0);
  EXPECT_EQ(ScanCompleted.load(), 1);

  FileFinderModelProxy::Instance().Scan(tree.Path("missing"), &index);
  EXPECT_TRUE(index.Empty());
}

TEST_F(WalkTest, OnlyRegularFilesReachedWithoutLinksAreRecordedOnce) {
  std::string real = tree.Write("data/real.txt", "the same text");
  tree.Write("data/copy.txt", "the same text");
  tree.Write("data/empty.txt", "");
  std::filesystem::create_symlink(real, tree.Path("data/link.txt"));
  std::filesystem::create_directory_symlink(tree.Path("data"), tree.Path("loop"));
  tree.Folder("other");
  std::filesystem::create_hard_link(real, tree.Path("other/hard.txt"));
  ASSERT_EQ(mkfifo(tree.Path("data/pipe.txt").c_str(), 0644), 0);

  ScanIndex index;
  CategoryResults results;
  CategoryLists lists;
  lists.officeDoc = ".txt;";
  FileFinderModelProxy::Instance().filesFilter = nullptr;
  RunScanThreadSteps(tree.Root(), index, lists, results);

  std::set<std::string> paths = RecordedPaths(index);
  EXPECT_EQ(paths.count(tree.Path("data/copy.txt")), 1u);
  EXPECT_EQ(paths.count(real) + paths.count(tree.Path("other/hard.txt")), 1u)
      << "two links to one file are one file";
  EXPECT_EQ(paths.size(), 2u) << "no link, FIFO or empty file is recorded";
  EXPECT_EQ(ScannedByteTotal.load(), 3 * 13) << "every path of a regular file counts its bytes";
  EXPECT_EQ(results[Category::OfficeDoc].totals.fileCount, 2);
}

TEST_F(WalkTest, TheRootMayBeALinkTheUserTyped) {
  tree.Write("real/a.txt", "x1");
  tree.Write("real/b.txt", "x1");
  std::filesystem::create_directory_symlink(tree.Path("real"), tree.Path("typed"));
  ScanIndex index;
  Win32FileFinderModel(nullptr).Scan(tree.Path("typed/"), &index);
  std::string resolved = std::filesystem::canonical(tree.Path("real")).string();
  EXPECT_EQ(RecordedPaths(index),
            (std::set<std::string>{resolved + "/a.txt", resolved + "/b.txt"}));
}

TEST_F(WalkTest, FilteredFilesStillCountTheirBytes) {
  tree.Write("keep.txt", "12345");
  tree.Write("drop.bin", "1234567");
  tree.Write("locked/secret.txt", "123");
  ScanOptions options;
  options.typeLists[kOfficeDocSlot] = ".txt;";
  FileFinderFilterProxy filter;
  filter.options = &options;
  ScanIndex index;
  Win32FileFinderModel(&filter).Scan(tree.Root(), &index);
  EXPECT_EQ(ScannedByteTotal.load(), 15);
  EXPECT_EQ(RecordedPaths(index),
            (std::set<std::string>{tree.Path("keep.txt"), tree.Path("locked/secret.txt")}));
}

TEST_F(WalkTest, AnUnreadableFolderContributesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  tree.Write("open/a.txt", "x");
  tree.Write("closed/b.txt", "x");
  chmod(tree.Path("closed").c_str(), 0);
  ScanIndex index;
  Win32FileFinderModel(nullptr).Scan(tree.Root(), &index);
  EXPECT_EQ(RecordedPaths(index), (std::set<std::string>{tree.Path("open/a.txt")}));
  LeftOutFigures leftOut = ScanLeftOut.Snapshot();
  EXPECT_EQ(leftOut.Count(LeftOutReason::UnreadableFolders), 1);
  EXPECT_EQ(leftOut.Samples(LeftOutReason::UnreadableFolders),
            std::vector<std::string>{tree.Path("closed")});
}

std::map<std::string, uint32_t> RecordedAttributes(const ScanIndex& index) {
  std::map<std::string, uint32_t> attributes;
  index.VisitBuckets(ScanIndex::Buckets::All,
                     [&](int64_t, std::string_view, std::span<FileRecord* const> records) {
                       for (const FileRecord* r : records)
                         attributes[r->FullPath()] = r->attributes;
                     });
  return attributes;
}

TEST_F(WalkTest, FilesInHiddenFoldersAreHiddenButTheRootNeverHidesItsFiles) {
  // The user picked a folder that lies inside a hidden one.
  TempTree& base = tree;
  std::string root = base.Folder(".config/picked");
  base.Write(".config/picked/plain.jpg", "p");
  base.Write(".config/picked/.dotted.jpg", "d");
  base.Write(".config/picked/.cache/x/deep.jpg", "c");
  base.Write(".config/picked/open/.git/config.txt", "g");
  base.Write(".config/picked/open/seen.txt", "s");
  ScanIndex index;
  Win32FileFinderModel(nullptr).Scan(root, &index);
  std::map<std::string, uint32_t> attributes = RecordedAttributes(index);
  std::map<std::string, bool> hidden;
  for (const auto& [path, bits] : attributes) {
    hidden[path.substr(root.size() + 1)] = (bits & kAttributeHidden) != 0;
  }
  EXPECT_EQ(hidden, (std::map<std::string, bool>{{"plain.jpg", false},
                                                 {".dotted.jpg", true},
                                                 {".cache/x/deep.jpg", true},
                                                 {"open/.git/config.txt", true},
                                                 {"open/seen.txt", false}}));

  // The filter's rule is unchanged: with hidden files left out they go, unless their type is
  // selected.
  ScanOptions options;
  options.keepHiddenFiles = false;
  FileFinderFilterProxy filter;
  filter.options = &options;
  ResetScanState();
  index.Clear();
  Win32FileFinderModel(&filter).Scan(root, &index);
  EXPECT_EQ(RecordedPaths(index),
            (std::set<std::string>{root + "/plain.jpg", root + "/open/seen.txt"}));
  EXPECT_EQ(ScanLeftOut.Snapshot().Count(LeftOutReason::FilteredFiles), 3);
  options.typeLists[kPhotoSlot] = ".jpg;";
  ResetScanState();
  index.Clear();
  Win32FileFinderModel(&filter).Scan(root, &index);
  EXPECT_EQ(RecordedPaths(index), (std::set<std::string>{root + "/plain.jpg", root + "/.dotted.jpg",
                                                         root + "/.cache/x/deep.jpg"}));
}

TEST(TrashFolders, VolumeTrashNames) {
  struct Case {
    const char* name;
    bool trash;
  };
  const Case cases[] = {{".Trash", true},       {".Trash-1000", true}, {".Trash-0", true},
                        {".Trash-", false},     {".Trash-abc", false}, {".Trash-10x", false},
                        {".trash", false},      {"Trash", false},      {".Trashcan", false},
                        {".Trash-1000/", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsVolumeTrashName(c.name), c.trash);
  }
}

TEST(TrashFolders, TheHomeTrashFollowsXdgDataHome) {
  ScopedEnvironment home("HOME", "/home/me");
  {
    ScopedEnvironment data("XDG_DATA_HOME", "/data/me");
    EXPECT_EQ(HomeTrashPath(), "/data/me/Trash");
  }
  {
    ScopedEnvironment data("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(HomeTrashPath(), "/home/me/.local/share/Trash");
  }
  ScopedEnvironment data("XDG_DATA_HOME", "");
  EXPECT_EQ(HomeTrashPath(), "/home/me/.local/share/Trash");
}

TEST_F(WalkTest, TheTrashIsNeverEnteredAndIsReported) {
  tree.Write("home/.local/share/Trash/files/photo.jpg", "thrown away");
  tree.Write("home/.local/share/Trash/info/photo.jpg.trashinfo", "[Trash Info]");
  tree.Write("home/Pictures/photo.jpg", "thrown away");
  // Only at a volume's top is .Trash-UID a trash; here it is an ordinary folder.
  tree.Write("home/backup/.Trash-1000/kept.jpg", "kept");
  tree.Write("home/elsewhere/Trash/kept.txt", "kept");
  ScopedEnvironment home("HOME", tree.Path("home"));
  ScopedEnvironment data("XDG_DATA_HOME", "");
  ScanIndex index;
  Win32FileFinderModel(nullptr).Scan(tree.Root(), &index);
  EXPECT_EQ(RecordedPaths(index),
            (std::set<std::string>{tree.Path("home/Pictures/photo.jpg"),
                                   tree.Path("home/backup/.Trash-1000/kept.jpg"),
                                   tree.Path("home/elsewhere/Trash/kept.txt")}));
  LeftOutFigures leftOut = ScanLeftOut.Snapshot();
  EXPECT_EQ(leftOut.Count(LeftOutReason::TrashFolders), 1);
  EXPECT_EQ(leftOut.Samples(LeftOutReason::TrashFolders),
            std::vector<std::string>{tree.Path("home/.local/share/Trash")});
  EXPECT_EQ(ScannedByteTotal.load(), 11 + 4 + 4) << "nothing inside the trash was met";

  // A scan of the trash itself is the user's explicit choice.
  ResetScanState();
  index.Clear();
  Win32FileFinderModel(nullptr).Scan(tree.Path("home/.local/share/Trash"), &index);
  EXPECT_EQ(index.RecordCount(), 2u);
}

// One of each reason a root can produce without mounts or another user; the other reasons
// are covered by the command line's tests, which can mount and switch users.
TEST_F(WalkTest, WhatIsLeftOutIsCountedWithItsReason) {
  tree.Write("data/a.txt", "twin text");
  tree.Write("data/b.txt", "twin text");
  tree.Write("data/empty1", "");
  tree.Write("data/sub/empty2", "");
  tree.Write("data/big.bin", std::string(5000, 'x'));
  std::filesystem::create_symlink(tree.Path("data/a.txt"), tree.Path("data/link-b"));
  std::filesystem::create_symlink(tree.Path("data/a.txt"), tree.Path("data/link-a"));
  std::filesystem::create_directory_symlink(tree.Path("data/sub"), tree.Path("data/sub-link"));
  ASSERT_EQ(mkfifo(tree.Path("data/pipe").c_str(), 0644), 0);
  tree.Folder("data/other");
  std::filesystem::create_hard_link(tree.Path("data/a.txt"), tree.Path("data/other/a-link.txt"));
  tree.Write("data/win/C:\\Windows\\notepad.exe", "a copied system file");
  tree.Write("data/home/.local/share/Trash/files/x.txt", "gone");
  ScopedEnvironment home("HOME", tree.Path("data/home"));
  ScopedEnvironment dataHome("XDG_DATA_HOME", "");

  ScanOptions options;
  options.maxSize = 1000;
  FileFinderFilterProxy filter;
  filter.options = &options;
  ScanIndex index;
  Win32FileFinderModel(&filter).Scan(tree.Path("data"), &index);

  LeftOutFigures leftOut = ScanLeftOut.Snapshot();
  struct Expected {
    LeftOutReason reason;
    int64_t count;
    std::vector<std::string> samples;
  };
  std::string data = std::filesystem::canonical(tree.Path("data")).string();
  const Expected expected[] = {
      {LeftOutReason::SystemFolderFiles, 1, {}},
      {LeftOutReason::UnreadableFolders, 0, {}},
      {LeftOutReason::UnreadableFiles, 0, {}},
      {LeftOutReason::EmptyFiles, 2, {}},
      {LeftOutReason::RepeatedFiles, 1, {}},
      {LeftOutReason::RepeatedFolders, 0, {}},
      {LeftOutReason::SymbolicLinks, 3, {data + "/link-a", data + "/link-b", data + "/sub-link"}},
      {LeftOutReason::SpecialFiles, 1, {data + "/pipe"}},
      {LeftOutReason::TrashFolders, 1, {data + "/home/.local/share/Trash"}},
      {LeftOutReason::KernelFolders, 0, {}},
      {LeftOutReason::FilteredFiles, 1, {}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(static_cast<int>(e.reason));
    EXPECT_EQ(leftOut.Count(e.reason), e.count);
    EXPECT_EQ(leftOut.Samples(e.reason), e.samples);
  }
  EXPECT_EQ(index.RecordCount(), 2u) << "a.txt (or its link) and b.txt";
}

TEST_F(WalkTest, AFileWithSeveralLinksIsRecordedUnderItsSmallestPath) {
  std::string original = tree.Write("m/z/photo.jpg", "one photo");
  tree.Folder("a");
  for (int i = 0; i < 20; ++i) tree.Folder("f" + std::to_string(i));
  std::filesystem::create_hard_link(original, tree.Path("f7/photo.jpg"));
  std::filesystem::create_hard_link(original, tree.Path("a/photo-link.jpg"));
  std::filesystem::create_hard_link(original, tree.Path("f3/photo.jpg"));
  for (int run = 0; run < 5; ++run) {
    ResetScanState();
    ScanIndex index;
    Win32FileFinderModel(nullptr).Scan(tree.Root(), &index);
    EXPECT_EQ(RecordedPaths(index), (std::set<std::string>{tree.Path("a/photo-link.jpg")}));
    EXPECT_EQ(ScanLeftOut.Snapshot().Count(LeftOutReason::RepeatedFiles), 3);
  }
}

TEST_F(WalkTest, PseudoFileSystemsAreNotEntered) {
  ScanIndex index;
  Win32FileFinderModel(nullptr).Scan("/proc/self/", &index);
  Win32FileFinderModel(nullptr).Scan("/sys/kernel", &index);
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(ScannedByteTotal.load(), 0);
  EXPECT_EQ(ScanLeftOut.Snapshot().Count(LeftOutReason::KernelFolders), 2);
}

// A tree with duplicates, files that only share a size, hard links and mixed-case extensions,
// built the same way every time.
void GenerateTree(const TempTree& tree) {
  std::mt19937 random(20240611);
  const char* extensions[] = {"jpg", "JPG", "txt", "mp3", "bin", "", "jpeg"};
  std::vector<std::string> written;
  for (int i = 0; i < 700; ++i) {
    std::string folder = "d" + std::to_string(random() % 23);
    if (random() % 3 == 0) folder += "/e" + std::to_string(random() % 7);
    if (random() % 5 == 0) folder += "/f" + std::to_string(random() % 4);
    std::string extension = extensions[random() % 7];
    std::string name =
        folder + "/n" + std::to_string(i) + (extension.empty() ? "" : ".") + extension;
    std::filesystem::create_directories(tree.Path(folder));
    if (!written.empty() && random() % 6 == 0) {
      std::filesystem::copy_file(written[random() % written.size()], tree.Path(name + ".dup"));
      continue;
    }
    if (!written.empty() && random() % 40 == 0) {
      // Which of a file's links the walk meets first depends on the walkers' timing; with the
      // target's extension the link lands in the same bucket either way.
      const std::string& target = written[random() % written.size()];
      std::filesystem::create_hard_link(
          target, tree.Path(folder + "/n" + std::to_string(i) + "-link" +
                            std::filesystem::path(target).extension().string()));
      continue;
    }
    size_t size = random() % 4 == 0 ? 1 + random() % 30000 : 1 + random() % 60;
    std::string content(size, '\0');
    char fill = static_cast<char>('a' + random() % 3);  // few contents per size
    for (size_t k = 0; k < size; ++k) content[k] = static_cast<char>(fill + (k % 3));
    written.push_back(tree.Write(name, content));
  }
}

struct Outcome {
  // Each group as its files' inodes, sorted: a file with several links is one file, recorded
  // under whichever link the walk met first.
  std::set<std::vector<uint64_t>> groups;
  int64_t candidates = 0;
  int64_t bytes = 0;
};

Outcome ScanWith(const std::string& root, FingerprintTiming timing, ScanIndex& index) {
  ResetScanState();
  index.Clear();
  Win32FileFinderModel(nullptr, timing).Scan(root, &index);
  CategoryLists lists{".jpg;.jpeg;", ".mp3;", "", ".txt;", ""};
  CategoryResults results;
  GroupZudirorozs(index, lists, results);
  Outcome outcome;
  for (const CategoryResult& category : results.categories) {
    for (const auto& [key, size] : category.groupSizes) {
      std::vector<uint64_t> group;
      auto [begin, end] = category.members.equal_range(key);
      for (auto it = begin; it != end; ++it) group.push_back(it->second->inode);
      std::sort(group.begin(), group.end());
      outcome.groups.insert(group);
    }
  }
  outcome.candidates = CandidateFileCount.load();
  outcome.bytes = ScannedByteTotal.load();
  return outcome;
}

TEST_F(WalkTest, DeferredFingerprintsGiveWhatFingerprintingEveryFileGives) {
  GenerateTree(tree);
  ScanIndex deferredIndex, plainIndex;
  Outcome deferred = ScanWith(tree.Root(), FingerprintTiming::WhenBucketShared, deferredIndex);
  Outcome plain = ScanWith(tree.Root(), FingerprintTiming::ForEveryFile, plainIndex);
  EXPECT_GT(deferred.groups.size(), 20u) << "the tree should hold duplicates";
  EXPECT_EQ(deferred.groups, plain.groups);
  EXPECT_EQ(deferred.candidates, plain.candidates);
  EXPECT_EQ(deferred.bytes, plain.bytes);

  // A file alone in its (size, extension) bucket was never opened; every other one was.
  size_t unopened = 0;
  deferredIndex.VisitBuckets(ScanIndex::Buckets::All,
                             [&](int64_t, std::string_view, std::span<FileRecord* const> records) {
                               for (const FileRecord* record : records) {
                                 bool taken = record->fingerprintState == FingerprintState::Taken;
                                 EXPECT_EQ(taken, records.size() > 1) << record->FullPath();
                                 unopened += taken ? 0 : 1;
                               }
                             });
  EXPECT_GT(unopened, 0u);
}

TEST_F(WalkTest, TwoScansInARowStartClean) {
  tree.Write("a/1.txt", "one");
  tree.Write("b/2.txt", "one");
  ScanIndex index;
  CategoryResults results;
  CategoryLists lists;
  FileFinderModelProxy::Instance().filesFilter = nullptr;
  RunScanThreadSteps(tree.Root(), index, lists, results);
  EXPECT_EQ(results[Category::Other].totals.fileCount, 2);

  std::filesystem::remove(tree.Path("b/2.txt"));
  ResetScanState();
  RunScanThreadSteps(tree.Root(), index, lists, results);
  EXPECT_EQ(index.RecordCount(), 1u);
  EXPECT_EQ(results[Category::Other].totals.fileCount, 0);
  EXPECT_EQ(CandidateFileCount.load(), 0);
  EXPECT_EQ(ScannedByteTotal.load(), 3);
}

}  // namespace
