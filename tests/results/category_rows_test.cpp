/*
 * Tests for turning a category's duplicate groups into tree rows. One part checks how a row text
 * is padded with trailing '0's by its length in characters. Another checks the header and file row
 * entries built from a file record. The fixture's tests then run BuildCategoryRows over groups
 * added with AddGroup, covering naming, order, shading, confirmation, batching and empty input.
 */
#include "results/category_rows.h"

#include <gtest/gtest.h>

#include "results/tree_item_info.h"
#include "results_test_support.h"

namespace {

// The table sets out the padding by bands of about ten characters: eleven characters get 51 '0's
// and fifty-one or more get none, so a text of up to fifty characters never ends up with its '0's
// cut short.
TEST(PaddedRowText, PadsByLengthInCharacters) {
  const struct {
    const char* name;
    size_t characters;
    int32_t padding;
  } cases[] = {{"ten or fewer", 10, 64}, {"eleven", 11, 51}, {"twenty", 20, 51},
               {"twenty-one", 21, 38},   {"thirty", 30, 38}, {"thirty-one", 31, 25},
               {"forty-one", 41, 14},    {"fifty", 50, 14},  {"fifty-one", 51, 0},
               {"empty", 0, 64}};
  // Each text is the letter 'a' repeated, so its length in characters and in bytes agree; the
  // UTF-8 case below keeps the two apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text(c.characters, 'a');
    EXPECT_EQ(PaddedRowText(text), text + std::string(static_cast<size_t>(c.padding), '0'));
  }
  // Ten characters of two bytes each are still ten characters.
  std::string wide;
  for (int i = 0; i < 10; ++i) wide += "\xc3\xa9";
  // Each "\xc3\xa9" pair is one character in two bytes, so the 20-byte text still pads by the
  // ten-or-fewer band of 64.
  EXPECT_EQ(PaddedRowText(wide).size(), wide.size() + 64);
}

TEST(RowInfo, HeaderAndFileTexts) {
  Records records;
  FileRecord* file = records.Add("/home/me/", "a.jpg", 1000);
  // The header takes its byte total and file count as arguments, not from the record, so 3000
  // bytes and 3 files are shown even though the file holds 1000.
  TreeItemInfo header = HeaderItemInfo(file, 3000, 3, 1, kHeaderShadeAlternate, "files");
  EXPECT_EQ(header.firstText, "a.jpg");
  // 3000 / 1024 is about 2.93, shown to one decimal as 2.9 KB, with the file count in brackets
  // straight after it.
  EXPECT_EQ(header.secondText, "2.9 KB(3 files)");
  EXPECT_TRUE(header.isHeader);
  EXPECT_EQ(header.fileCount, 3);
  EXPECT_EQ(header.secondTextColor, kHeaderSecondTextColor);

  TreeItemInfo row = FileItemInfo(file, 1);
  // A file row's second text is its size in bytes, three spaces, then its folder.
  EXPECT_EQ(row.secondText, "1000   /home/me/");
  EXPECT_EQ(row.rowShade, kFileShade);
  EXPECT_EQ(row.textColor, kFileTextColor);
  EXPECT_FALSE(row.isHeader);

  TreeItemInfo empty;
  EXPECT_EQ(empty.file, nullptr);
  // A default-constructed entry has no file, category 5 and starts collapsed; the tree control
  // tests rely on that when reading rows that have no entry.
  EXPECT_EQ(empty.category, 5);
  EXPECT_TRUE(empty.collapsed);
}

// Each test gets fresh records, so record pointers compared in one test never carry over from
// another.
class CategoryRowsTest : public ::testing::Test {
 protected:
  Records records;
  CategoryResult category;
};

TEST_F(CategoryRowsTest, GroupNamedAfterItsLastMemberWithFilesInReverse) {
  FileRecord* f1 = records.Add("/a/", "f1.jpg", 10);
  FileRecord* f2 = records.Add("/b/", "f2.jpg", 10);
  FileRecord* f3 = records.Add("/c/", "f3.jpg", 10);
  // The key's second value matches the files' size, and the group's bytes come out as 3 files of
  // 10 bytes = 30.
  AddGroup(category, {7, 10}, {f1, f2, f3});
  std::vector<GroupRows> rows =
      BuildCategoryRows(1, category.members, category.groupSizes, "files");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].header.file, f3);
  EXPECT_EQ(rows[0].header.firstText, "f3.jpg");
  EXPECT_EQ(rows[0].bytes, 30);
  ASSERT_EQ(rows[0].files.size(), 3u);
  // The file rows come out in reverse order of membership, so the member that names the header is
  // also the first row.
  EXPECT_EQ(rows[0].files[0].file, f3);
  EXPECT_EQ(rows[0].files[1].file, f2);
  EXPECT_EQ(rows[0].files[2].file, f1);
  EXPECT_EQ(rows[0].header.category, 1);
}

