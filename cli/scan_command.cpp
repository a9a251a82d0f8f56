/*
 * Runs the scan subcommand. It parses the arguments, checks that the path is a readable folder and
 * that the language file is usable, loads the category extension lists, and copies the arguments
 * into the session's options. It then starts the session and waits on it in 100 ms steps,
 * redrawing a progress line, while a SIGINT handler can request a stop. Afterwards it gathers the
 * final figures into a Summary and prints the groups as text or JSON on the output stream, each
 * category's groups ordered by SortedGroups. The left-out report follows on the error stream, and
 * the exit code tells apart bad input, broken program files, an interrupted scan and success.
 */
#include "cli/scan_command.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "cli/json.h"
#include "cli/left_out_report.h"
#include "cli/scan_arguments.h"
#include "cli/text_output.h"
#include "engine/category_lists.h"
#include "engine/grouping.h"
#include "engine/scan_options.h"
#include "engine/scan_session.h"
#include "engine/scan_state.h"
#include "engine/size_text.h"
#include "platform/fs/file_status.h"
#include "platform/fs/folder_reader.h"
#include "platform/fs/program_directory.h"
#include "platform/profile/layered_profile.h"
#include "platform/profile/profile.h"
#include "product_version.h"

namespace {

// The timeout of each WaitFor call in the wait loop; every timeout that finds the scan still
// running redraws the progress line once.
constexpr auto kProgressPeriod = std::chrono::milliseconds(100);

// Counts the SIGINTs received since the handler was installed. RunScanCommand resets it to zero
// before each scan, so the first Ctrl-C of a run only requests a stop.
std::atomic<int32_t> interruptCount{0};

// The first interrupt (fetch_add returns 0) sets ScanStopRequested, which the session's threads
// poll. Any later interrupt ends the process at once with kExitInterrupted, and stdio buffers are
// not flushed.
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

// The shipped language file that "Config.dat" (the user's copy, then the shipped defaults)
// names. Only a plain file name is taken from the configuration: a name with a '/' could point
// anywhere.
std::string LanguageFilePath() {
  // The key LanguageName is read from the section "register"; "English.dat" is the value when the
  // key is not set.
  std::string name =
      platform::LayeredProfile("Config.dat").ReadString("register", "LanguageName", "English.dat");
  // A rejected name falls back to the default instead of ending the command. RunScanCommand then
  // checks whichever file results with CheckLanguageFile.
  if (!platform::IsPlainFileName(name)) name = "English.dat";
  return platform::ShippedFilesDirectory() + name;
}

// Any name other than the first four maps to the Other list, so "other" needs no test of its own.
// The parsed types are only the five category names.
const std::string* ListOfType(const CategoryLists& lists, const std::string& type) {
  if (type == "photo") return &lists.photo;
  if (type == "officedoc") return &lists.officeDoc;
  if (type == "video") return &lists.video;
  if (type == "music") return &lists.music;
  return &lists.other;
}

// Must stay in step with ListOfType, so that each type's list lands in the slot of the same type.
TypeListSlot SlotOfType(const std::string& type) {
  if (type == "photo") return kPhotoSlot;
  if (type == "officedoc") return kOfficeDocSlot;
  if (type == "video") return kVideoSlot;
  if (type == "music") return kMusicSlot;
  return kOtherSlot;
}

// A printable copy of one duplicate group, built afresh by each SortedGroups call. Its FileRecord
// pointers are borrowed from the CategoryResult, so a Group must not outlive the session's
// results.
struct Group {
  GroupKey key;
  int64_t size = 0;
  bool verified = false;                 // its files were compared byte by byte
  std::vector<const FileRecord*> files;  // in path order
};

// The walkers meet a group's files in an order that varies from run to run; byte order of the
// paths does not.
void SortByPath(std::vector<const FileRecord*>& files) {
  // FullPath is built once per file rather than in every comparison. Sorting the pairs orders by
  // path bytes; the pointer only breaks ties between equal paths.
  std::vector<std::pair<std::string, const FileRecord*>> keyed;
  keyed.reserve(files.size());
  for (const FileRecord* file : files) keyed.emplace_back(file->FullPath(), file);
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < files.size(); ++i) files[i] = keyed[i].second;
}

// A category's groups, largest file size first, ties by group key.
std::vector<Group> SortedGroups(const CategoryResult& category) {
  std::vector<Group> groups;
  for (const auto& [key, size] : category.groupSizes) {
    Group group{key, size, category.IsConfirmed(key), {}};
    // equal_range yields every member filed under this key in the members multimap.
    auto [begin, end] = category.members.equal_range(key);
    for (auto member = begin; member != end; ++member) group.files.push_back(member->second);
    SortByPath(group.files);
    // A key that holds fewer than two files is dropped: a lone file is no duplicate.
    if (group.files.size() >= 2) groups.push_back(std::move(group));
  }
  // The stable sort compares only sizes, so groups of equal size keep groupSizes' key order. For
  // example, an 8 MB group comes first, and two 4 KB groups follow it in key order.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.size > b.size; });
  return groups;
}

