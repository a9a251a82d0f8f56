/*
 * Tests for moving one duplicate file to the trash only after it and its kept copy are checked
 * against the scan. ScannedFile writes nothing; it reads a file's status from disk into a
 * FileRecord as a scan would, and the table test then changes the file or its copy before calling
 * RemoveOneFile. Each outcome is checked against whether the file is still on disk, through
 * StaysInPlace. The trash folder comes from TrashTestHome, and its info records are read back to
 * find each trashed file's source path. RemovalReport's counting and the outcome predicates are
 * tested on their own.
 */
#include "results/file_removal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/fs/file_status.h"
#include "tests/platform/shell/trash_test_home.h"

namespace {

// A file on disk with the record a scan would have made of it.
class ScannedFile {
 public:
  // Status is read without following links, so a link is recorded as itself and not as the file it
  // points to.
  explicit ScannedFile(const std::string& path)
      : folder(std::filesystem::path(path).parent_path().string() + "/"),
        name(std::filesystem::path(path).filename().string()) {
    auto status = platform::GetFileStatus(path, platform::Links::DoNotFollow);
    EXPECT_TRUE(status.has_value()) << path;
    record.folder = folder;
    record.name = name;
    // When the file cannot be read, the test has already failed above and the record keeps just
    // its folder and name.
    if (!status) return;
    record.size = status->size;
    record.modifiedNs = status->modifiedNs;
    record.device = status->identity.device;
    record.inode = status->identity.inode;
  }
  // Copying is deleted because the record points into this object's own folder and name; a copy's
  // record would still point at the source's strings.
  ScannedFile(const ScannedFile&) = delete;
  ScannedFile& operator=(const ScannedFile&) = delete;

  const FileRecord& Record() const { return record; }
  std::string Path() const { return record.FullPath(); }

 private:
  std::string folder;  // the bytes the record's views point at
  std::string name;
  FileRecord record;
};

void Append(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::app) << text;
}

TEST(RemoveOneFile, ChecksTheFileAndItsKeptCopyBeforeItGoesToTheTrash) {
  TrashTestHome home;
  const std::string content = "holiday picture bytes";
  struct Case {
    const char* name;
    bool withKeptCopy;
    std::string keptContent;
    // What happens between the scan and the removal.
    std::function<void(const std::string& file, const std::string& kept)> meanwhile;
    RemovalOutcome expected;
  };
  auto nothing = [](const std::string&, const std::string&) {};
  const Case cases[] = {
      {"every file of the group marked", false, "", nothing, RemovalOutcome::Trashed},
      {"an equal copy stays", true, content, nothing, RemovalOutcome::Trashed},
      {"written to after the scan", true, content,
       [](const std::string& file, const std::string&) { Append(file, "more"); },
       RemovalOutcome::Changed},
      {"touched after the scan, same bytes", true, content,
       [](const std::string& file, const std::string&) {
         // UTIME_OMIT leaves the access time alone, while the modification time is set to one
         // second after the epoch, so the time no longer matches the scan although the bytes do.
         timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         utimensat(AT_FDCWD, file.c_str(), times, 0);
       },
       RemovalOutcome::Changed},
      {"deleted before the removal", true, content,
       [](const std::string& file, const std::string&) { std::filesystem::remove(file); },
       RemovalOutcome::AlreadyGone},
      {"same size and fingerprint, other bytes", true, "holiday picture BYTES", nothing,
       RemovalOutcome::ContentMismatch},
      {"the kept copy was deleted meanwhile", true, content,
       [](const std::string&, const std::string& kept) { std::filesystem::remove(kept); },
       RemovalOutcome::ContentMismatch},
  };
  int caseNumber = 0;
  int trashed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes into its own numbered folder, so files left behind by one case never meet
    // the next.
    std::string folder = "scan/" + std::to_string(++caseNumber) + "/";
    ScannedFile file(home.Tree().Write(folder + "copy.jpg", content));
    std::unique_ptr<ScannedFile> kept;
    if (c.withKeptCopy)
      kept =
          std::make_unique<ScannedFile>(home.Tree().Write(folder + "original.jpg", c.keptContent));
    c.meanwhile(file.Path(), kept ? kept->Path() : std::string());

    RemovalOutcome outcome = RemoveOneFile(file.Record(), kept ? &kept->Record() : nullptr);
    EXPECT_EQ(outcome, c.expected);
    bool stillThere = std::filesystem::exists(file.Path());
    // The file is on disk afterwards exactly when the outcome says it stays; an AlreadyGone file
    // is absent and is also not one that stays.
    EXPECT_EQ(stillThere, StaysInPlace(outcome));
    // This check is skipped for ContentMismatch because one of those cases deletes the kept copy
    // itself.
    if (kept && c.expected != RemovalOutcome::ContentMismatch) {
      EXPECT_TRUE(std::filesystem::exists(kept->Path())) << "the kept copy is never touched";
    }
    if (outcome == RemovalOutcome::Trashed) ++trashed;
  }
  {
    SCOPED_TRACE("the kept copy is the file itself");
    ScannedFile file(home.Tree().Write("scan/self/copy.jpg", content));
    // Passing a file's own record as its kept copy is a mismatch, so a file is never trashed on
    // the strength of itself.
    EXPECT_EQ(RemoveOneFile(file.Record(), &file.Record()), RemovalOutcome::ContentMismatch);
    EXPECT_TRUE(std::filesystem::exists(file.Path()));
  }
  // Each trashed file is in the trash with its record of where it came from.
  EXPECT_EQ(home.Trashed().size(), static_cast<size_t>(trashed));
  for (const std::string& name : home.Trashed()) {
    std::optional<std::string> info = home.Info(name);
    ASSERT_TRUE(info.has_value()) << name;
    // Each trash info record carries a Path= line naming the file's original place under the
    // scanned tree.
    EXPECT_NE(info->find("Path=" + home.Tree().Root() + "/scan/"), std::string::npos) << *info;
  }
}

