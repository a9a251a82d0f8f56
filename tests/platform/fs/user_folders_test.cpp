/*
 * Tests how the per-user config and state folders are chosen from the XDG variables and HOME, how
 * private folders are created, and where shipped files are found relative to the program folder.
 * ScopedEnvironment sets variables for a limited scope. The config and program-directory overrides
 * are process-wide, so each test clears them with an empty string before it ends.
 */
#include "platform/fs/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/fs/program_directory.h"
#include "tests/engine/scoped_environment.h"
#include "tests/engine/temp_tree.h"

namespace {

TEST(UserFolders, FollowTheXdgVariablesThenHome) {
  struct Case {
    const char* name;
    const char* xdgConfig;
    const char* xdgState;
    const char* config;
    const char* state;
  };
  // Each expected result ends in a zudiroroz folder with a trailing slash, whether or not the
  // variable had one. Empty or relative variables fall back to folders under HOME.
  const Case cases[] = {
      {"empty variables: below home", "", "", "/home/me/.config/zudiroroz/",
       "/home/me/.local/state/zudiroroz/"},
      {"absolute variables", "/x/conf", "/x/state/", "/x/conf/zudiroroz/", "/x/state/zudiroroz/"},
      {"relative variables are ignored", "conf", "./state", "/home/me/.config/zudiroroz/",
       "/home/me/.local/state/zudiroroz/"},
  };
  // HOME stays fixed for all cases; only the XDG variables change.
  ScopedEnvironment home("HOME", "/home/me");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so each case's variables are undone before the next case runs.
    ScopedEnvironment config("XDG_CONFIG_HOME", c.xdgConfig);
    ScopedEnvironment state("XDG_STATE_HOME", c.xdgState);
    EXPECT_EQ(platform::UserConfigDirectory(), c.config);
    EXPECT_EQ(platform::UserStateDirectory(), c.state);
  }

  ScopedEnvironment config("XDG_CONFIG_HOME", "/x/conf");
  // The override wins over XDG_CONFIG_HOME and is returned with a trailing slash but without the
  // zudiroroz folder.
  platform::SetUserConfigDirectoryOverride("/tests/own");
  EXPECT_EQ(platform::UserConfigDirectory(), "/tests/own/");
  platform::SetUserConfigDirectoryOverride("");
  EXPECT_EQ(platform::UserConfigDirectory(), "/x/conf/zudiroroz/");
}

TEST(UserFolders, CreatePrivateFolderMakesEveryMissingParentForTheOwnerOnly) {
  TempTree tree;
  std::string folder = tree.Path("state/zudiroroz/");
  ASSERT_TRUE(platform::CreatePrivateFolder(folder));
  // The missing parent and the folder itself must both be created with owner-only rights, 0700.
  for (const std::string& made : {tree.Path("state"), folder}) {
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
  }
  EXPECT_TRUE(platform::CreatePrivateFolder(folder)) << "there already";
  // A path without a trailing slash is still created as a folder.
  EXPECT_TRUE(platform::CreatePrivateFolder(tree.Path("no-slash/end")));

  tree.Write("file", "");
  // A regular file anywhere on the path makes creation fail.
  EXPECT_FALSE(platform::CreatePrivateFolder(tree.Path("file/below/")));
  EXPECT_FALSE(platform::CreatePrivateFolder(tree.Path("file")));
  // An empty path fails rather than meaning the current folder.
  EXPECT_FALSE(platform::CreatePrivateFolder(""));
}

// The shipped files are found from build/bin (beside the program) and from an install
// (PREFIX/bin with PREFIX/share/zudiroroz).
TEST(ShippedFilesDirectory, BesideTheProgramOrInTheInstallsShareFolder) {
  TempTree tree;
  tree.Folder("build/bin");
  tree.Folder("prefix/bin");
  tree.Folder("prefix/share/zudiroroz");
  tree.Folder("bare/bin");
  // share exists but has no zudiroroz folder in it, so the files are taken from beside the
  // program.
  tree.Folder("bare/share");
  tree.Folder("other/program");
  // The program folder is not called bin, so the share folder next to it is not used.
  tree.Folder("other/share/zudiroroz");
  struct Case {
    const char* program;
    const char* shipped;
  };
  const Case cases[] = {
      {"build/bin", "build/bin/"},
      {"prefix/bin", "prefix/share/zudiroroz/"},
      {"bare/bin", "bare/bin/"},
      {"other/program", "other/program/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    platform::SetProgramDirectoryOverride(tree.Path(c.program));
    // The override is given without a trailing slash, and the result carries one.
    EXPECT_EQ(platform::ShippedFilesDirectory(), tree.Path(c.shipped));
  }
  platform::SetProgramDirectoryOverride("");

  // This build's own program folder keeps its files beside the programs.
  EXPECT_EQ(platform::RunningShippedFilesDirectory(), platform::RunningProgramDirectory());
  // For this build's own output folder, the shipped files are found in that same folder.
  platform::SetProgramDirectoryOverride(ZZ_BIN_DIR);
  EXPECT_EQ(platform::ShippedFilesDirectory(), std::string(ZZ_BIN_DIR) + "/");
  platform::SetProgramDirectoryOverride("");
}

}  // namespace
