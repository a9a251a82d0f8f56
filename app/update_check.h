#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell/download.h"

// The update check without its window: download the version file, read it, compare.
//
// The version file is a profile text with section "VERSION": "Product Version" (four whole
// numbers, "%d.%d.%d.%d") and "URL" (the page that offers the download).

struct ProductVersion {
  std::array<uint32_t, 4> parts{};
  friend auto operator<=>(const ProductVersion&, const ProductVersion&) = default;
};

// "1.2.3.4": one to four parts of one to nine ASCII digits each, joined by single dots, nothing
// else (no sign, no blank, no suffix); missing parts are 0. Empty for anything else, so a
// version that is not digits can never count as newer.
std::optional<ProductVersion> ParseProductVersion(std::string_view text);
// The program's own version (the build's product version).
ProductVersion CurrentProductVersion();

enum class UpdateOutcome { Newer, UpToDate, Failed };

struct UpdateCheckResult {
  UpdateOutcome outcome = UpdateOutcome::Failed;
  std::string downloadAddress;  // the file's "URL" when Newer, else empty
};

// Reads a downloaded version file. Failed unless "Product Version" has all four parts and "URL"
// is an http or https address; Newer when its first two numbers are above those of `current`
// (3.3.0.0 is newer than 3.2, 3.2.9.9 is not), else UpToDate.
UpdateCheckResult EvaluateVersionFile(std::string_view bytes, const ProductVersion& current);

// The address of the version file: `base` (the translated "UpgradeIni") with a query part
// "k=<tick>" that makes every request fresh for caches on the way. Empty when `base` is.
std::string VersionFileAddress(std::string_view base, uint64_t tick);

// Downloads `address` and evaluates it against the program's version. Anything that goes wrong
// (no network, a refused or failed download, a cancel) is Failed. Blocks: a worker thread's
// call. Any thread.
UpdateCheckResult RunUpdateCheck(std::string_view address, const platform::DownloadLimits& limits,
                                 const std::atomic<bool>* cancel);