TEST_F(CategoryRowsTest, LargestFirstAlternatingShadesLonersLeftOut) {
  // Byte totals are 200 for the s group, 1800 for l and 600 for t, so sorting largest first gives
  // l, t, s.
  AddGroup(category, {1, 100}, {records.Add("/", "s1", 100), records.Add("/", "s2", 100)});
  AddGroup(category, {2, 900}, {records.Add("/", "l1", 900), records.Add("/", "l2", 900)});
  // A group of one has nothing to compare against, so it gets no rows and only three groups
  // remain.
  AddGroup(category, {3, 500}, {records.Add("/", "m1", 500)});  // no twin: never shown
  AddGroup(category, {4, 300}, {records.Add("/", "t1", 300), records.Add("/", "t2", 300)});
  std::vector<GroupRows> rows =
      BuildCategoryRows(4, category.members, category.groupSizes, "files");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].bytes, 1800);
  EXPECT_EQ(rows[1].bytes, 600);
  EXPECT_EQ(rows[2].bytes, 200);
  // Shading starts with the alternate header shade on the first, largest group.
  EXPECT_EQ(rows[0].header.rowShade, kHeaderShadeAlternate);
  EXPECT_EQ(rows[1].header.rowShade, kHeaderShade);
  EXPECT_EQ(rows[2].header.rowShade, kHeaderShadeAlternate);
}

TEST_F(CategoryRowsTest, HeadersSayWhetherTheirGroupWasComparedInFull) {
  AddGroup(category, {1, 100}, {records.Add("/", "a1", 100), records.Add("/", "a2", 100)});
  AddGroup(category, {2, 200}, {records.Add("/", "b1", 200), records.Add("/", "b2", 200)});
  std::vector<GroupRows> rows =
      BuildCategoryRows(5, category.members, category.groupSizes, "files",
                        [](const GroupKey& key) { return key.fingerprint == 2; });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].header.confirmed);
  EXPECT_FALSE(rows[1].header.confirmed);
}

TEST_F(CategoryRowsTest, BatchesHoldWholeGroupsAndStopWhenAsked) {
  // Ten groups of two files, each a byte larger than the one before, so their order is fixed by
  // size.
  for (int64_t g = 0; g < 10; ++g) {
    AddGroup(category, {g, 100 + g},
             {records.Add("/", "a", 100 + g), records.Add("/", "b", 100 + g)});
  }
  std::vector<size_t> batchSizes;
  // With a limit of 7, the groups come in batches of three, three, three and one, and a group is
  // never split between two batches.
  EXPECT_TRUE(BuildCategoryRows(2, category.members, category.groupSizes, "files", 7,
                                [&](std::vector<GroupRows>&& batch) {
                                  batchSizes.push_back(batch.size());
                                  return true;
                                }));
  EXPECT_EQ(batchSizes, (std::vector<size_t>{3, 3, 3, 1}));
  int calls = 0;
  // The callback says stop on its second call (2 < 2 is false), so no third batch is built and the
  // whole build reports false.
  EXPECT_FALSE(BuildCategoryRows(2, category.members, category.groupSizes, "files", 7,
                                 [&](std::vector<GroupRows>&&) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

TEST_F(CategoryRowsTest, EmptyContainersGiveNoRows) {
  AddGroup(category, {1, 5}, {records.Add("/", "a", 5), records.Add("/", "b", 5)});
  // An empty members list or an empty size table each give no rows, even though the other one
  // holds a group.
  EXPECT_TRUE(BuildCategoryRows(3, {}, category.groupSizes, "files").empty());
  EXPECT_TRUE(BuildCategoryRows(3, category.members, {}, "files").empty());
}

}  // namespace
