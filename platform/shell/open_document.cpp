#include "platform/shell/open_document.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>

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
  {
    std::lock_guard lock(launcherMutex);
    if (testLauncher) return testLauncher(uri);
  }
  // Why a launch failed is of no use to the caller, so GLib is asked for no error at all.
  return g_app_info_launch_default_for_uri(uri.c_str(), nullptr, nullptr) != FALSE;
}

void SetDocumentLauncherForTesting(std::function<bool(const std::string& uri)> launcher) {
  std::lock_guard lock(launcherMutex);
  testLauncher = std::move(launcher);
}

}  // namespace platform
