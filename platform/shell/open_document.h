#pragma once

#include <functional>
#include <string>
#include <string_view>

// Opening a document or a web page with the user's default application.

namespace platform {

// True when `target` starts with http:// or https:// (any case) and has more after it: the only
// web addresses the program opens or downloads. Any thread.
bool IsWebAddress(std::string_view target);

// Opens `target` the way the help entry and the link items of the program name their pages:
// an http:// or https:// address in the default browser; anything else is a file path relative
// to `baseFolder` (the program folder), opened with the default application for its type.
// Refused, and false: other schemes ("file:", "javascript:"), absolute paths, paths with a ".."
// part, files that do not exist. False too when no application could be started. Nothing is
// ever run as a command. UI thread.
bool OpenDocument(std::string_view target, const std::string& baseFolder);

// The URI OpenDocument would hand to the default application, or empty when it refuses the
// target. Any thread.
std::string DocumentUri(std::string_view target, const std::string& baseFolder);

// Why OpenFileWithDefaultApp did or did not open a file.
enum class OpenFileResult {
  Opened,
  Missing,        // no regular file at the path any more (gone, or a folder, link or device now)
  Executable,     // the file has an execute bit
  Program,        // its content type is a program or script (ELF, shell, Python, Windows, Java)
  DesktopEntry,   // a ".desktop" launcher, which names a command to run
  NoApplication,  // no application is registered for its content type
  Failed,         // the application could not be started
};

// Opens the file at `path` (a file a scan found) with the user's default application for its
// content type, guessed from its name and first bytes. Never runs it: files that could run as
// programs are refused (an execute bit, a program or script type, a desktop entry) and only
// ever handed to the default application as a file URI. UI thread; reads the file's first few
// kilobytes.
OpenFileResult OpenFileWithDefaultApp(const std::string& path);

// Tests replace the launch of an application (by OpenDocument and OpenFileWithDefaultApp):
// `launcher` receives the URI instead and answers whether it "started". An empty function
// restores the real launch.
void SetDocumentLauncherForTesting(std::function<bool(const std::string& uri)> launcher);

}  // namespace platform
