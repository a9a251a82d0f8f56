#include "cli/command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/scan_command.h"
#include "platform/fs/terminal.h"

namespace {

const char kUsage[] =
    "usage: zudiroroz scan PATH [options]\n"
    "       zudiroroz --version\n"
    "\n"
    "Finds duplicate files under a folder. 'zudiroroz scan --help' lists the options.\n";

}  // namespace

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (args[0] == "--version") {
    PrintVersion(stdout);
    return kExitOk;
  }
  if (args[0] == "scan") {
    CommandStreams streams;
    streams.progress = platform::StandardErrorIsTerminal();
    return RunScanCommand(std::vector<std::string_view>(args.begin() + 1, args.end()), streams);
  }
  std::fprintf(stderr, "zudiroroz: unknown command '%.*s' (try: zudiroroz scan PATH)\n",
               static_cast<int>(args[0].size()), args[0].data());
  return kExitBadInput;
}
