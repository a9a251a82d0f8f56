#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder of the running program (the folder of /proc/self/exe) with a trailing '/'. Every
// file the program keeps beside itself is named as this folder followed by the file name.
// Empty when the link cannot be read. Safe to call from any thread.
std::string ProgramDirectory();

// The folder of the running program whatever the override says: for files that belong to the
// program binary itself (fonts.conf beside a test program), not to the program's data.
const std::string& RunningProgramDirectory();

// Makes ProgramDirectory() return `folder` (a '/' is added when missing) instead of the real
// folder; an empty `folder` removes the override. Test programs live in build/tests/ while the
// program's files are in build/bin/, so tests point here at the latter.
void SetProgramDirectoryOverride(std::string folder);

// True for a name that stays in the program folder when appended to ProgramDirectory(): not
// empty, no '/' or NUL, not "." or "..". Names read from settings files go through this.
bool IsPlainFileName(std::string_view name);

}  // namespace platform
