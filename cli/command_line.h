#pragma once

#include <optional>
#include <string>

// The program's arguments: a command of the command-line front end, or the window.
//
//   zudiroroz                 the window
//   zudiroroz FOLDER          the window, scanning FOLDER at once
//   zudiroroz scan PATH ...   the command-line scan
//   zudiroroz --version, --help

// The folder the window is asked to scan when the arguments ask for the window: an empty text
// for no arguments, the one argument when it is neither a command nor an option. Nothing when
// they ask for the command line (RunCommandLine then handles them, unknown words included).
std::optional<std::string> WindowStartArgument(int argc, char** argv);

// Runs the command-line front end with the program's arguments and returns the exit code.
// --help (and no arguments) print the usage.
int RunCommandLine(int argc, char** argv);

// The usage text, on stdout.
void PrintUsage();
