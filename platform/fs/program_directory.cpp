/*
 * Finds the running program's folder from /proc/self/exe and the folder of its shipped files, with
 * a mutex-guarded override for tests. The real answers are computed once in function-local
 * statics. The override is copied under the lock on each call, so it may change at any time.
 */
#include "platform/fs/program_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace platform {
namespace {

std::mutex overrideLock;
std::string overrideFolder;  // empty: no override

std::string ReadProgramDirectory() {
  std::string target(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
  // A link that fills the whole 4096-byte buffer may have been cut short, so it is refused like a
  // failed read.
  if (length <= 0 || static_cast<size_t>(length) >= target.size()) return {};
  target.resize(static_cast<size_t>(length));
  size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {};
  // The trailing '/' is kept: '/opt/app/bin/prog' becomes '/opt/app/bin/'.
  target.resize(slash + 1);
  return target;
}

// PREFIX/bin/ -> PREFIX/share/zudiroroz/ when that folder exists, else the program's folder.
std::string ShippedFilesDirectoryOf(const std::string& programFolder) {
  constexpr std::string_view kBin = "/bin/";
  // The strict '>' needs something before '/bin/', so a folder that is exactly '/bin/' is returned
  // unchanged.
  if (programFolder.size() > kBin.size() &&
      std::string_view(programFolder).substr(programFolder.size() - kBin.size()) == kBin) {
    // The prefix keeps its own '/': '/usr/bin/' gives '/usr/' before 'share/' is appended.
    std::string shared =
        programFolder.substr(0, programFolder.size() - kBin.size() + 1) + "share/zudiroroz/";
    struct stat status {};
    if (stat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return shared;
  }
  return programFolder;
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

std::string ShippedFilesDirectory() {
  std::string folder;
  {
    std::lock_guard<std::mutex> guard(overrideLock);
    folder = overrideFolder;
  }
  // Asked for on every settings read and skin image: the real answer is looked up once.
  if (folder.empty()) return RunningShippedFilesDirectory();
  return ShippedFilesDirectoryOf(folder);
}

const std::string& RunningShippedFilesDirectory() {
  static const std::string folder = ShippedFilesDirectoryOf(RunningProgramDirectory());
  return folder;
}

void SetProgramDirectoryOverride(std::string folder) {
  // The '/' is added outside the lock; an empty folder stays empty and clears the override.
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  std::lock_guard<std::mutex> guard(overrideLock);
  overrideFolder = std::move(folder);
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace platform
