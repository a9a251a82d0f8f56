#include "engine/win32_file_finder_model.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "engine/excluded_path.h"
#include "engine/file_keys.h"
#include "engine/fingerprint.h"
#include "engine/scan_state.h"
#include "engine/trash_folders.h"
#include "platform/fs/folder_reader.h"

namespace {

// No device has this number: the root is always checked for a pseudo file system.
constexpr uint64_t kNoDevice = ~uint64_t{0};

// ScannedByteTotal is shared by four threads; each adds its bytes in batches.
constexpr int kFilesPerByteFlush = 256;

// Files filed into the index per taking of scanLock.
constexpr size_t kFilesPerFiling = 64;

// How long an idle walker sleeps before it looks at the stop flag again; the stop request
// comes from another thread without a wake-up.
constexpr auto kIdlePoll = std::chrono::milliseconds(10);

// For what the walk meets outside any listed folder: the root, or a folder it does not enter.
void LeaveOut(LeftOutReason reason, std::string_view path) {
  ScanLeftOut.Add(reason, 1);
  ScanLeftOut.Offer(reason, path);
}

// folderA + nameA < folderB + nameB in byte order, as std::string compares, without joining
// them: this runs under scanLock.
bool PathLess(std::string_view folderA, std::string_view nameA, std::string_view folderB,
              std::string_view nameB) {
  size_t lengthA = folderA.size() + nameA.size();
  size_t lengthB = folderB.size() + nameB.size();
  auto at = [](std::string_view folder, std::string_view name, size_t i) {
    return static_cast<unsigned char>(i < folder.size() ? folder[i] : name[i - folder.size()]);
  };
  for (size_t i = 0; i < std::min(lengthA, lengthB); ++i) {
    unsigned char a = at(folderA, nameA, i);
    unsigned char b = at(folderB, nameB, i);
    if (a != b) return a < b;
  }
  return lengthA < lengthB;
}

}  // namespace

struct Win32FileFinderModel::Walker {
  std::deque<PendingFolder> localFolders;
  int32_t subfolderCounter = 1;
};

struct Win32FileFinderModel::FolderContext {
  std::string path;  // with its trailing '/'
  uint64_t device = 0;
  bool hidden = false;            // every file here is hidden
  std::string_view systemRoot;    // not empty: every file here is excluded
  bool pathHasBackslash = false;  // the Windows folder names could match
  int8_t mountRoot = -1;          // whether the folder is a volume's top; -1: not asked yet
  std::string_view storedPath;    // the index's copy, made with the folder's first record
  int64_t pendingBytes = 0;       // not yet added to ScannedByteTotal
  int pendingFiles = 0;
  // Left out here and not yet added to ScanLeftOut: per file a plain increment.
  std::array<int64_t, kLeftOutReasonCount> leftOut{};

  const platform::FolderReader* reader = nullptr;  // the folder, open while it is listed

  // Files of this folder that wait to be filed. They are filed in batches: the walkers would
  // otherwise fight over scanLock once per file.
  struct WaitingFile {
    FileRecord candidate;     // its name and folder are set when it is filed
    uint32_t nameOffset = 0;  // name and extension key, in waitingText
    uint32_t nameLength = 0;
    uint32_t keyOffset = 0;
    uint32_t keyLength = 0;
    bool mayHaveOtherPaths = false;
    bool mountedHere = false;
  };
  std::vector<WaitingFile> waitingFiles;
  std::string waitingText;

  void Note(LeftOutReason reason) { ++leftOut[static_cast<size_t>(reason)]; }
  void NoteWithSample(LeftOutReason reason, std::string_view name) {
    Note(reason);
    ScanLeftOut.Offer(reason, path, name);
  }

