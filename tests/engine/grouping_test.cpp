#include "engine/grouping.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scan_index.h"
#include "engine/scan_state.h"

namespace {

// Files records straight into an index, with fingerprints chosen by the test.
class IndexFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetScanState(); }

  FileRecord* Add(const std::string& name, int64_t size, std::string_view extension,
                  int64_t fingerprint, FingerprintState state = FingerprintState::Taken) {
    FileRecord candidate;
    names.push_back(name);
    candidate.name = names.back();
    candidate.folder = folder;
    candidate.size = size;
    candidate.fingerprint = fingerprint;
    candidate.fingerprintState = state;
    return index.Insert(candidate, extension).record;
  }

  std::vector<std::string> Names(const CategoryResult& category, GroupKey key) {
    std::vector<std::string> result;
    auto [begin, end] = category.members.equal_range(key);
    for (auto it = begin; it != end; ++it) result.emplace_back(it->second->name);
    return result;
  }

  std::deque<std::string> names;
  ScanIndex index;
  std::string_view folder = index.StoreFolder("/d/");
  CategoryLists lists{".jpg;.jpeg;", ".mp3;", ".mp4;", ".txt;", ".zip;"};
};

TEST_F(IndexFixture, InsertCountsOnlyFilesThatJoinABucket) {
  Add("a.jpg", 10, "jpg", 1);
  Add("b.jpg", 10, "jpg", 2);
  Add("c.png", 10, "png", 1);
  Add("d.jpg", 11, "jpg", 1);
  Add("e.jpg", 10, "jpg", 1);
  EXPECT_EQ(CandidateFileCount.load(), 2);
  EXPECT_EQ(index.RecordCount(), 5u);
}

TEST_F(IndexFixture, InsertAsksForTheFirstFingerprintOnceABucketIsShared) {
  FileRecord candidate;
  candidate.name = "a";
  candidate.folder = folder;
  candidate.size = 5;
  ScanIndex::InsertResult first = index.Insert(candidate, "x");
  EXPECT_FALSE(first.joinedBucket);
  EXPECT_EQ(first.firstNeedingFingerprint, nullptr);
  ScanIndex::InsertResult second = index.Insert(candidate, "x");
  EXPECT_TRUE(second.joinedBucket);
  EXPECT_EQ(second.firstNeedingFingerprint, first.record);
  ScanIndex::InsertResult third = index.Insert(candidate, "x");
  EXPECT_EQ(third.firstNeedingFingerprint, nullptr);
}

TEST_F(IndexFixture, VisitsBucketsInIndexOrder) {
  Add("big", 300, "b", 5);
  Add("k2", 20, "k", 9);
  Add("k1", 20, "k", -4);
  Add("k3", 20, "k", 9);
  Add("a1", 20, "a", 0);
  Add("a2", 20, "a", 0);
  Add("solo", 1, "z", 0);
  std::vector<std::string> order;
  index.VisitBuckets(ScanIndex::Buckets::Shared, [&](int64_t size, std::string_view extension,
                                                     std::span<FileRecord* const> records) {
    std::string line = std::to_string(size) + std::string(extension) + ":";
    for (const FileRecord* r : records) line += " " + std::string(r->name);
    order.push_back(line);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"20a: a1 a2", "20k: k1 k2 k3"}));
  size_t all = 0;
  index.VisitBuckets(ScanIndex::Buckets::All,
                     [&](int64_t, std::string_view, std::span<FileRecord* const>) { ++all; });
  EXPECT_EQ(all, 4u);
}

