/*
 * Hands usage reports to optional plug-in libraries in one folder, with one mutex guarding all of
 * the reporter's state. ReportEvent loads its library once and asks the library's factory for a
 * reporter until it answers one of the expected version with a reportEvent, which is then kept.
 * ReportText retries both the load and the symbol lookup on every call until both succeed. The two
 * process-wide functions at the end go through one reporter, built on first use from the program's
 * directory.
 */
#include "platform/process/usage_report.h"

#include <dlfcn.h>

#include "platform/fs/program_directory.h"

namespace platform {
namespace {

// Only ever a full path: a name without '/' would make the loader search LD_LIBRARY_PATH and
// the system's folders.
void* Load(const std::string& folder, std::string_view name) {
  // A relative folder would also be resolved by the loader against the current folder, so only
  // absolute folders load; the constructor's added '/' makes the path a plain join, e.g.
  // "/opt/app/" + "r2azare.so".
  if (folder.empty() || folder.front() != '/') return nullptr;
  std::string path = folder + std::string(name);
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

UsageReporter::UsageReporter(std::string folder) : folder(std::move(folder)) {
  if (!this->folder.empty() && this->folder.back() != '/') this->folder.push_back('/');
}

void UsageReporter::ReportEvent(uint32_t code) {
  std::lock_guard<std::mutex> guard(lock);
  if (!eventLoadTried) {
    eventLoadTried = true;
    eventLibrary = Load(folder, kUsageEventPlugin);
  }
  if (!eventReporter && eventLibrary) {
    auto factory =
        reinterpret_cast<ZzUsageEventReporterFactory>(dlsym(eventLibrary, "DuvUrozoRer"));
    const ZzUsageEventReporter* reporter = factory ? factory() : nullptr;
    if (reporter && reporter->version == ZZ_USAGE_REPORT_VERSION && reporter->reportEvent) {
      eventReporter = reporter;
    }
  }
  if (eventReporter) eventReporter->reportEvent(eventReporter, code);
}

void UsageReporter::ReportText(uint32_t code, std::string_view text) {
  std::lock_guard<std::mutex> guard(lock);
  if (!textLibrary) textLibrary = Load(folder, kUsageTextPlugin);
  if (!textReporter && textLibrary) {
    textReporter = reinterpret_cast<ZzUsageTextReporter>(dlsym(textLibrary, "SpySetTextExA"));
  }
  // The temporary copy adds the terminating NUL the C entry point needs and lives until the call
  // returns.
  if (textReporter) textReporter(code, std::string(text).c_str());
}

namespace {

UsageReporter& ProgramReporter() {
  static UsageReporter reporter(ProgramDirectory());
  return reporter;
}

}  // namespace

void UsageReportEvent(uint32_t code) {
  ProgramReporter().ReportEvent(code);
}

void UsageReportText(uint32_t code, std::string_view text) {
  ProgramReporter().ReportText(code, text);
}

}  // namespace platform
