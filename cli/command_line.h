#pragma once

// Runs the command-line front end with the program's arguments and returns the exit code.
int RunCommandLine(int argc, char** argv);
