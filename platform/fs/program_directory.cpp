#include "platform/fs/program_directory.h"

#include <unistd.h>

#include <mutex>

namespace platform {
namespace {

std::mutex overrideLock;
std::string overrideFolder;  // empty: no override

std::string ReadProgramDirectory() {
  std::string target(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
  if (length <= 0 || static_cast<size_t>(length) >= target.size()) return {};
  target.resize(static_cast<size_t>(length));
  size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {};
  target.resize(slash + 1);
  return target;
}

}  // namespace

std::string ProgramDirectory() {
  {
    std::lock_guard<std::mutex> guard(overrideLock);
    if (!overrideFolder.empty()) return overrideFolder;
  }
  return RunningProgramDirectory();
}

const std::string& RunningProgramDirectory() {
  // The program does not move while it runs.
  static const std::string folder = ReadProgramDirectory();
  return folder;
}

void SetProgramDirectoryOverride(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  std::lock_guard<std::mutex> guard(overrideLock);
  overrideFolder = std::move(folder);
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace platform