  void Flush() {
    if (pendingBytes != 0) ScannedByteTotal.fetch_add(pendingBytes);
    pendingBytes = 0;
    pendingFiles = 0;
    if (!systemRoot.empty() && leftOut[static_cast<size_t>(LeftOutReason::SystemFolderFiles)]) {
      ScanLeftOut.Offer(LeftOutReason::SystemFolderFiles, systemRoot);
    }
    for (size_t reason = 0; reason < kLeftOutReasonCount; ++reason) {
      ScanLeftOut.Add(static_cast<LeftOutReason>(reason), leftOut[reason]);
    }
    leftOut = {};
  }
};

Win32FileFinderModel::Win32FileFinderModel(IFilesFilter* filesFilter, FingerprintTiming timing)
    : filesFilter(filesFilter), timing(timing) {}

Win32FileFinderModel::~Win32FileFinderModel() = default;

Win32FileFinderModel::Range Win32FileFinderModel::InitialRange(size_t folderCount, int walker) {
  auto w = static_cast<size_t>(walker);
  if (folderCount <= 3) return w < folderCount ? Range{w, 1} : Range{};
  size_t third = folderCount / 3;
  if (w < 2) return Range{w * third, third};
  return Range{2 * third, folderCount - 2 * third};
}

bool Win32FileFinderModel::RoutesToSharedQueue(int32_t& counter) {
  int32_t remainder = counter % 10;
  ++counter;
  if (remainder != 0) return false;
  counter = 0;
  return true;
}

void Win32FileFinderModel::Scan(std::string rootPath, ScanIndex* index) {
  this->index = index;
  if (!index) return;
  std::string root = platform::ResolvePath(rootPath);
  if (root.empty()) {
    LeaveOut(LeftOutReason::UnreadableFolders, rootPath);
    return;
  }
  if (std::string trash = HomeTrashPath(); !trash.empty()) {
    std::optional<platform::FileStatus> status =
        platform::GetFileStatus(trash, platform::Links::Follow);
    if (status && status->type == platform::FileType::Folder) homeTrash = status->identity;
  }

  if (!EnumerateFolder(PendingFolder{root, kNoDevice}, nullptr) && !firstLevelFolders.empty()) {
    for (auto& idle : walkerIdle) idle = 0;
    std::array<std::thread, kWalkerCount> walkers;
    for (int w = 0; w < kWalkerCount; ++w)
      walkers[w] = std::thread(&Win32FileFinderModel::WalkerLoop, this, w);
    for (std::thread& walker : walkers) walker.join();
  }
  WithdrawMountedPathsOfFiledFiles();
  TakeSmallestPathsOfLinkedFiles();
}

void Win32FileFinderModel::TakeSmallestPathsOfLinkedFiles() {
  for (auto& [identity, paths] : filesWithSeveralPaths) {
    FileRecord* record = paths.record;
    if (!record || record->withdrawn || paths.smallerName.empty()) continue;
    // Another extension key is another bucket: that record stays where it was filed.
    if (ExtensionKey(paths.smallerName) != ExtensionKey(record->name)) continue;
    record->folder = paths.smallerFolder;
    record->name = paths.smallerName;
  }
}

void Win32FileFinderModel::WithdrawMountedPathsOfFiledFiles() {
  if (mountedFiles.empty()) return;
  std::map<platform::FileIdentity, FileRecord*> mounted;
  for (FileRecord* record : mountedFiles) mounted[{record->device, record->inode}] = record;
  std::vector<FileRecord*> withdrawn;
  index->VisitBuckets(ScanIndex::Buckets::All,
                      [&](int64_t, std::string_view, std::span<FileRecord* const> records) {
                        for (FileRecord* record : records) {
                          auto found = mounted.find({record->device, record->inode});
                          if (found != mounted.end() && found->second != record) {
                            withdrawn.push_back(found->second);
                          }
                        }
                      });
  for (FileRecord* record : withdrawn) index->Withdraw(*record);
  ScanLeftOut.Add(LeftOutReason::RepeatedFiles, static_cast<int64_t>(withdrawn.size()));
}