// The figures taken from the session once it has ended, shared by both printers.
struct Summary {
  std::string location;
  int64_t scannedBytes = 0;
  int64_t filesTakenIn = 0;  // passed every rule and filter; every duplicate is one of them
  int64_t candidateFiles = 0;
  bool stopped = false;
  LeftOutFigures leftOut;
};

// Builds one JSON object by concatenation. Category ids run from 1 to kCategoryCount, matching the
// enum's numbering, and every category appears even when it has no groups.
void PrintJson(std::FILE* out, const Summary& summary, const CategoryResults& results) {
  std::string text = "{\"location\": " + JsonString(summary.location) +
                     ", \"scanned_bytes\": " + std::to_string(summary.scannedBytes) +
                     ", \"files_taken_in\": " + std::to_string(summary.filesTakenIn) +
                     ", \"candidate_files\": " + std::to_string(summary.candidateFiles) +
                     ", \"stopped\": " + (summary.stopped ? "true" : "false") +
                     ", \"left_out\": " + LeftOutJson(summary.leftOut) + ", \"categories\": [";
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
      // "0x", 16 hex digits and the terminating NUL need 19 bytes, which fit in 24.
      char fingerprint[24];
      std::snprintf(fingerprint, sizeof fingerprint, "0x%016llx",
                    static_cast<unsigned long long>(group.key.fingerprint));
      text += firstGroup ? "" : ", ";
      firstGroup = false;
      text += "{\"size\": " + std::to_string(group.size) + ", \"fingerprint\": \"" + fingerprint +
              "\", \"verified\": " + (group.verified ? "true" : "false") + ", \"files\": [";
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

// Lists only the categories that have at least one group, with each group's size, file count and
// paths, then prints summary lines that are always written.
void PrintText(std::FILE* out, const Summary& summary, const CategoryResults& results) {
  int64_t groupCount = 0;
  int64_t fileCount = 0;
  int64_t freeable = 0;
  int64_t unverified = 0;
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
      std::fprintf(out, "  %s each, %zu files%s\n", SizeText(group.size).c_str(),
                   group.files.size(), group.verified ? "" : ", not verified");
      // Feeds the warning at the end about groups that were not compared byte by byte.
      unverified += group.verified ? 0 : 1;
      for (const FileRecord* file : group.files) {
        std::string path = PrintablePath(file->FullPath());
        std::fprintf(out, "    %s\n", path.c_str());
      }
      std::fputc('\n', out);
      ++groupCount;
      fileCount += static_cast<int64_t>(group.files.size());
      // One copy of each group is kept. For example, a group of three 10 MB files frees 10 MB × (3
      // − 1) = 20 MB.
      freeable += group.size * static_cast<int64_t>(group.files.size() - 1);
    }
  }
  std::fprintf(out, "Scanned %s in %s; %s file%s taken in, %s candidate file%s.\n",
               SizeText(summary.scannedBytes).c_str(), PrintablePath(summary.location).c_str(),
               GroupedNumber(summary.filesTakenIn).c_str(), summary.filesTakenIn == 1 ? "" : "s",
               GroupedNumber(summary.candidateFiles).c_str(),
               summary.candidateFiles == 1 ? "" : "s");
  if (groupCount == 0) {
    std::fprintf(out, "No duplicates found.\n");
  } else {
    std::fprintf(out,
                 "Found %s group%s of duplicates (%s files); removing all but one copy of "
                 "each would free %s.\n",
                 GroupedNumber(groupCount).c_str(), groupCount == 1 ? "" : "s",
                 GroupedNumber(fileCount).c_str(), SizeText(freeable).c_str());
  }
  if (unverified > 0) {
    std::fprintf(out,
                 "%lld group%s marked \"not verified\" %s not compared byte by byte and can hold "
                 "files that differ; check before you delete.\n",
                 static_cast<long long>(unverified), unverified == 1 ? "" : "s",
                 unverified == 1 ? "was" : "were");
  }
  if (summary.stopped) {
    std::fprintf(out, "The scan was stopped early: these results cover only what it had read.\n");
  }
}

// "\r\033[K" moves the cursor to the start of the line and clears it, so each redraw replaces the
// previous one. Once confirmBytes is positive, the content-comparison phase is shown instead of
// the walk.
void DrawProgress(std::FILE* err, const ScanProgress& progress) {
  if (progress.confirmBytes > 0) {
    std::fprintf(err, "\r\033[KComparing: %s of %s, %s candidate files",
                 SizeText(progress.confirmedBytes).c_str(), SizeText(progress.confirmBytes).c_str(),
                 GroupedNumber(progress.candidateFiles).c_str());
  } else {
    // Files are sampled, not read in full: the bytes are the sizes of the files seen.
    std::fprintf(err, "\r\033[KScanning: %s seen, %s candidate files",
                 SizeText(progress.scannedBytes).c_str(),
                 GroupedNumber(progress.candidateFiles).c_str());
  }
  // The line ends without a newline, so it is flushed explicitly for streams that buffer.
  std::fflush(err);
}

}  // namespace

