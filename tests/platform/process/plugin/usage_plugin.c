/* A usage-report plug-in for the tests: it records what the program reported, and the test
   reads the record back through ZzTestRecords. Built twice: as "r2azare.so" with
   ZZ_EVENT_PLUGIN, and as "zarude.so" without. */

#include <stdio.h>
#include <string.h>

#include "platform/process/usage_report_plugin.h"

static char records[4096];

static void Record(const char* line) {
  strncat(records, line, sizeof records - strlen(records) - 1);
}

const char* ZzTestRecords(void) {
  return records;
}

#ifdef ZZ_EVENT_PLUGIN

static void ReportEvent(const ZzUsageEventReporter* reporter, uint32_t code) {
  char line[64];
  (void)reporter;
  snprintf(line, sizeof line, "event %x\n", (unsigned)code);
  Record(line);
}

static const ZzUsageEventReporter kReporter = {ZZ_USAGE_REPORT_VERSION, ReportEvent};

const ZzUsageEventReporter* DuvUrozoRer(void) {
  return &kReporter;
}

#else

void SpySetTextExA(uint32_t code, const char* text) {
  char line[256];
  snprintf(line, sizeof line, "text %x %s\n", (unsigned)code, text);
  Record(line);
}

#endif