void Win32FileFinderModel::WalkerLoop(int number) {
  Walker walker;
  Range range = InitialRange(firstLevelFolders.size(), number);
  if (range.count == 0) {
    // Takes no part in the sharing: the others never wait for it.
    walkerIdle[number] = 1;
    return;
  }
  for (size_t i = range.first; i < range.first + range.count; ++i) {
    walker.localFolders.push_back(firstLevelFolders[i]);
  }

  std::atomic<int32_t>& idle = walkerIdle[number];
  for (;;) {
    while (!walker.localFolders.empty()) {
      idle = 0;
      PendingFolder folder = std::move(walker.localFolders.front());
      walker.localFolders.pop_front();
      if (EnumerateFolder(folder, &walker)) {
        idle = 1;
        sharedFoldersChanged.notify_all();
        return;
      }
    }

    // Ending argument: a walker's idle flag is 1 only while its local queue is empty and it
    // holds no folder, and only a busy walker (flag 0) adds to sharedFolders. A walker turns
    // busy again only by taking a shared folder under scanLock. So when, under the lock,
    // sharedFolders is empty and the two other flags are 1, no folder can appear any more:
    // this walker may end, and each of the others will find the same and end too.
    idle = 1;
    std::unique_lock<std::mutex> lock(scanLock);
    for (;;) {
      if (ScanStopRequested.load() != 0) {
        lock.unlock();
        sharedFoldersChanged.notify_all();
        return;
      }
      if (!sharedFolders.empty()) {
        idle = 0;
        walker.localFolders.push_back(std::move(sharedFolders.front()));
        sharedFolders.pop_front();
        break;
      }
      bool othersIdle = true;
      for (int other = 0; other < kWalkerCount; ++other) {
        if (other != number && walkerIdle[other].load() == 0) othersIdle = false;
      }
      if (othersIdle) {
        lock.unlock();
        sharedFoldersChanged.notify_all();
        return;
      }
      sharedFoldersChanged.wait_for(lock, kIdlePoll);
    }
  }
}

void Win32FileFinderModel::RouteSubfolder(PendingFolder subfolder, Walker* walker) {
  if (!walker) {
    firstLevelFolders.push_back(std::move(subfolder));
    return;
  }
  if (!RoutesToSharedQueue(walker->subfolderCounter)) {
    walker->localFolders.push_back(std::move(subfolder));
    return;
  }
  {
    std::lock_guard<std::mutex> guard(scanLock);
    sharedFolders.push_back(std::move(subfolder));
  }
  sharedFoldersChanged.notify_one();
}

bool Win32FileFinderModel::IsTrashFolder(FolderContext& folder, const char* name) const {
  if (name[0] == '.') {
    if (name[1] != 'T' || !IsVolumeTrashName(name)) return false;
    if (folder.mountRoot < 0) folder.mountRoot = folder.reader->IsMountRoot() ? 1 : 0;
    return folder.mountRoot == 1;
  }
  if (name[0] != 'T' || std::string_view(name) != "Trash" || !homeTrash) return false;
  std::optional<platform::FileStatus> status = folder.reader->EntryStatus(name);
  return status && status->identity == *homeTrash;
}

