#include "cli/scan_command.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "cli/json.h"
#include "cli/scan_arguments.h"
#include "engine/category_lists.h"
#include "engine/grouping.h"
#include "engine/scan_options.h"
#include "engine/scan_session.h"
#include "engine/scan_state.h"
#include "engine/size_text.h"
#include "platform/fs/file_status.h"
#include "platform/fs/folder_reader.h"
#include "platform/fs/program_directory.h"
#include "platform/profile/profile.h"

namespace {

constexpr auto kProgressPeriod = std::chrono::milliseconds(100);

std::atomic<int32_t> interruptCount{0};

extern "C" void OnInterrupt(int) {
  // Only lock-free atomics and _Exit here: this runs inside a signal handler.
  if (interruptCount.fetch_add(1) == 0) {
    ScanStopRequested.store(1);
  } else {
    std::_Exit(kExitInterrupted);
  }
}

void PrintError(const CommandStreams& streams, const std::string& message) {
  std::fprintf(streams.err, "zudiroroz: %s\n", message.c_str());
}

// The language file "Config.dat" names, beside the program. Only a plain file name is taken
// from the configuration: a name with a '/' could point anywhere.
std::string LanguageFilePath() {
  std::string folder = platform::ProgramDirectory();
  std::string name =
      platform::ReadProfileString(folder + "Config.dat", "register", "LanguageName", "English.dat");
  if (!platform::IsPlainFileName(name)) name = "English.dat";
  return folder + name;
}

const std::string* ListOfType(const CategoryLists& lists, const std::string& type) {
  if (type == "photo") return &lists.photo;
  if (type == "officedoc") return &lists.officeDoc;
  if (type == "video") return &lists.video;
  if (type == "music") return &lists.music;
  return &lists.other;
}

TypeListSlot SlotOfType(const std::string& type) {
  if (type == "photo") return kPhotoSlot;
  if (type == "officedoc") return kOfficeDocSlot;
  if (type == "video") return kVideoSlot;
  if (type == "music") return kMusicSlot;
  return kOtherSlot;
}

struct Group {
  GroupKey key;
  int64_t size = 0;
  std::vector<const FileRecord*> files;  // member order
};

// A category's groups, largest file size first, ties by group key.
std::vector<Group> SortedGroups(const CategoryResult& category) {
  std::vector<Group> groups;
  for (const auto& [key, size] : category.groupSizes) {
    Group group{key, size, {}};
    auto [begin, end] = category.members.equal_range(key);
    for (auto member = begin; member != end; ++member) group.files.push_back(member->second);
    if (group.files.size() >= 2) groups.push_back(std::move(group));
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.size > b.size; });
  return groups;
}

struct Summary {
  std::string location;
  int64_t scannedBytes = 0;
  int64_t candidateFiles = 0;
  size_t comparedFiles = 0;
  bool stopped = false;
};

void PrintJson(std::FILE* out, const Summary& summary, const CategoryResults& results) {
  std::string text = "{\"location\": " + JsonString(summary.location) +
                     ", \"scanned_bytes\": " + std::to_string(summary.scannedBytes) +
                     ", \"candidate_files\": " + std::to_string(summary.candidateFiles) +
                     ", \"stopped\": " + (summary.stopped ? "true" : "false") +
                     ", \"categories\": [";
  for (int id = 1; id <= kCategoryCount; ++id) {
    auto category = static_cast<Category>(id);
    const CategoryResult& result = results[category];
    if (id > 1) text += ", ";
    text += "{\"id\": " + std::to_string(id) + ", \"name\": \"" +
            std::string(CategoryName(category)) +
            "\", \"files\": " + std::to_string(result.totals.fileCount) +
            ", \"bytes\": " + std::to_string(result.totals.byteTotal) + ", \"groups\": [";
    bool firstGroup = true;
    for (const Group& group : SortedGroups(result)) {
      char fingerprint[24];
      std::snprintf(fingerprint, sizeof fingerprint, "0x%016llx",
                    static_cast<unsigned long long>(group.key.fingerprint));
      text += firstGroup ? "" : ", ";
      firstGroup = false;
      text += "{\"size\": " + std::to_string(group.size) + ", \"fingerprint\": \"" + fingerprint +
              "\", \"files\": [";
      for (size_t i = 0; i < group.files.size(); ++i) {
        if (i > 0) text += ", ";
        text += JsonString(group.files[i]->FullPath());
      }
      text += "]}";
      // Keep memory flat on large results: hand finished groups to the stream.
      if (text.size() > 1 << 16) {
        std::fwrite(text.data(), 1, text.size(), out);
        text.clear();
      }
    }
    text += "]}";
  }
  text += "]}\n";
  std::fwrite(text.data(), 1, text.size(), out);
}