TEST(RemoveOneFile, AFileTheTrashRefusesStaysInPlace) {
  TrashTestHome home;
  TmpfsFolder tmpfs;
  // The test needs a tmpfs volume at /dev/shm and is skipped when the machine has none.
  if (tmpfs.Root().empty()) GTEST_SKIP() << "no tmpfs volume at /dev/shm on this machine";
  std::string path = tmpfs.Root() + "/copy.jpg";
  { std::ofstream(path) << "bytes"; }
  ScannedFile file(path);
  // The trash refuses the file, so it stays where it was and nothing shows up in the test trash.
  EXPECT_EQ(RemoveOneFile(file.Record(), nullptr), RemovalOutcome::Refused);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(home.Trashed().empty());
}

TEST(RemovalReport, CountsEachOutcomeAndWhatWasLeft) {
  RemovalReport report;
  for (RemovalOutcome outcome :
       {RemovalOutcome::Trashed, RemovalOutcome::Trashed, RemovalOutcome::AlreadyGone,
        RemovalOutcome::Changed, RemovalOutcome::ContentMismatch, RemovalOutcome::Refused,
        RemovalOutcome::Refused}) {
    report.Add(outcome);
  }
  EXPECT_EQ(report.Count(RemovalOutcome::Trashed), 2);
  EXPECT_EQ(report.Count(RemovalOutcome::AlreadyGone), 1);
  EXPECT_EQ(report.Count(RemovalOutcome::Refused), 2);
  // Left in place are Changed 1 + ContentMismatch 1 + Refused 2 = 4; trashed and already-gone
  // files are not counted.
  EXPECT_EQ(report.LeftInPlace(), 4);
  // Only a trashed file counts as removed; a gone one leaves the lists all the same.
  EXPECT_TRUE(CountsAsRemoved(RemovalOutcome::Trashed));
  EXPECT_FALSE(CountsAsRemoved(RemovalOutcome::AlreadyGone));
  EXPECT_TRUE(LeavesTheLists(RemovalOutcome::AlreadyGone));
  for (RemovalOutcome left :
       {RemovalOutcome::Changed, RemovalOutcome::ContentMismatch, RemovalOutcome::Refused}) {
    EXPECT_TRUE(StaysInPlace(left));
    EXPECT_FALSE(CountsAsRemoved(left));
  }
}

}  // namespace
