/*
 * Tests MoveToTrash inside a private home (TrashTestHome), whose trash is <root>/data/Trash. The
 * cases are: a successful move with its .trashinfo record; a file that never existed, reported
 * AlreadyGone; a missing home folder, which gives Refused rather than AlreadyGone while the file
 * stays; and a tmpfs volume without a trash, where the move is refused and the file is kept. Every
 * outcome other than Trashed carries a non-empty error text.
 */
#include "platform/shell/trash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "trash_test_home.h"

namespace {

using platform::TrashResult;

TEST(MoveToTrash, MovesTheFileIntoTheTrashWithItsRecord) {
  TrashTestHome home;
  // Deeper than any fixed path buffer would hold.
  std::string folder;
  // Twelve levels of 100 repeated letters from a to l plus a slash give 1212 characters before the
  // root is even added.
  for (int level = 0; level < 12; ++level) folder += std::string(100, 'a' + level) + "/";
  std::string path = home.Tree().Write("files/" + folder + "photo copy.jpg", "picture");
  ASSERT_GT(path.size(), 1200u);

  // On failure, error says why; the stream output below shows it.
  platform::TrashOutcome outcome = platform::MoveToTrash(path);
  EXPECT_EQ(outcome.result, TrashResult::Trashed) << outcome.error;
  EXPECT_TRUE(outcome.error.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  // The trash keeps the file's own name, blank included.
  EXPECT_EQ(home.Trashed(), std::vector<std::string>{"photo copy.jpg"});
  std::optional<std::string> info = home.Info("photo copy.jpg");
  ASSERT_TRUE(info.has_value());
  EXPECT_NE(info->find("[Trash Info]"), std::string::npos) << *info;
  // The original place, escaped as the trash writes it, so that it can be restored.
  EXPECT_NE(info->find("photo%20copy.jpg"), std::string::npos) << *info;
  EXPECT_NE(info->find("DeletionDate="), std::string::npos) << *info;
}

TEST(MoveToTrash, AFileThatIsGoneIsReportedAsGone) {
  TrashTestHome home;
  platform::TrashOutcome outcome = platform::MoveToTrash(home.Tree().Path("never-there.txt"));
  EXPECT_EQ(outcome.result, TrashResult::AlreadyGone);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_TRUE(home.Trashed().empty());
}

TEST(MoveToTrash, AFileIsGoneOnlyWhenItIsReallyGone) {
  // GLib answers "not found" when the home folder is missing, although the file is there.
  TrashTestHome home;
  // HOME names a folder that is never created, while the file itself exists in the test tree.
  ScopedEnvironment missingHome("HOME", home.Tree().Path("no-such-home"));
  std::string path = home.Tree().Write("files/notes.txt", "notes");
  platform::TrashOutcome outcome = platform::MoveToTrash(path);
  // Refused, not AlreadyGone, because the file is still in place.
  EXPECT_EQ(outcome.result, TrashResult::Refused);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(MoveToTrash, AVolumeWithoutTrashRefusesAndTheFileStays) {
  TrashTestHome home;
  TmpfsFolder tmpfs;
  // Without a suitable volume the test is skipped rather than failed.
  if (tmpfs.Root().empty()) GTEST_SKIP() << "no tmpfs volume at /dev/shm on this machine";
  std::string path = tmpfs.Root() + "/notes.txt";
  { std::ofstream(path) << "notes"; }

  platform::TrashOutcome outcome = platform::MoveToTrash(path);
  EXPECT_EQ(outcome.result, TrashResult::Refused);
  EXPECT_FALSE(outcome.error.empty());
  // The file must survive a refusal.
  EXPECT_TRUE(std::filesystem::exists(path)) << "refused, and never deleted instead";
  EXPECT_TRUE(home.Trashed().empty());
}

}  // namespace
