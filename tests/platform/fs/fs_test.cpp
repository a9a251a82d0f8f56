/*
 * Tests the low-level file-system layer: where the program lives, listing a folder, opening files
 * for reading, finding data in sparse files, and resolving paths. One rule runs through it:
 * FolderReader, FolderHandle and InputFile refuse symbolic links, and InputFile also refuses
 * pipes, folders and files whose identity differs from the one given. Some checks use the live
 * system's /proc and /. The sparse test skips itself where the file system allocates every byte.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/fs/file_status.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/folder_reader.h"
#include "platform/fs/input_file.h"
#include "platform/fs/program_directory.h"
#include "tests/engine/temp_tree.h"

namespace {

TEST(ProgramDirectory, IsTheFolderOfTheProgramUnlessOverridden) {
  std::string folder = platform::ProgramDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "platform_fs_tests"));

  // The override is process-wide. ZZ_BIN_DIR is expected back with a trailing slash added.
  platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
  EXPECT_EQ(platform::ProgramDirectory(), std::string(ZZ_BIN_DIR) + "/");
  // An empty override removes it, and the folder found before comes back.
  platform::SetProgramDirectoryOverride("");
  EXPECT_EQ(platform::ProgramDirectory(), folder);
}

TEST(FolderReader, ListsEntriesWithTheirTypesAndNeverFollowsLinks) {
  TempTree tree;
  std::string file = tree.Write("file.txt", "12345");
  tree.Folder("sub");
  std::filesystem::create_symlink(file, tree.Path("link"));
  std::filesystem::create_directory_symlink(tree.Path("sub"), tree.Path("sublink"));
  // A named pipe gives an entry that is neither file, folder nor link.
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);

  platform::FolderReader reader;
  ASSERT_TRUE(reader.Open(tree.Root()));
  std::map<std::string, platform::FileType> types;
  // One entry object is reused, and Next fills it until the listing ends.
  for (platform::FolderEntry entry; reader.Next(entry);) {
    platform::FileType type = entry.type;
    // When the listing does not say what an entry is, its type is fetched by name. The expected
    // map shows that this still reports links as links.
    if (type == platform::FileType::Unknown) type = reader.EntryStatus(entry.name.data())->type;
    types[std::string(entry.name)] = type;
  }
  EXPECT_EQ(types, (std::map<std::string, platform::FileType>{
                       {"file.txt", platform::FileType::RegularFile},
                       {"sub", platform::FileType::Folder},
                       {"link", platform::FileType::SymbolicLink},
                       {"sublink", platform::FileType::SymbolicLink},
                       {"pipe", platform::FileType::Other}}));
  std::optional<platform::FileStatus> status = reader.EntryStatus("file.txt");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->size, 5);
  // A newly written file has exactly one hard link.
  EXPECT_EQ(status->linkCount, 1u);
  EXPECT_EQ(reader.EntryStatus("sublink")->type, platform::FileType::SymbolicLink);

  platform::FolderReader throughLink;
  // Open accepts neither a link to a folder nor a regular file.
  EXPECT_FALSE(throughLink.Open(tree.Path("sublink"))) << "a walk never leaves through a link";
  EXPECT_FALSE(throughLink.Open(file));
  EXPECT_FALSE(reader.IsOnPseudoFileSystem());
  platform::FolderReader proc;
  // /proc serves as a pseudo file system that is mounted at its own root on Linux.
  ASSERT_TRUE(proc.Open("/proc"));
  EXPECT_TRUE(proc.IsOnPseudoFileSystem());

  EXPECT_FALSE(reader.IsMountRoot());
  EXPECT_TRUE(proc.IsMountRoot());
  platform::FolderReader top;
  ASSERT_TRUE(top.Open("/"));
  EXPECT_TRUE(top.IsMountRoot());
}

TEST(InputFile, OpensOnlyTheRegularFileItWasAskedFor) {
  TempTree tree;
  std::string file = tree.Write("file.bin", "0123456789");
  std::filesystem::create_symlink(file, tree.Path("link"));
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  // The identity is read without following links, so it names file.bin itself.
  platform::FileIdentity identity =
      platform::GetFileStatus(file, platform::Links::DoNotFollow)->identity;

  platform::InputFile input;
  ASSERT_TRUE(input.Open(file, identity));
  char buffer[8] = {};
  // Asking for 8 bytes at offset 7 of a 10-byte file yields only the 3 that remain.
  EXPECT_EQ(input.ReadAt(7, buffer, 8), 3) << "short at the end of the file";
  EXPECT_EQ(std::string(buffer, 3), "789");
  // Reading past the end returns 0 bytes and no error.
  EXPECT_EQ(input.ReadAt(100, buffer, 8), 0);

  EXPECT_FALSE(input.Open(tree.Path("link")));
  EXPECT_FALSE(input.Open(tree.Path("pipe"))) << "returns at once instead of waiting for a writer";
  EXPECT_FALSE(input.Open(tree.Root()));
  // Same device, a different inode: the identity check refuses the open.
  EXPECT_FALSE(input.Open(file, platform::FileIdentity{identity.device, identity.inode + 1}));
  // The opens above failed after an earlier one succeeded, and the input is left closed.
  EXPECT_FALSE(input.IsOpen());
}

TEST(InputFile, OpensByNameInAnOpenFolderWithTheSameChecks) {
  TempTree tree;
  std::string file = tree.Write("folder/file.bin", "0123456789");
  std::filesystem::create_symlink(file, tree.Path("folder/link"));
  std::filesystem::create_directory_symlink(tree.Path("folder"), tree.Path("folder-link"));
  platform::FileStatus expected = *platform::GetFileStatus(file, platform::Links::DoNotFollow);

  platform::FolderHandle folder;
  EXPECT_FALSE(folder.Open(tree.Path("folder-link"))) << "a link to a folder is not followed";
  // A trailing slash would make path lookup follow the link, and Open still refuses it.
  EXPECT_FALSE(folder.Open(tree.Path("folder-link/")));
  EXPECT_FALSE(folder.Open(file));
  // A trailing slash on a real folder is accepted.
  ASSERT_TRUE(folder.Open(tree.Path("folder/")));
  platform::InputFile input;
  platform::FileStatus status;
  // OpenIn looks the name up in the open folder and also fills in the file's status.
  ASSERT_TRUE(input.OpenIn(folder, "file.bin", expected.identity, &status));
  EXPECT_EQ(status.size, 10);
  EXPECT_EQ(status.identity, expected.identity);
  EXPECT_EQ(input.Status()->size, 10);
  EXPECT_FALSE(input.OpenIn(folder, "link"));
  // An identity with inode 1 does not match the file, so the open fails.
  EXPECT_FALSE(
      input.OpenIn(folder, "file.bin", platform::FileIdentity{expected.identity.device, 1}));
}

TEST(InputFile, TellsWhereASparseFileKeepsItsData) {
  TempTree tree;
  std::string path = tree.Path("sparse.img");
  // A 64 MiB file whose only data is 4 bytes written at 32 MiB. ftruncate extends it without
  // allocating blocks.
  constexpr int64_t kSize = 64 << 20, kData = 32 << 20;
  int descriptor = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(ftruncate(descriptor, kSize), 0);
  ASSERT_EQ(pwrite(descriptor, "data", 4, kData), 4);
  close(descriptor);
  platform::InputFile input;
  ASSERT_TRUE(input.Open(path));
  // If allocation reaches the full size, there are no holes to test.
  if (input.Status()->allocatedBytes >= kSize) GTEST_SKIP() << "no sparse files here";
  // Searching for data from offset 0 lands on the write at 32 MiB.
  EXPECT_EQ(input.NextData(0), kData);
  int64_t dataEnd = input.NextHole(kData);  // the end of the file system's block
  EXPECT_GT(dataEnd, kData);
  EXPECT_LT(dataEnd, kSize);
  // Past the single block of data there is none left, and kNoMoreData signals that.
  EXPECT_EQ(input.NextData(dataEnd), platform::InputFile::kNoMoreData);
  // Offset 0 is already inside a hole, so it is returned unchanged.
  EXPECT_EQ(input.NextHole(0), 0);
}

TEST(FileStatus, ResolvesAndReportsPaths) {
  TempTree tree;
  std::string file = tree.Write("a/b.txt", "xy");
  std::filesystem::create_directory_symlink(tree.Path("a"), tree.Path("l"));
  // canonical also resolves any links above the tree, so both sides compare fully resolved paths.
  std::string real = std::filesystem::canonical(tree.Path("a")).string();
  // The link and the trailing slash are resolved, and the result has no slash at the end.
  EXPECT_EQ(platform::ResolvePath(tree.Path("l/")), real);
  EXPECT_EQ(platform::ResolvePath(tree.Path("a/../a/./")), real);
  EXPECT_EQ(platform::ResolvePath("/"), "/");
  // A path that does not exist resolves to an empty string.
  EXPECT_EQ(platform::ResolvePath(tree.Path("missing")), "");
  EXPECT_EQ(platform::GetFileStatus(tree.Path("l"), platform::Links::Follow)->type,
            platform::FileType::Folder);
  EXPECT_EQ(platform::GetFileStatus(tree.Path("l"), platform::Links::DoNotFollow)->type,
            platform::FileType::SymbolicLink);
  EXPECT_FALSE(platform::GetFileStatus(tree.Path("missing"), platform::Links::Follow));
}

TEST(ProgramDirectory, PlainFileNames) {
  EXPECT_TRUE(platform::IsPlainFileName("English.dat"));
  EXPECT_TRUE(platform::IsPlainFileName("Portuguesa(Br).dat"));
  // A name that starts with dots is accepted as long as it is not "." or "..".
  EXPECT_TRUE(platform::IsPlainFileName("..dat"));
  EXPECT_FALSE(platform::IsPlainFileName(""));
  EXPECT_FALSE(platform::IsPlainFileName("."));
  EXPECT_FALSE(platform::IsPlainFileName(".."));
  EXPECT_FALSE(platform::IsPlainFileName("../English.dat"));
  EXPECT_FALSE(platform::IsPlainFileName("/etc/passwd"));
  // The string_view length keeps the embedded NUL, and such a name is refused.
  EXPECT_FALSE(platform::IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
