#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

struct CommandStreams {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  // Draw a progress line on `err` every 100 ms while the scan runs (a person is watching).
  bool progress = false;
};

// Exit codes of the command line.
constexpr int kExitOk = 0;
constexpr int kExitBroken = 1;         // the program's own files are missing or unusable
constexpr int kExitBadInput = 2;       // bad arguments or a path that is no folder; nothing scanned
constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C; what was found so far was printed

// Prints "zudiroroz VERSION" and a line break.
void PrintVersion(std::FILE* out);

// Runs `zudiroroz scan` with the arguments that follow "scan". Reads the category lists from
// the language file that "Config.dat" names (the user's copy first, then the shipped one),
// scans, groups and prints the duplicate groups (text or JSON) on `streams.out`, then what the
// scan left out on `streams.err` (one line per reason; not an error: the exit code stays
// kExitOk). Errors are one line on `streams.err`. While it scans, Ctrl-C (SIGINT) requests a stop;
// a second Ctrl-C ends the process at once.
int RunScanCommand(const std::vector<std::string_view>& args, const CommandStreams& streams);
