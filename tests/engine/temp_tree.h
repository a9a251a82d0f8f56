#pragma once

// A folder tree on disk for one test, removed with everything in it when the test ends.
// Header-only; the cli and platform tests use it too.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

class TempTree {
 public:
  TempTree() {
    std::string base = std::filesystem::temp_directory_path().string() + "/zz-test-XXXXXX";
    if (mkdtemp(base.data())) root = base;
  }
  ~TempTree() {
    std::error_code ignored;
    // Tests may have taken permissions away; give them back so everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0755);
    }
    chmod(root.c_str(), 0755);
    std::filesystem::remove_all(root, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's root, without a trailing '/'.
  const std::string& Root() const { return root; }
  std::string Path(std::string_view relative) const { return root + "/" + std::string(relative); }

  // Writes a file (creating its folders) and returns its full path.
  std::string Write(std::string_view relative, std::string_view content) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
  }
  std::string Folder(std::string_view relative) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  std::string root;
};

// The whole content of the file at `path`, byte for byte; empty if it cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
