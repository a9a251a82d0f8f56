/*
 * Turns dotted version text into four numbers and judges a downloaded version file against the
 * build's own version. RunUpdateCheck chains the download, CurrentProductVersion and
 * EvaluateVersionFile; any failed step leaves the default Failed result.
 */
#include "app/update_check.h"

#include <algorithm>
#include <utility>

#include "platform/profile/profile.h"
#include "platform/shell/open_document.h"
#include "product_version.h"

namespace {

constexpr std::string_view kSection = "VERSION";
constexpr size_t kMaxDigits = 9;  // fits uint32_t whatever the digits
constexpr size_t kShortestAddress = 4;

}  // namespace

std::optional<ProductVersion> ParseProductVersion(std::string_view text) {
  ProductVersion version;
  size_t part = 0;
  size_t digits = 0;
  for (char c : text) {
    if (c == '.') {
      // Rejects an empty part ("1..2", ".1") and a fifth part: in "1.2.3.4.5" the fourth dot makes
      // part 4, the array's size.
      if (digits == 0 || ++part == version.parts.size()) return std::nullopt;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < kMaxDigits) {
      version.parts[part] = version.parts[part] * 10 + static_cast<uint32_t>(c - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  // Catches empty text and a trailing dot such as "1.2.".
  if (digits == 0) return std::nullopt;
  return version;
}

ProductVersion CurrentProductVersion() {
  // An unparsable build version counts as 0.0.0.0.
  return ParseProductVersion(kProductVersion).value_or(ProductVersion{});
}

UpdateCheckResult EvaluateVersionFile(std::string_view bytes, const ProductVersion& current) {
  UpdateCheckResult result;
  std::string version = platform::ReadProfileStringFromBytes(bytes, kSection, "Product Version");
  std::string address = platform::ReadProfileStringFromBytes(bytes, kSection, "URL");
  // All four parts: a shorter text is a file cut short, not version "3.3.0.0".
  if (std::count(version.begin(), version.end(), '.') != 3) return result;
  std::optional<ProductVersion> offered = ParseProductVersion(version);
  if (!offered || address.size() < kShortestAddress || !platform::IsWebAddress(address)) {
    return result;
  }
  // Only the first two numbers count: a build number alone never makes a version newer.
  auto major = [](const ProductVersion& v) { return std::pair(v.parts[0], v.parts[1]); };
  // Pairs compare in order: 3.3 beats 3.2, and 4.0 beats 3.9.
  if (major(*offered) > major(current)) {
    result.outcome = UpdateOutcome::Newer;
    result.downloadAddress = std::move(address);
  } else {
    result.outcome = UpdateOutcome::UpToDate;
  }
  return result;
}

std::string VersionFileAddress(std::string_view base, uint64_t tick) {
  if (base.empty()) return {};
  std::string address(base);
  // "v.ini" becomes "v.ini?k=42"; "v.ini?a=1" becomes "v.ini?a=1&k=42".
  address += address.find('?') == std::string::npos ? '?' : '&';
  address += "k=" + std::to_string(tick);
  return address;
}

UpdateCheckResult RunUpdateCheck(std::string_view address, const platform::DownloadLimits& limits,
                                 const std::atomic<bool>* cancel) {
  platform::DownloadResult download = platform::DownloadToMemory(address, limits, cancel);
  // Any status but Done, a cancel included, returns the default Failed result.
  if (download.status != platform::DownloadStatus::Done) return {};
  return EvaluateVersionFile(download.body, CurrentProductVersion());
}
