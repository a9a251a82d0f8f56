#pragma once

#include <cstdio>
#include <string>

#include "engine/left_out.h"

// What the scan left out, one line per reason that occurred ("1,204 files in system folders
// were left out (/usr/, /etc/, …)"), with the first few sample paths. Nothing when nothing was
// left out.
void PrintLeftOut(std::FILE* out, const LeftOutFigures& leftOut);

// The JSON object of every reason, in a fixed order, each with its count and sample paths:
// {"system_folder_files": {"count": 1204, "samples": ["/usr/"]}, ...}.
std::string LeftOutJson(const LeftOutFigures& leftOut);
