#include "platform/shell/open_document.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/fs/input_file.h"
#include "platform/glib_handles.h"

namespace platform {

namespace {

std::mutex launcherMutex;
std::function<bool(const std::string&)> testLauncher;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (g_ascii_tolower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// "name:" before any '/' is a scheme, which only web addresses may have.
bool HasScheme(std::string_view target) {
  size_t colon = target.find(':');
  return colon != std::string_view::npos &&
         target.substr(0, colon).find('/') == std::string_view::npos;
}

bool HasParentPart(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool HasControlCharacters(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The launch tests put in place of the real one, if any.
std::optional<bool> LaunchForTesting(const std::string& uri) {
  std::lock_guard lock(launcherMutex);
  if (!testLauncher) return std::nullopt;
  return testLauncher(uri);
}

// Enough of the start of a file for the content sniffing of the MIME database.
constexpr size_t kSniffLength = 4096;

// Types whose default application may run the file instead of showing it. Everything the MIME
// database files under application/x-executable (native programs, AppImages, shell, Python,
// Perl, Ruby, Lua, awk and JavaScript sources) is caught as a whole; these are not under it.
constexpr std::array kProgramTypes = {
    "application/x-sharedlib",          // position-independent programs sniff as libraries
    "application/x-ms-dos-executable",  // Windows programs: a compatibility layer runs them
    "application/x-msi",
    "application/x-java-archive",  // "java -jar" is the usual default
    "application/x-java-jnlp-file",
};

bool IsProgramType(const char* type) {
  // JSON is data, though the database files it under JavaScript.
  if (g_content_type_is_a(type, "application/json")) return false;
  if (g_content_type_is_a(type, "application/x-executable")) return true;
  for (const char* program : kProgramTypes) {
    if (g_content_type_is_a(type, program)) return true;
  }
  return false;
}

bool HasDesktopEntryName(std::string_view path) {
  constexpr std::string_view kSuffix = ".desktop";
  if (path.size() < kSuffix.size()) return false;
  std::string_view end = path.substr(path.size() - kSuffix.size());
  return g_ascii_strncasecmp(end.data(), kSuffix.data(), kSuffix.size()) == 0;
}

// What a regular file is, told twice: from its name and first bytes (the type whose
// application opens it) and from its bytes alone (what it really holds, whatever its name).
struct ContentTypes {
  std::string guessed;
  std::string sniffed;
};

ContentTypes GuessContentTypes(const std::string& path) {
  std::array<char, kSniffLength> start{};
  int64_t length = 0;
  InputFile file;
  if (file.Open(path)) length = std::max<int64_t>(0, file.ReadAt(0, start.data(), start.size()));
  auto guess = [&](const char* name) {
    UniqueGChars type(g_content_type_guess(name, reinterpret_cast<const guchar*>(start.data()),
                                           static_cast<gsize>(length), nullptr));
    return type ? std::string(type.get()) : std::string();
  };
  return {guess(path.c_str()), guess(nullptr)};
}

}  // namespace

bool IsWebAddress(std::string_view target) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(target, scheme) && target.size() > scheme.size()) return true;
  }
  return false;
}

std::string DocumentUri(std::string_view target, const std::string& baseFolder) {
  if (target.empty() || HasControlCharacters(target)) return {};
  if (IsWebAddress(target)) {
    std::string address(target);
    // Only what a browser accepts as one address: no blanks, a valid URI.
    if (address.find(' ') != std::string::npos ||
        !g_uri_is_valid(address.c_str(), G_URI_FLAGS_NONE, nullptr)) {
      return {};
    }
    return address;
  }
  if (HasScheme(target) || target.front() == '/' || HasParentPart(target) || baseFolder.empty()) {
    return {};
  }
  std::string path = baseFolder;
  if (path.back() != '/') path += '/';
  path += target;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  UniqueGChars uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  return uri ? std::string(uri.get()) : std::string();
}

bool OpenDocument(std::string_view target, const std::string& baseFolder) {
  std::string uri = DocumentUri(target, baseFolder);
  if (uri.empty()) return false;
  if (std::optional<bool> started = LaunchForTesting(uri)) return *started;
  // Why a launch failed is of no use to the caller, so GLib is asked for no error at all.
  return g_app_info_launch_default_for_uri(uri.c_str(), nullptr, nullptr) != FALSE;
}

OpenFileResult OpenFileWithDefaultApp(const std::string& path) {
  struct stat status {};
  if (path.empty() || lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return OpenFileResult::Missing;
  }
  if (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return OpenFileResult::Executable;
  if (HasDesktopEntryName(path)) return OpenFileResult::DesktopEntry;
  ContentTypes types = GuessContentTypes(path);
  const std::string& type = types.guessed;
  if (type.empty()) return OpenFileResult::NoApplication;
  // A script named like a document ("notes.txt", "INSTALL") is still refused.
  for (const std::string& seen : {types.guessed, types.sniffed}) {
    if (seen.empty()) continue;
    if (g_content_type_is_a(seen.c_str(), "application/x-desktop")) {
      return OpenFileResult::DesktopEntry;
    }
    if (IsProgramType(seen.c_str())) return OpenFileResult::Program;
  }

  UniqueGChars uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  if (!uri) return OpenFileResult::Missing;  // only a relative path has no URI
  if (std::optional<bool> started = LaunchForTesting(uri.get())) {
    return *started ? OpenFileResult::Opened : OpenFileResult::Failed;
  }
  // The application chosen for the type guessed here, so that what was checked is what opens.
  UniqueGObject<GAppInfo> application(g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!application) return OpenFileResult::NoApplication;
  GList uris{uri.get(), nullptr, nullptr};
  bool started = g_app_info_launch_uris(application.get(), &uris, nullptr, nullptr) != FALSE;
  return started ? OpenFileResult::Opened : OpenFileResult::Failed;
}

void SetDocumentLauncherForTesting(std::function<bool(const std::string& uri)> launcher) {
  std::lock_guard lock(launcherMutex);
  testLauncher = std::move(launcher);
}

}  // namespace platform
