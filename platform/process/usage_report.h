#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/process/usage_report_plugin.h"

// Usage reports through the optional plug-ins of usage_report_plugin.h. Without them nothing
// happens and nothing is shown.

namespace platform {

inline constexpr std::string_view kUsageEventPlugin = "r2azare.so";
inline constexpr std::string_view kUsageTextPlugin = "zarude.so";

// The plug-ins of one folder, loaded on first use by their full path only. Any thread.
class UsageReporter {
 public:
  // `folder`: where the plug-ins lie (a '/' is added when missing). An empty or relative folder
  // loads nothing.
  explicit UsageReporter(std::string folder);
  UsageReporter(const UsageReporter&) = delete;
  UsageReporter& operator=(const UsageReporter&) = delete;

  // Hands the event `code` to "r2azare.so". The library is loaded at the first event only
  // (a failed load is not tried again); its reporter is asked for until it gives one, which is
  // then kept.
  void ReportEvent(uint32_t code);
  // Hands `code` and `text` to "zarude.so". Until both the library and its entry point have
  // been found, every report tries again.
  void ReportText(uint32_t code, std::string_view text);

 private:
  std::string folder;
  std::mutex lock;
  bool eventLoadTried = false;
  void* eventLibrary = nullptr;                         // never closed
  const ZzUsageEventReporter* eventReporter = nullptr;  // null: none yet
  void* textLibrary = nullptr;                          // never closed
  ZzUsageTextReporter textReporter = nullptr;           // null: not found yet
};

// The process's reports, through the plug-ins in the program's folder (ProgramDirectory()).
void UsageReportEvent(uint32_t code);
void UsageReportText(uint32_t code, std::string_view text);

}  // namespace platform