TEST_F(IndexFixture, GroupsByCategoryFingerprintAndSize) {
  Add("one.jpg", 1, "jpg", 0x41);
  Add("one2.jpg", 1, "jpg", 0x41);
  Add("two.jpg", 2, "jpg", 0x41);
  Add("two2.jpg", 2, "jpg", 0x41);
  Add("t1.txt", 500, "txt", 7);
  Add("t2.txt", 500, "txt", 7);
  Add("t3.txt", 500, "txt", 7);
  Add("lonely.txt", 500, "txt", 8);
  Add("x.bin", 64, "bin", 3);
  Add("y.bin", 64, "bin", 3);
  Add("p.jpg", 70, "jpg", 11);
  Add("p.jpeg", 70, "jpeg", 11);  // alone under its key: no group
  CategoryResults results;
  GroupZudirorozs(index, lists, results);

  const CategoryResult& photo = results[Category::Photo];
  EXPECT_EQ(photo.groupSizes.size(), 2u) << "the 1-byte and the 2-byte pair stay apart";
  EXPECT_EQ(Names(photo, {0x41, 1}), (std::vector<std::string>{"one.jpg", "one2.jpg"}));
  EXPECT_EQ(Names(photo, {0x41, 2}), (std::vector<std::string>{"two.jpg", "two2.jpg"}));
  EXPECT_EQ(photo.totals.fileCount, 4);
  EXPECT_EQ(photo.totals.byteTotal, 6);

  const CategoryResult& office = results[Category::OfficeDoc];
  EXPECT_EQ(Names(office, {7, 500}), (std::vector<std::string>{"t1.txt", "t2.txt", "t3.txt"}));
  EXPECT_EQ(office.totals.fileCount, 3);
  EXPECT_EQ(office.totals.byteTotal, 1500);
  EXPECT_EQ(office.groupSizes.at(GroupKey{7, 500}), 500);

  EXPECT_EQ(Names(results[Category::Other], {3, 64}), (std::vector<std::string>{"x.bin", "y.bin"}));
  EXPECT_TRUE(results[Category::Video].members.empty());
  EXPECT_TRUE(results[Category::Music].members.empty());
}

TEST_F(IndexFixture, BucketsOfOneCategoryWithOneKeyFormOneGroup) {
  Add("b1.jpg", 70, "jpg", 11);
  Add("a1.jpeg", 70, "jpeg", 11);
  Add("b2.jpg", 70, "jpg", 11);
  Add("a2.jpeg", 70, "jpeg", 11);
  CategoryResults results;
  GroupZudirorozs(index, lists, results);
  EXPECT_EQ(Names(results[Category::Photo], {11, 70}),
            (std::vector<std::string>{"a1.jpeg", "a2.jpeg", "b1.jpg", "b2.jpg"}))
      << "buckets are visited by extension key, members keep that order";
}

TEST_F(IndexFixture, UnreadableAndUntakenFilesAreNeverGrouped) {
  Add("u1.txt", 40, "txt", 0, FingerprintState::Unreadable);
  Add("u2.txt", 40, "txt", 0, FingerprintState::Unreadable);
  Add("n1.txt", 41, "txt", 0, FingerprintState::NotTaken);
  Add("n2.txt", 41, "txt", 0, FingerprintState::NotTaken);
  Add("r1.txt", 40, "txt", 0);
  Add("r2.txt", 40, "txt", 0);
  CategoryResults results;
  GroupZudirorozs(index, lists, results);
  EXPECT_EQ(Names(results[Category::OfficeDoc], {0, 40}),
            (std::vector<std::string>{"r1.txt", "r2.txt"}));
  EXPECT_EQ(results[Category::OfficeDoc].totals.fileCount, 2);
}

TEST_F(IndexFixture, AnUnreadableFileFiledBetweenTwoCopiesDoesNotPartThem) {
  // An unreadable file keeps the fingerprint 0, the fingerprint of a file of zero bytes only.
  Add("z1.txt", 40, "txt", 0);
  Add("locked.txt", 40, "txt", 0, FingerprintState::Unreadable);
  Add("z2.txt", 40, "txt", 0);
  CategoryResults results;
  GroupZudirorozs(index, lists, results);
  EXPECT_EQ(Names(results[Category::OfficeDoc], {0, 40}),
            (std::vector<std::string>{"z1.txt", "z2.txt"}));
}

TEST_F(IndexFixture, ClearDropsEveryRecordAndGroupingStartsEmpty) {
  Add("a.txt", 9, "txt", 1);
  Add("b.txt", 9, "txt", 1);
  CategoryResults results;
  GroupZudirorozs(index, lists, results);
  EXPECT_EQ(results[Category::OfficeDoc].totals.fileCount, 2);
  index.Clear();
  EXPECT_TRUE(index.Empty());
  GroupZudirorozs(index, lists, results);
  EXPECT_EQ(results[Category::OfficeDoc].totals.fileCount, 0);
  EXPECT_TRUE(results[Category::OfficeDoc].members.empty());
}

}  // namespace