bool Win32FileFinderModel::EnumerateFolder(const PendingFolder& pending, Walker* walker) {
  platform::FolderReader reader;
  if (!reader.Open(pending.path)) {
    LeaveOut(LeftOutReason::UnreadableFolders, pending.path);
    return false;
  }
  platform::FileIdentity identity = reader.Identity();
  if (identity.device != pending.parentDevice && reader.IsOnPseudoFileSystem()) {
    LeaveOut(LeftOutReason::KernelFolders, pending.path);
    return false;
  }
  bool walkedBefore;
  {
    std::lock_guard<std::mutex> guard(scanLock);
    walkedBefore = !walkedFolders.insert(identity).second;
  }
  if (walkedBefore) {  // a bind mount or a loop
    LeaveOut(LeftOutReason::RepeatedFolders, pending.path);
    return false;
  }

  FolderContext folder;
  folder.reader = &reader;
  folder.path = pending.path;
  if (folder.path.empty() || folder.path.back() != '/') folder.path.push_back('/');
  folder.device = identity.device;
  folder.hidden = pending.hidden;
  folder.systemRoot = SystemRootOf(folder.path);
  folder.pathHasBackslash = folder.path.find('\\') != std::string::npos;

  platform::FolderEntry entry;
  while (reader.Next(entry)) {
    if (ScanStopRequested.load() != 0) {
      FileWaitingFiles(folder);
      folder.Flush();
      return true;
    }
    // d_name is NUL-terminated; the view ends just before it.
    const char* name = entry.name.data();
    platform::FileType type = entry.type;
    std::optional<platform::FileStatus> status;
    if (type == platform::FileType::Unknown || type == platform::FileType::RegularFile) {
      status = reader.EntryStatus(name);
      if (!status) {  // vanished meanwhile, or the folder may be listed but not searched
        folder.NoteWithSample(LeftOutReason::UnreadableFiles, entry.name);
        continue;
      }
      type = status->type;
    }
    switch (type) {
      case platform::FileType::Folder:
        if (IsTrashFolder(folder, name)) {
          folder.NoteWithSample(LeftOutReason::TrashFolders, entry.name);
        } else {
          RouteSubfolder(
              PendingFolder{folder.path + name, folder.device, folder.hidden || name[0] == '.'},
              walker);
        }
        break;
      case platform::FileType::RegularFile:
        ProcessFile(folder, name, entry.inode, *status);
        break;
      case platform::FileType::SymbolicLink:
        folder.NoteWithSample(LeftOutReason::SymbolicLinks, entry.name);
        break;
      default:  // sockets, FIFOs and devices
        folder.NoteWithSample(LeftOutReason::SpecialFiles, entry.name);
        break;
    }
  }
  FileWaitingFiles(folder);
  folder.Flush();
  return false;
}

void Win32FileFinderModel::ProcessFile(FolderContext& folder, const char* name, uint64_t entryInode,
                                       const platform::FileStatus& status) {
  if (status.size <= 0) {
    folder.Note(LeftOutReason::EmptyFiles);
    return;
  }
  folder.pendingBytes += status.size;
  if (++folder.pendingFiles >= kFilesPerByteFlush) folder.Flush();

  std::string_view nameView(name);
  bool hidden = folder.hidden || nameView.front() == '.';
  bool excluded = !folder.systemRoot.empty();
  if (!excluded && (folder.pathHasBackslash || nameView.find('\\') != std::string_view::npos)) {
    excluded = IsExcludedPath(folder.path + name, hidden);
  }
  if (excluded) {
    folder.Note(LeftOutReason::SystemFolderFiles);
    return;
  }

  FileRecord candidate;
  candidate.name = nameView;
  candidate.folder = folder.path;
  candidate.size = status.size;
  candidate.modifiedNs = status.modifiedNs;
  candidate.device = status.identity.device;
  candidate.inode = status.identity.inode;
  candidate.attributes = kAttributeArchive | (hidden ? kAttributeHidden : 0) |
                         (status.ownerWritable ? 0 : kAttributeReadOnly);
  if (filesFilter && filesFilter->ShouldSkip(&candidate)) {
    folder.Note(LeftOutReason::FilteredFiles);
    return;
  }

  std::string extensionKey = ExtensionKey(nameView);
  if (timing == FingerprintTiming::ForEveryFile) {
    TakeFingerprint(candidate, *folder.reader);
    if (candidate.fingerprintState == FingerprintState::Unreadable) {
      folder.NoteWithSample(LeftOutReason::UnreadableFiles, nameView);
    }
  }

  // A second link to the file, or a file mounted over this entry: the same file may be met
  // again under another path.
  FolderContext::WaitingFile& waiting = folder.waitingFiles.emplace_back();
  waiting.mountedHere = entryInode != status.identity.inode;
  waiting.mayHaveOtherPaths = status.linkCount > 1 || waiting.mountedHere;
  waiting.nameOffset = static_cast<uint32_t>(folder.waitingText.size());
  waiting.nameLength = static_cast<uint32_t>(nameView.size());
  folder.waitingText.append(nameView);
  waiting.keyOffset = static_cast<uint32_t>(folder.waitingText.size());
  waiting.keyLength = static_cast<uint32_t>(extensionKey.size());
  folder.waitingText.append(extensionKey);
  waiting.candidate = candidate;
  if (folder.waitingFiles.size() >= kFilesPerFiling) FileWaitingFiles(folder);
}

