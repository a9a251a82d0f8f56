#include "cli/left_out_report.h"

#include <array>

#include "cli/json.h"
#include "cli/text_output.h"

namespace {

// Samples shown on a line; the JSON has all the figures keep.
constexpr size_t kSamplesShown = 3;

struct ReasonText {
  LeftOutReason reason;
  const char* jsonKey;
  const char* one;   // follows "1 "
  const char* many;  // follows the count
  bool samplesInParentheses;
};

constexpr std::array<ReasonText, kLeftOutReasonCount> kReasons = {{
    {LeftOutReason::SystemFolderFiles, "system_folder_files",
     "file in a system folder was left out", "files in system folders were left out", true},
    {LeftOutReason::UnreadableFolders, "unreadable_folders", "folder could not be read",
     "folders could not be read", false},
    {LeftOutReason::UnreadableFiles, "unreadable_files", "file could not be read",
     "files could not be read", false},
    {LeftOutReason::EmptyFiles, "empty_files", "empty file was left out",
     "empty files were left out", false},
    {LeftOutReason::RepeatedFiles, "repeated_files",
     "file was left out as another path (hard link or bind mount) of a file already taken",
     "files were left out as other paths (hard links or bind mounts) of files already taken",
     false},
    {LeftOutReason::RepeatedFolders, "repeated_folders",
     "folder reached a second time (bind mount or loop) was not walked again",
     "folders reached a second time (bind mounts or loops) were not walked again", false},
    {LeftOutReason::SymbolicLinks, "symbolic_links", "symbolic link was not followed",
     "symbolic links were not followed", false},
    {LeftOutReason::SpecialFiles, "special_files",
     "special file (socket, FIFO or device) was left out",
     "special files (sockets, FIFOs, devices) were left out", false},
    {LeftOutReason::TrashFolders, "trash_folders", "trash folder was not scanned",
     "trash folders were not scanned", false},
    {LeftOutReason::KernelFolders, "kernel_folders",
     "folder of a kernel file system was not entered",
     "folders of kernel file systems were not entered", false},
    {LeftOutReason::FilteredFiles, "filtered_files",
     "file did not match the chosen types, sizes or hidden-file setting",
     "files did not match the chosen types, sizes or hidden-file setting", false},
}};

}  // namespace

void PrintLeftOut(std::FILE* out, const LeftOutFigures& leftOut) {
  for (const ReasonText& text : kReasons) {
    int64_t count = leftOut.Count(text.reason);
    if (count == 0) continue;
    std::string line = GroupedNumber(count) + " " + (count == 1 ? text.one : text.many);
    const std::vector<std::string>& samples = leftOut.Samples(text.reason);
    if (!samples.empty()) {
      line += text.samplesInParentheses ? " (" : ": ";
      size_t shown = std::min(samples.size(), kSamplesShown);
      for (size_t i = 0; i < shown; ++i) {
        if (i > 0) line += ", ";
        line += PrintablePath(samples[i]);
      }
      // System files are counted one by one but sampled by their system folder.
      bool more =
          text.samplesInParentheses ? samples.size() > shown : count > static_cast<int64_t>(shown);
      if (more) line += ", …";
      if (text.samplesInParentheses) line += ")";
    }
    line += "\n";
    std::fputs(line.c_str(), out);
  }
}

std::string LeftOutJson(const LeftOutFigures& leftOut) {
  std::string json = "{";
  for (const ReasonText& text : kReasons) {
    if (json.size() > 1) json += ", ";
    json += "\"" + std::string(text.jsonKey) +
            "\": {\"count\": " + std::to_string(leftOut.Count(text.reason)) + ", \"samples\": [";
    const std::vector<std::string>& samples = leftOut.Samples(text.reason);
    for (size_t i = 0; i < samples.size(); ++i) {
      if (i > 0) json += ", ";
      json += JsonString(samples[i]);
    }
    json += "]}";
  }
  json += "}";
  return json;
}
