/*
 * Builds scan results by hand for the results tests: Records owns file records and the texts they
 * refer to, AddFile fills one from the file's status on disk, and AddGroup files records into a
 * CategoryResult under one key. ResultsUiTest adds a host window around the base fixture.
 */
#include "results_test_support.h"

#include <gtest/gtest.h>

#include "platform/fs/file_status.h"

FileRecord* Records::Add(std::string_view folder, std::string_view name, int64_t size) {
  // A deque's emplace_back never moves earlier elements, so texts and records keep their addresses
  // as more are added.
  const std::string& folderText = texts.emplace_back(folder);
  const std::string& nameText = texts.emplace_back(name);
  FileRecord& record = records.emplace_back();
  record.folder = folderText;
  record.name = nameText;
  record.size = size;
  return &record;
}

FileRecord* Records::AddFile(const std::string& path) {
  size_t slash = path.rfind('/');
  // Without a slash, npos + 1 wraps to 0, so the folder is empty and the name is the whole path.
  FileRecord* record = Add(path.substr(0, slash + 1), path.substr(slash + 1), 0);
  std::optional<platform::FileStatus> status =
      platform::GetFileStatus(path, platform::Links::DoNotFollow);
  EXPECT_TRUE(status.has_value()) << path;
  if (status) {
    record->size = status->size;
    record->modifiedNs = status->modifiedNs;
    record->device = status->identity.device;
    record->inode = status->identity.inode;
  }
  return record;
}

void AddGroup(CategoryResult& category, GroupKey key, const std::vector<FileRecord*>& members) {
  for (FileRecord* member : members) {
    category.members.emplace(key, member);
    category.groupSizes[key] = member->size;
    ++category.totals.fileCount;
    category.totals.byteTotal += member->size;
  }
}

void ResultsUiTest::SetUp() {
  ProgramUiTest::SetUp();
  ASSERT_TRUE(host.CreateAt({}, {100, 100, 1100, 747}));
}

void ResultsUiTest::TearDown() {
  if (host.Handle()) ui::DestroyWindow(host.Handle());
  ProgramUiTest::TearDown();
}
