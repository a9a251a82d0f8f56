#pragma once

#include <string>

// The program's window from start to end, on the calling thread (the UI thread):
//   1. the language: chosen (the installer's on a first start), saved back and loaded, so that
//      whatever is shown speaks the user's language;
//   2. the program's own files checked: a broken install says so in a plain box and ends (1);
//   3. the window system on a visible display (none: a message on stderr, 1);
//   4. the main window, scanning `startFolder` at once when it is not empty, until it closes;
//   5. the usage report of the end.
// Returns the exit code: 0 once the window has closed.
int RunKestUIApp(const std::string& startFolder);
