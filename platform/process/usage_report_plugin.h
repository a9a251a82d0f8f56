/* The interface of the optional usage-report plug-ins. A plug-in is a shared library that lies
   in the program's folder under one of two fixed names; the program is complete without them
   and never loads them from anywhere else (not by bare name, not from the current folder or
   LD_LIBRARY_PATH).

   "r2azare.so" reports events. It exports

       const ZzUsageEventReporter* DuvUrozoRer(void);

   which answers a reporter that stays valid while the library is loaded (the program never
   unloads it), or null when it has none (the program asks again at the next event). The
   program calls reportEvent(reporter, code) for every event, on the thread that reports it;
   `version` must be ZZ_USAGE_REPORT_VERSION, or the reporter is not used.

   "zarude.so" reports texts. It exports

       void SpySetTextExA(uint32_t code, const char* text);

   `text` is NUL-terminated UTF-8, valid during the call only.

   Both are plain C, so that a plug-in may be written in any language that exports C symbols. */

#ifndef ZUDIROROZ_USAGE_REPORT_PLUGIN_H
#define ZUDIROROZ_USAGE_REPORT_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZZ_USAGE_REPORT_VERSION 1u

typedef struct ZzUsageEventReporter {
  uint32_t version;
  void (*reportEvent)(const struct ZzUsageEventReporter* reporter, uint32_t code);
} ZzUsageEventReporter;

typedef const ZzUsageEventReporter* (*ZzUsageEventReporterFactory)(void);
typedef void (*ZzUsageTextReporter)(uint32_t code, const char* text);

#ifdef __cplusplus
}
#endif

#endif
