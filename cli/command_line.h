#pragma once

// Runs the command-line front end with the program's arguments and returns the exit code.
// Without arguments (and with --help) it prints the usage.
int RunCommandLine(int argc, char** argv);
