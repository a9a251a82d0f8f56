#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder of the running program (the folder of /proc/self/exe) with a trailing '/'; the
// optional plug-ins are loaded from here. The program's data files are in
// ShippedFilesDirectory(). Empty when the link cannot be read. Safe to call from any thread.
std::string ProgramDirectory();

// The folder of the running program whatever the override says: for files that belong to the
// program binary itself, not to the program's data.
const std::string& RunningProgramDirectory();

// Makes ProgramDirectory() return `folder` (a '/' is added when missing) instead of the real
// folder, and so ShippedFilesDirectory() too; an empty `folder` removes the override. Test
// programs live in build/tests/ while the program's files are in build/bin/, so tests point
// here at the latter.
void SetProgramDirectoryOverride(std::string folder);

// The folder of the files shipped with the program, read-only, with a trailing '/': the skin,
// the language files, the images, the help pages and the default settings. An installed program
// (PREFIX/bin/zudiroroz) finds them in PREFIX/share/zudiroroz/; a program that has no such
// folder beside its own (build/bin) keeps them in its own folder. Follows the override above.
// Never written: what the program writes goes to the user's folders (user_folders.h).
std::string ShippedFilesDirectory();

// The same for the running program whatever the override says: for files that belong to the
// program binary itself (fonts.conf), not to the data a test points the override at.
const std::string& RunningShippedFilesDirectory();

// True for a name that stays in a folder when appended to the folder's name (the shipped or the
// user's folder): not empty, no '/' or NUL, not "." or "..". Names read from settings files go
// through this.
bool IsPlainFileName(std::string_view name);

}  // namespace platform
