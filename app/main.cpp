#include <cstdio>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/scan_command.h"
#include "platform/fs/file_status.h"
#include "platform/process/crash_handler.h"

#ifdef ZZ_WITH_WINDOW
#include "app/kest_ui_app.h"
#endif

namespace {

// The window's start folder as an absolute path, or nothing (with a message) when the argument
// names no folder.
std::optional<std::string> StartFolder(const std::string& argument) {
  if (argument.empty()) return argument;
  auto status = platform::GetFileStatus(argument, platform::Links::Follow);
  std::string resolved = platform::ResolvePath(argument);
  if (!status || status->type != platform::FileType::Folder || resolved.empty()) {
    std::fprintf(stderr,
                 "zudiroroz: '%s' is neither a command nor a folder (try: zudiroroz --help)\n",
                 argument.c_str());
    return std::nullopt;
  }
  return resolved;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any other thread exists: a crash anywhere from here on leaves a dump.
  platform::InstallCrashHandler({});

  std::optional<std::string> argument = WindowStartArgument(argc, argv);
  if (!argument) {
    platform::RunTestCrashTrigger();
    return RunCommandLine(argc, argv);
  }
  std::optional<std::string> folder = StartFolder(*argument);
  if (!folder) return kExitBadInput;
#ifdef ZZ_WITH_WINDOW
  return RunKestUIApp(*folder);
#else
  // A build without the window system has only the command line.
  (void)folder;
  PrintUsage();
  return kExitOk;
#endif
}
