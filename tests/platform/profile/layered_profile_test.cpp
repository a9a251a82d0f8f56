/*
 * Tests LayeredProfile over two temporary folders. The fixture points the program-folder override
 * at a shipped tree and the user-config override at config/zudiroroz inside a user tree. Reads
 * take the user's copy when it has the key in the first matching section and otherwise fall back
 * to the shipped file. Writes go only to the user's copy, whose folders are created private. A
 * name that leaves the folders, a missing user folder, or a user path equal to the shipped one
 * makes every write fail.
 */
#include "platform/profile/layered_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "platform/profile/profile.h"
#include "tests/engine/temp_tree.h"

namespace {

// A shipped folder and a user folder, pointed at by the two overrides.
class LayeredProfileTest : public ::testing::Test {
 protected:
  // Each test gets fresh trees, and both overrides must point at them before a LayeredProfile is
  // constructed.
  void SetUp() override {
    platform::SetProgramDirectoryOverride(shipped.Root());
    platform::SetUserConfigDirectoryOverride(user.Path("config/zudiroroz"));
  }
  // Clearing both overrides with "" keeps later tests away from these temporary folders.
  void TearDown() override {
    platform::SetProgramDirectoryOverride("");
    platform::SetUserConfigDirectoryOverride("");
  }

  TempTree shipped;
  TempTree user;
};

TEST_F(LayeredProfileTest, TheUsersValueWinsAndTheShippedOneIsTheFallback) {
  shipped.Write("Config.dat",
                "[register]\nLanguage=2\nLanguageName=Deutsch.dat\nCanSwitchLanguage=1\n");
  // The user's section is spelled "[Register]" and has a trailing space after 5, which a lookup of
  // "register"/"Language" must still match and trim.
  user.Write("config/zudiroroz/Config.dat",
             "[Register]\nlanguage=5 \nCanSwitchLanguage=\n[other]\nLanguageName=x\n");
  platform::LayeredProfile config("Config.dat");
  EXPECT_EQ(config.UserPath(), user.Path("config/zudiroroz/Config.dat"));
  EXPECT_EQ(config.ShippedPath(), shipped.Path("Config.dat"));

  struct Case {
    const char* key;
    const char* text;
    int32_t number;
  };
  // Each key is read both as text and as a number; an empty value reads as 0, and only a key found
  // in neither file gives the default -7.
  const Case cases[] = {
      {"Language", "5", 5},                // the user's, matched without case
      {"LanguageName", "Deutsch.dat", 0},  // only shipped (the user's is in another section)
      {"CanSwitchLanguage", "", 0},        // present but empty in the user's copy: the user's
      {"ReadReg", "(default)", -7},        // in neither
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(config.ReadString("register", c.key, "(default)"), c.text);
    EXPECT_EQ(config.ReadInt("register", c.key, -7), c.number);
  }

  // The profile already exists when the user file is removed, so this read shows the files are
  // consulted at read time.
  std::filesystem::remove(user.Path("config/zudiroroz/Config.dat"));
  EXPECT_EQ(config.ReadInt("register", "Language", 0), 2) << "no user copy: the shipped value";
}

TEST_F(LayeredProfileTest, AWriteGoesToTheUsersCopyAndNeverTouchesTheShippedFile) {
  std::string shippedPath = shipped.Write("Config.dat", "[register]\nCanSwitchLanguage=1\n");
  std::string before = ReadBytes(shippedPath);
  platform::LayeredProfile config("Config.dat");

  ASSERT_TRUE(config.WriteString("register", "Language", "1"));
  ASSERT_TRUE(config.WriteString("register", "LanguageName", "Japanese.dat"));
  EXPECT_EQ(ReadBytes(shippedPath), before);
  // The user copy holds only these two keys, yet CanSwitchLanguage is still read from the shipped
  // file below.
  EXPECT_EQ(ReadBytes(config.UserPath()), "[register]\nLanguage=1\nLanguageName=Japanese.dat\n")
      << "only what was written, nothing copied from the shipped file";
  EXPECT_EQ(config.ReadInt("register", "CanSwitchLanguage", 0), 1);
  for (const char* folder : {"config", "config/zudiroroz"}) {
    struct stat status {};
    ASSERT_EQ(stat(user.Path(folder).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder << " is private to the user";
  }

  // A user folder that cannot be made: nothing is written anywhere.
  user.Write("file", "");
  // "file" is a regular file, so file/zudiroroz cannot be created as a folder.
  platform::SetUserConfigDirectoryOverride(user.Path("file/zudiroroz"));
  EXPECT_FALSE(platform::LayeredProfile("Config.dat").WriteString("register", "Language", "3"));
  EXPECT_EQ(ReadBytes(shippedPath), before);
}

TEST_F(LayeredProfileTest, NamesThatLeaveTheFoldersAndAMissingUserFolderWriteNothing) {
  shipped.Write("Config.dat", "[register]\nLanguage=2\n");
  user.Write("config/zudiroroz/Config.dat", "[register]\nLanguage=4\n");
  // Both files hold Language, so a -1 from the read shows the name itself was refused.
  for (const char* name : {"../Config.dat", "", "sub/Config.dat"}) {
    SCOPED_TRACE(name);
    platform::LayeredProfile profile(name);
    EXPECT_EQ(profile.ReadInt("register", "Language", -1), -1);
    EXPECT_FALSE(profile.WriteString("register", "Language", "1"));
  }

  // With an empty user path, reads still reach the shipped file passed second, but there is
  // nowhere to write.
  platform::LayeredProfile noUser("", shipped.Path("Config.dat"));
  EXPECT_EQ(noUser.ReadInt("register", "Language", -1), 2);
  EXPECT_FALSE(noUser.WriteString("register", "Language", "1"));

  // With both paths naming the same file, the write is refused, so the shipped value 2 is still
  // read.
  platform::LayeredProfile same(shipped.Path("Config.dat"), shipped.Path("Config.dat"));
  EXPECT_FALSE(same.WriteString("register", "Language", "1")) << "the shipped file stays";
  EXPECT_EQ(same.ReadInt("register", "Language", -1), 2);
}

}  // namespace