void Win32FileFinderModel::FileWaitingFiles(FolderContext& folder) {
  if (folder.waitingFiles.empty()) return;
  // Fingerprints to take once the lock is released; true: the file is in this folder.
  std::vector<std::pair<FileRecord*, bool>> fingerprintsToTake;
  {
    std::lock_guard<std::mutex> guard(scanLock);
    if (folder.storedPath.empty()) folder.storedPath = index->StoreFolder(folder.path);
    for (FolderContext::WaitingFile& waiting : folder.waitingFiles) {
      FileRecord& candidate = waiting.candidate;
      candidate.folder = folder.storedPath;
      candidate.name =
          std::string_view(folder.waitingText).substr(waiting.nameOffset, waiting.nameLength);
      SeveralPaths* paths = nullptr;
      if (waiting.mayHaveOtherPaths) {
        auto [found, first] =
            filesWithSeveralPaths.try_emplace({candidate.device, candidate.inode});
        paths = &found->second;
        if (!first) {
          folder.Note(LeftOutReason::RepeatedFiles);
          // Which path the walkers meet first varies from run to run; the smallest does not.
          std::string_view keptFolder =
              paths->smallerName.empty() ? paths->record->folder : paths->smallerFolder;
          std::string_view keptName =
              paths->smallerName.empty() ? paths->record->name : paths->smallerName;
          if (PathLess(candidate.folder, candidate.name, keptFolder, keptName)) {
            paths->smallerFolder = candidate.folder;
            paths->smallerName = index->StoreName(candidate.name);
          }
          continue;
        }
      }
      std::string_view extensionKey =
          std::string_view(folder.waitingText).substr(waiting.keyOffset, waiting.keyLength);
      ScanIndex::InsertResult inserted = index->Insert(candidate, extensionKey);
      if (paths) paths->record = inserted.record;
      if (waiting.mountedHere) mountedFiles.push_back(inserted.record);
      if (FileRecord* first = inserted.firstNeedingFingerprint) {
        fingerprintsToTake.emplace_back(first, first->folder.data() == folder.storedPath.data());
      }
      if (inserted.joinedBucket &&
          inserted.record->fingerprintState == FingerprintState::NotTaken) {
        fingerprintsToTake.emplace_back(inserted.record, true);
      }
    }
  }
  folder.waitingFiles.clear();
  folder.waitingText.clear();
  // Outside the lock: these records are this thread's to complete (the index hands each
  // record's fingerprint to exactly one walker), and nothing reads a fingerprint before the
  // walk has ended.
  for (auto [record, inThisFolder] : fingerprintsToTake) {
    if (inThisFolder) {
      TakeFingerprint(*record, *folder.reader);
    } else {
      TakeFingerprint(*record);
    }
    if (record->fingerprintState == FingerprintState::Unreadable) {
      folder.Note(LeftOutReason::UnreadableFiles);
      ScanLeftOut.Offer(LeftOutReason::UnreadableFiles, record->folder, record->name);
    }
  }
}
