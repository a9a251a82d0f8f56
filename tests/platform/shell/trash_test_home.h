#pragma once

// A home folder of its own for a test that trashes files: HOME and XDG_DATA_HOME point into a
// temporary folder on disk, so the trash is <root>/data/Trash and the test's files, kept in the
// same folder, are on the home volume. GLib reads both variables once, at its first use: make
// this before anything calls GLib (ctest runs every test in a process of its own).

#include <gtest/gtest.h>
#include <sys/vfs.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/scoped_environment.h"
#include "tests/engine/temp_tree.h"

class TrashTestHome {
 public:
  TrashTestHome() = default;

  const TempTree& Tree() const { return tree; }
  std::string TrashFiles() const { return tree.Path("data/Trash/files"); }
  std::string TrashInfo() const { return tree.Path("data/Trash/info"); }

  // The names in the trash's files folder.
  std::vector<std::string> Trashed() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(TrashFiles(), error)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // The text of the trash's record of `name`, if there is one.
  std::optional<std::string> Info(const std::string& name) const {
    std::ifstream in(TrashInfo() + "/" + name + ".trashinfo");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  TempTree tree;
  ScopedEnvironment home{"HOME", tree.Root()};
  ScopedEnvironment dataHome{"XDG_DATA_HOME", tree.Path("data")};
};

// A temporary folder on a tmpfs volume (/dev/shm), which has no trash; removed at the end.
// Root() is empty when the machine has no such volume.
class TmpfsFolder {
 public:
  TmpfsFolder() {
    struct statfs volume {};
    constexpr decltype(volume.f_type) kTmpfsMagic = 0x01021994;
    if (statfs("/dev/shm", &volume) != 0 || volume.f_type != kTmpfsMagic) return;
    std::string folder = "/dev/shm/zz-test-XXXXXX";
    if (mkdtemp(folder.data())) root = folder;
  }
  ~TmpfsFolder() {
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }
  TmpfsFolder(const TmpfsFolder&) = delete;
  TmpfsFolder& operator=(const TmpfsFolder&) = delete;

  const std::string& Root() const { return root; }

 private:
  std::string root;
};
