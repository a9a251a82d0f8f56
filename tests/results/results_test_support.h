#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_record.h"
#include "engine/grouping.h"
#include "program_ui_test.h"
#include "ui_test_support.h"

// File records made by hand, kept at fixed addresses as a scan's index keeps them.
class Records {
 public:
  FileRecord* Add(std::string_view folder, std::string_view name, int64_t size);
  // The record a scan makes of the file at `path` (size, modification time, identity).
  FileRecord* AddFile(const std::string& path);

 private:
  std::deque<std::string> texts;
  std::deque<FileRecord> records;
};

// Files a group to a category's result the way the grouping does: the members under `key` in
// order, the group size, and the totals.
void AddGroup(CategoryResult& category, GroupKey key, const std::vector<FileRecord*>& members);

// A window system on the program's own files (build/bin) and a top-level window to put controls
// in.
class ResultsUiTest : public ProgramUiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ui::testing::RecordingWindow host;
};
