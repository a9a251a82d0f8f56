#include "cli/command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/scan_command.h"
#include "platform/fs/terminal.h"

namespace {

const char kUsage[] =
    "usage: zudiroroz [FOLDER]\n"
    "       zudiroroz scan PATH [options]\n"
    "       zudiroroz --version\n"
    "\n"
    "Finds duplicate files. Without a command it opens its window, and scans FOLDER at once\n"
    "when one is given; 'zudiroroz scan' scans from the terminal ('zudiroroz scan --help' lists\n"
    "its options).\n";

bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "help";
}

}  // namespace

std::optional<std::string> WindowStartArgument(int argc, char** argv) {
  if (argc <= 1) return std::string();
  std::string_view first = argv[1];
  if (argc > 2 || first.empty() || first[0] == '-' || first == "scan" || IsHelp(first)) {
    return std::nullopt;
  }
  return std::string(first);
}

void PrintUsage() {
  std::fputs(kUsage, stdout);
}

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty() || IsHelp(args[0])) {
    PrintUsage();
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
