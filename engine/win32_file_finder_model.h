#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/file_finder_model.h"
#include "engine/files_filter.h"
#include "engine/scan_index.h"
#include "platform/fs/file_status.h"

// When the walk takes a file's fingerprint.
enum class FingerprintTiming {
  // Only once a second file joins the file's (size, extension) bucket: a file alone in its
  // bucket can never be a duplicate and is never opened. The normal timing.
  WhenBucketShared,
  // Before every insertion. Slower; the groups, counts and byte totals are the same.
  ForEveryFile,
};

// The scan back-end, built for one scan. The root folder is listed on the calling thread; its
// subfolders are divided between exactly three walker threads, which work breadth-first
// through their parts and hand folders to each other through a shared queue.
//
// For every regular file of non-zero size: ScannedByteTotal grows, system folders are dropped
// (IsExcludedPath), the files filter is asked, and a FileRecord is filed into the index; its
// fingerprint is taken as `timing` says. A file is hidden (kAttributeHidden) when its name, or
// the name of a folder between the root and it, starts with '.'.
//
// Safety rules of the walk: symbolic links are never followed (the root is resolved once,
// see Scan); sockets, FIFOs and devices are never opened; folders on pseudo file systems
// (proc, sysfs, ...) are not entered; the desktop's trash folders below the root are not
// entered; a folder whose device and inode were already walked is not entered again (bind
// mounts, mount loops); a file reached by two paths (hard links, bind mounts) is filed once,
// under the smallest of its paths in byte order that share the first path's extension key.
//
// Whatever the walk leaves out it counts in ScanLeftOut, with a reason.
class Win32FileFinderModel : public IFileFinderModel {
 public:
  static constexpr int kWalkerCount = 3;

  explicit Win32FileFinderModel(IFilesFilter* filesFilter,
                                FingerprintTiming timing = FingerprintTiming::WhenBucketShared);
  ~Win32FileFinderModel() override;
  Win32FileFinderModel(const Win32FileFinderModel&) = delete;
  Win32FileFinderModel& operator=(const Win32FileFinderModel&) = delete;

  // Walks `rootPath` into `index`; call once. The path the user gave is resolved first
  // (symbolic links in it are followed, like `find -H`), and the walk and every recorded path
  // start from the resolved folder; inside the tree no link is followed. A root that does not
  // resolve to a readable folder leaves the index unchanged.
  void Scan(std::string rootPath, ScanIndex* index) override;

  // Whether walker 0, 1 or 2 is idle (waiting for shared folders, or ended). Any thread.
  bool IsWalkerIdle(int walker) const { return walkerIdle[walker].load() != 0; }

  // The part of the root's subfolders walker 0, 1 or 2 starts with: indices
  // [first, first + count) of the root's subfolders in listing order.
  struct Range {
    size_t first = 0;
    size_t count = 0;
  };
  static Range InitialRange(size_t folderCount, int walker);

  // Where a walker puts the next subfolder it discovers. `counter` is the walker's subfolder
  // counter, starting at 1: the first nine subfolders stay in its local queue, the tenth and
  // every later one go to the shared queue.
  static bool RoutesToSharedQueue(int32_t& counter);

 private:
  struct PendingFolder {
    std::string path;  // without a trailing '/', except for "/"
    uint64_t parentDevice = 0;
    bool hidden = false;  // the folder, or one between the root and it, starts with '.'
  };
  struct Walker;  // a walker's own state; null while the root is listed
  struct FolderContext;

  // Lists one folder: files are processed, subfolders routed. True when it stopped on
  // ScanStopRequested.
  bool EnumerateFolder(const PendingFolder& pending, Walker* walker);
  void ProcessFile(FolderContext& folder, const char* name, uint64_t entryInode,
                   const platform::FileStatus& status);
  // Files the folder's waiting files into the index under one taking of scanLock, then takes
  // the fingerprints the filing asked for. The folder must still be open.
  void FileWaitingFiles(FolderContext& folder);
  void RouteSubfolder(PendingFolder subfolder, Walker* walker);
  bool IsTrashFolder(FolderContext& folder, const char* name) const;
  void WalkerLoop(int walker);
  void WithdrawMountedPathsOfFiledFiles();
  void TakeSmallestPathsOfLinkedFiles();

  IFilesFilter* const filesFilter;  // not owned; null: every file passes
  const FingerprintTiming timing;
  ScanIndex* index = nullptr;                       // the caller's, set by Scan
  std::optional<platform::FileIdentity> homeTrash;  // the user's trash folder, when it exists
  std::vector<PendingFolder> firstLevelFolders;

  // scanLock guards everything below it, and every insertion into `index`.
  std::mutex scanLock;
  std::condition_variable sharedFoldersChanged;
  std::deque<PendingFolder> sharedFolders;
  std::set<platform::FileIdentity> walkedFolders;
  // Files with more than one link, or mounted over a folder entry, that were filed: the filed
  // record, and the smallest other path met so far when it is smaller than the record's
  // (folder and name kept by the index; empty: none).
  struct SeveralPaths {
    FileRecord* record = nullptr;
    std::string_view smallerFolder;
    std::string_view smallerName;
  };
  std::map<platform::FileIdentity, SeveralPaths> filesWithSeveralPaths;
  // Files filed under a path where something is mounted over the folder entry (a bind mount
  // of one file). The file's own path, with one link, is not in the set above; Scan withdraws
  // the mounted path when both were filed.
  std::vector<FileRecord*> mountedFiles;

  // Written by each walker for itself; read by the others under scanLock.
  std::array<std::atomic<int32_t>, kWalkerCount> walkerIdle{};
};
