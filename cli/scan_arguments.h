#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The options of `zudiroroz scan PATH [options]`.
struct ScanArguments {
  std::string path;
  // Category names in the order given, each once: photo, officedoc, video, music, other.
  std::vector<std::string> types;
  int64_t minSize = 0;  // bytes; 0: no lower bound
  int64_t maxSize = 0;  // bytes; 0: no upper bound
  bool skipHidden = false;
  bool noVerify = false;  // --no-verify: the sampled fingerprint alone decides, no content check
  bool json = false;
  bool help = false;     // --help: print the usage, scan nothing
  bool version = false;  // --version: print the version, scan nothing
};

struct ParsedScanArguments {
  std::optional<ScanArguments> arguments;
  std::string error;  // one line for the user when `arguments` is empty
};

// Parses the arguments that follow "scan". Options may stand before or after the path, as
// "--types LIST" or "--types=LIST"; "--" ends the options.
ParsedScanArguments ParseScanArguments(const std::vector<std::string_view>& args);

// A whole number, then optionally (after blanks) one of the units B,
// KB, MB, GB, TB in any case, with the factor 1024. Empty for anything else or when the
// number of bytes does not fit in 63 bits.
std::optional<int64_t> ParseSize(std::string_view text);

extern const char kScanUsage[];
