#pragma once

#include <cstdint>
#include <string_view>

// FIXME: hand the events to the optional usage-report plug-ins once they can be loaded; until
// then nothing is reported, as when the plug-ins are not installed.
inline void ReportUsageEvent(uint32_t) {}
inline void ReportUsageText(uint32_t, std::string_view) {}
