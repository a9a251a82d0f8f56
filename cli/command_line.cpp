#include "cli/command_line.h"

#include <cstdio>

int RunCommandLine(int /*argc*/, char** /*argv*/) {
  std::fputs("usage: zudiroroz scan PATH [options]\n", stdout);
  return 0;
}
