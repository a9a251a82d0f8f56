#include "cli/scan_arguments.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/file_keys.h"

const char kScanUsage[] =
    "usage: zudiroroz scan PATH [options]\n"
    "\n"
    "Finds duplicate files under the folder PATH: files of one size and extension whose\n"
    "sampled content fingerprints agree, then compared byte by byte. Symbolic links are\n"
    "not followed.\n"
    "\n"
    "options:\n"
    "  --types LIST      only these categories, comma-separated:\n"
    "                    photo, officedoc, video, music, other\n"
    "  --min-size SIZE   leave out files smaller than SIZE\n"
    "  --max-size SIZE   leave out files larger than SIZE\n"
    "                    SIZE is a whole number with an optional unit B, KB, MB, GB, TB\n"
    "                    (factor 1024), e.g. 500KB\n"
    "  --skip-hidden     leave out hidden files (names starting with '.', and everything\n"
    "                    in folders whose names start with '.') unless --types selects them\n"
    "  --no-verify       skip the byte-by-byte comparison: faster, but a group can then\n"
    "                    hold files that differ where the sampled fingerprint does not look;\n"
    "                    check such files before deleting any (JSON: \"verified\": false)\n"
    "  --json            print the result as one JSON object\n"
    "  --help            print this help\n"
    "  --version         print the version\n"
    "\n"
    "System folders, the trash, links, empty and special files are never taken in; what was\n"
    "left out, and why, is listed on stderr after the result.\n"
    "Ctrl-C stops the scan and prints what was found so far, groups not yet compared byte by\n"
    "byte marked as not verified; a second Ctrl-C quits at once.\n";

namespace {

constexpr std::array<std::string_view, 5> kTypeNames = {"photo", "officedoc", "video", "music",
                                                        "other"};

// Splits "photo,music" into known names; empty and an error on an unknown or empty name.
std::optional<std::vector<std::string>> ParseTypes(std::string_view list, std::string& error) {
  std::vector<std::string> types;
  size_t begin = 0;
  for (;;) {
    size_t comma = list.find(',', begin);
    std::string name = LowerAscii(list.substr(
        begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
    if (std::find(kTypeNames.begin(), kTypeNames.end(), name) == kTypeNames.end()) {
      error = name.empty() ? "--types: empty type name in '" + std::string(list) + "'"
                           : "--types: unknown type '" + name +
                                 "' (known: photo, officedoc, video, music, other)";
      return std::nullopt;
    }
    if (std::find(types.begin(), types.end(), name) == types.end()) types.push_back(name);
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return types;
}

}  // namespace

std::optional<int64_t> ParseSize(std::string_view text) {
  size_t i = 0;
  int64_t number = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    int digit = text[i] - '0';
    if (number > (INT64_MAX - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
    ++i;
  }
  if (i == 0) return std::nullopt;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string unit = LowerAscii(text.substr(i));
  int shift;
  if (unit.empty() || unit == "b")
    shift = 0;
  else if (unit == "kb")
    shift = 10;
  else if (unit == "mb")
    shift = 20;
  else if (unit == "gb")
    shift = 30;
  else if (unit == "tb")
    shift = 40;
  else
    return std::nullopt;
  if (number > (INT64_MAX >> shift)) return std::nullopt;
  return number << shift;
}

ParsedScanArguments ParseScanArguments(const std::vector<std::string_view>& args) {
  ParsedScanArguments parsed;
  ScanArguments result;
  bool havePath = false;
  bool optionsEnded = false;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!optionsEnded && arg.starts_with("-") && arg.size() > 1) {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      std::string_view name = arg;
      std::optional<std::string_view> value;
      if (size_t equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
      }
      bool takesValue = name == "--types" || name == "--min-size" || name == "--max-size";
      if (takesValue && !value) {
        if (i + 1 >= args.size()) return fail(std::string(name) + " needs a value");
        value = args[++i];
      } else if (!takesValue && value) {
        return fail(std::string(name) + " takes no value");
      }
      if (name == "--types") {
        std::optional<std::vector<std::string>> types = ParseTypes(*value, parsed.error);
        if (!types) return parsed;
        result.types = std::move(*types);
      } else if (name == "--min-size" || name == "--max-size") {
        std::optional<int64_t> size = ParseSize(*value);
        if (!size) {
          return fail(std::string(name) + ": '" + std::string(*value) +
                      "' is not a size (a whole number with an optional unit B, KB, MB, GB, "
                      "TB)");
        }
        (name == "--min-size" ? result.minSize : result.maxSize) = *size;
      } else if (name == "--skip-hidden") {
        result.skipHidden = true;
      } else if (name == "--no-verify") {
        result.noVerify = true;
      } else if (name == "--json") {
        result.json = true;
      } else if (name == "--help" || name == "-h") {
        result.help = true;
      } else if (name == "--version") {
        result.version = true;
      } else {
        return fail("unknown option '" + std::string(arg) + "'");
      }
      continue;
    }
    if (havePath)
      return fail("only one folder can be scanned at a time ('" + result.path + "' and '" +
                  std::string(arg) + "' given)");
    result.path = std::string(arg);
    havePath = true;
  }
  bool scans = !result.help && !result.version;
  if (!havePath && scans) return fail("no folder given");
  if (result.path.empty() && scans) return fail("the folder path is empty");
  parsed.arguments = std::move(result);
  return parsed;
}
