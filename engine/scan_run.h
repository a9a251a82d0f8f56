#pragma once

#include <string>

#include "engine/category_lists.h"
#include "engine/content_check.h"
#include "engine/grouping.h"
#include "engine/scan_index.h"

// The scan thread's work: empties `index`, scans `rootPath` through
// FileFinderModelProxy::Instance(), groups the index into `results` with `lists` and, with
// ContentCheck::Full, compares the grouped files in full (ConfirmZudirorozs). The caller has
// reset the scan state (ResetScanState), pointed the proxy at its filter and loaded the lists;
// ScanSession does all that and runs this on its scan thread. Runs on the calling thread, which
// must not be the user-interface thread.
void RunScanThreadSteps(const std::string& rootPath, ScanIndex& index, const CategoryLists& lists,
                        CategoryResults& results, ContentCheck check = ContentCheck::Full);