void PrintVersion(std::FILE* out) {
  std::fprintf(out, "zudiroroz %s\n", kProductVersion);
}

// Help and version are answered right after parsing, before the path is looked at.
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
  if (arguments.version) {
    PrintVersion(streams.out);
    return kExitOk;
  }

  // Links are followed, so a symbolic link to a folder is accepted as a folder.
  std::optional<platform::FileStatus> status =
      platform::GetFileStatus(arguments.path, platform::Links::Follow);
  if (!status) {
    PrintError(streams, "'" + PrintablePath(arguments.path) + "' does not exist");
    return kExitBadInput;
  }
  if (status->type != platform::FileType::Folder) {
    PrintError(streams, "'" + PrintablePath(arguments.path) + "' is not a folder");
    return kExitBadInput;
  }
  // An empty resolved path, or a folder that cannot be opened, is reported as bad input up front
  // rather than scanned to nothing. The probe is closed at once.
  std::string location = platform::ResolvePath(arguments.path);
  platform::FolderReader probe;
  if (location.empty() || !probe.Open(location)) {
    PrintError(streams, "the folder '" + PrintablePath(arguments.path) + "' cannot be read");
    return kExitBadInput;
  }
  probe.Close();

  std::string languageFile = LanguageFilePath();
  // Every category list comes from this file, so a problem with it ends the command with
  // kExitBroken.
  if (std::string problem = platform::CheckLanguageFile(languageFile); !problem.empty()) {
    PrintError(streams, problem + "; the program's files are incomplete");
    return kExitBroken;
  }
  // The user's own lists are only ever written to the user's copy of "English.dat".
  CategoryLists lists =
      LoadCategoryLists(languageFile, platform::LayeredProfile("English.dat").UserPath());

  ScanSession session;
  ScanOptions& options = session.Options();
  // Only the requested types are copied into their slots. A requested type whose list is empty
  // stops the command and names that type.
  for (const std::string& type : arguments.types) {
    const std::string* list = ListOfType(lists, type);
    if (list->empty()) {
      PrintError(streams,
                 "the language file '" + languageFile + "' has no extension list for " + type);
      return kExitBroken;
    }
    options.typeLists[SlotOfType(type)] = *list;
  }
  // The selection counts as all types when --types was not given or when it names every slot.
  options.allTypesSelected =
      arguments.types.empty() || arguments.types.size() == kTypeListSlotCount;
  // Like the size dialog: the smaller bound is the lower one.
  options.minSize = arguments.minSize;
  options.maxSize = arguments.maxSize;
  // The bounds are swapped only when both are set, since 0 means no bound. For example, min 10 MB
  // and max 1 MB become 1 MB to 10 MB.
  if (options.minSize > 0 && options.maxSize > 0 && options.minSize > options.maxSize) {
    std::swap(options.minSize, options.maxSize);
  }
  options.keepHiddenFiles = !arguments.skipHidden;

  // The counter is reset and the handler installed before Start, so a Ctrl-C during the scan
  // reaches this session.
  interruptCount = 0;
  auto previousHandler = std::signal(SIGINT, OnInterrupt);
  session.SetContentCheck(arguments.noVerify ? ContentCheck::SampledOnly : ContentCheck::Full);
  session.Start(location, lists);
  // WaitFor returns false while the scan is still running after waiting the period. The progress
  // line is drawn only when a person is watching.
  while (!session.WaitFor(kProgressPeriod)) {
    if (streams.progress) DrawProgress(streams.err, session.Progress());
  }
  // Puts the previous handler back, or the default one when installing ours failed. A Ctrl-C while
  // the results print then acts as it did before.
  std::signal(SIGINT, previousHandler == SIG_ERR ? SIG_DFL : previousHandler);
  if (streams.progress) {
    // Clears the last progress line so that it does not mix with what follows on a terminal.
    std::fputs("\r\033[K", streams.err);
    std::fflush(streams.err);
  }

  Summary summary;
  summary.location = location;
  ScanProgress figures = session.Progress();
  summary.scannedBytes = figures.scannedBytes;
  // Every record in the index passed every filter, which is why this count serves as the files
  // taken in.
  summary.filesTakenIn = static_cast<int64_t>(session.Index().RecordCount());
  summary.candidateFiles = figures.candidateFiles;
  summary.stopped = session.WasStopped();
  summary.leftOut = session.LeftOut();
  if (arguments.json) {
    PrintJson(streams.out, summary, session.Results());
  } else {
    PrintText(streams.out, summary, session.Results());
  }
  // The results are flushed before the left-out report, so that the report comes after them when
  // both streams go to one terminal.
  std::fflush(streams.out);
  // After the result, for the person reading it; leaving things out is no failure.
  PrintLeftOut(streams.err, summary.leftOut);
  std::fflush(streams.err);
  // A stopped scan still exits with kExitInterrupted, even though its partial results were
  // printed.
  return summary.stopped ? kExitInterrupted : kExitOk;
}