void PrintText(std::FILE* out, const Summary& summary, const CategoryResults& results) {
  int64_t groupCount = 0;
  int64_t fileCount = 0;
  int64_t freeable = 0;
  for (int id = 1; id <= kCategoryCount; ++id) {
    auto category = static_cast<Category>(id);
    const CategoryResult& result = results[category];
    std::vector<Group> groups = SortedGroups(result);
    if (groups.empty()) continue;
    std::fprintf(out, "%s: %zu group%s, %d files, %s\n\n",
                 std::string(CategoryName(category)).c_str(), groups.size(),
                 groups.size() == 1 ? "" : "s", result.totals.fileCount,
                 SizeText(result.totals.byteTotal).c_str());
    for (const Group& group : groups) {
      std::fprintf(out, "  %s each, %zu files\n", SizeText(group.size).c_str(), group.files.size());
      for (const FileRecord* file : group.files) {
        std::string path = file->FullPath();
        std::fprintf(out, "    %s\n", path.c_str());
      }
      std::fputc('\n', out);
      ++groupCount;
      fileCount += static_cast<int64_t>(group.files.size());
      freeable += group.size * static_cast<int64_t>(group.files.size() - 1);
    }
  }
  std::fprintf(out, "Scanned %s in %s; compared %zu files.\n",
               SizeText(summary.scannedBytes).c_str(), summary.location.c_str(),
               summary.comparedFiles);
  if (groupCount == 0) {
    std::fprintf(out, "No duplicates found.\n");
  } else {
    std::fprintf(out,
                 "Found %lld group%s of duplicates (%lld files); removing all but one copy of "
                 "each would free %s.\n",
                 static_cast<long long>(groupCount), groupCount == 1 ? "" : "s",
                 static_cast<long long>(fileCount), SizeText(freeable).c_str());
  }
  if (summary.stopped) {
    std::fprintf(out, "The scan was stopped early: these results cover only what it had read.\n");
  }
}

void DrawProgress(std::FILE* err, const ScanProgress& progress) {
  std::fprintf(err, "\r\033[KScanning: %s read, %lld candidate files",
               SizeText(progress.scannedBytes).c_str(),
               static_cast<long long>(progress.candidateFiles));
  std::fflush(err);
}

}  // namespace

int RunScanCommand(const std::vector<std::string_view>& args, const CommandStreams& streams) {
  ParsedScanArguments parsed = ParseScanArguments(args);
  if (!parsed.arguments) {
    PrintError(streams, parsed.error + " (see zudiroroz scan --help)");
    return kExitBadInput;
  }
  const ScanArguments& arguments = *parsed.arguments;
  if (arguments.help) {
    std::fputs(kScanUsage, streams.out);
    return kExitOk;
  }

  std::optional<platform::FileStatus> status =
      platform::GetFileStatus(arguments.path, platform::Links::Follow);
  if (!status) {
    PrintError(streams, "'" + arguments.path + "' does not exist");
    return kExitBadInput;
  }
  if (status->type != platform::FileType::Folder) {
    PrintError(streams, "'" + arguments.path + "' is not a folder");
    return kExitBadInput;
  }
  std::string location = platform::ResolvePath(arguments.path);
  platform::FolderReader probe;
  if (location.empty() || !probe.Open(location)) {
    PrintError(streams, "the folder '" + arguments.path + "' cannot be read");
    return kExitBadInput;
  }
  probe.Close();

  std::string languageFile = LanguageFilePath();
  if (std::string problem = platform::CheckLanguageFile(languageFile); !problem.empty()) {
    PrintError(streams, problem + "; the program's files are incomplete");
    return kExitBroken;
  }
  CategoryLists lists =
      LoadCategoryLists(languageFile, platform::ProgramDirectory() + "English.dat");

  ScanSession session;
  ScanOptions& options = session.Options();
  for (const std::string& type : arguments.types) {
    const std::string* list = ListOfType(lists, type);
    if (list->empty()) {
      PrintError(streams,
                 "the language file '" + languageFile + "' has no extension list for " + type);
      return kExitBroken;
    }
    options.typeLists[SlotOfType(type)] = *list;
  }
  options.allTypesSelected =
      arguments.types.empty() || arguments.types.size() == kTypeListSlotCount;
  // Like the size dialog: the smaller bound is the lower one.
  options.minSize = arguments.minSize;
  options.maxSize = arguments.maxSize;
  if (options.minSize > 0 && options.maxSize > 0 && options.minSize > options.maxSize) {
    std::swap(options.minSize, options.maxSize);
  }
  options.keepHiddenFiles = !arguments.skipHidden;

  interruptCount = 0;
  auto previousHandler = std::signal(SIGINT, OnInterrupt);
  session.Start(location, lists);
  while (!session.WaitFor(kProgressPeriod)) {
    if (streams.progress) DrawProgress(streams.err, session.Progress());
  }
  std::signal(SIGINT, previousHandler == SIG_ERR ? SIG_DFL : previousHandler);
  if (streams.progress) {
    std::fputs("\r\033[K", streams.err);
    std::fflush(streams.err);
  }

  Summary summary;
  summary.location = location;
  summary.scannedBytes = session.Progress().scannedBytes;
  summary.candidateFiles = session.Progress().candidateFiles;
  summary.comparedFiles = session.Index().RecordCount();
  summary.stopped = session.WasStopped();
  if (arguments.json) {
    PrintJson(streams.out, summary, session.Results());
  } else {
    PrintText(streams.out, summary, session.Results());
  }
  std::fflush(streams.out);
  return summary.stopped ? kExitInterrupted : kExitOk;
}
