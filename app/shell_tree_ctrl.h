#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/volumes.h"
#include "platform/ui/image.h"
#include "platform/ui/tree_ctrl.h"

// The folder tree of the folder picker. Its root is the user's desktop folder; under it come the
// home folder, every mounted volume (the file-system root first) and the desktop's own folders.
// Every row is a folder (with the folder icon, volumes with the drive icon); hidden folders are
// shown, files and symbolic links are not. A row's
// children are read the first time it is expanded and kept while the tree lives.
//
// A volume's row reads "<name>", or "Removable (<mount folder>)" for a removable disk, padded
// with blanks to kLabelWidth pixels and followed by its space text ("12.00 GB free of 50.00
// GB"). Network and FUSE volumes may never answer: their space and their folders are read on
// threads of their own, and the rows are filled in when the answers come back (in batches, on
// the UI thread); the tree never waits for them.
//
// The tree handles its own notifications (they come back to it reflected): expanding loads
// children, a new selection goes to the selection callback. UI thread only.
class CShellTreeCtrl : public ui::TreeCtrl {
 public:
  // A volume of the tree and how it is shown.
  struct Volume {
    platform::MountPoint mount;
    bool removable = false;
  };
  // What the tree starts from.
  struct Places {
    std::string desktop;
    std::string home;  // left out when it is the desktop
    std::vector<Volume> volumes;
  };
  // The space text of the volume mounted at a folder: 0 with `text` filled, -1 when it cannot be
  // read. Called on the UI thread for local volumes and on a thread of its own for remote ones.
  using SpaceQuery = std::function<int32_t(const std::string& mountPoint, std::string& text)>;
  using SelectionCallback = std::function<void(const std::string& path)>;

  // Blanks pad a volume's name to this width before its space text.
  static constexpr int32_t kLabelWidth = 160;
  // Posted to the tree when answers from the worker threads wait.
  static constexpr uint32_t kMsgAnswers = 0x4421;
  // The row that stands for the children of a remote folder until they are read.
  static constexpr std::string_view kLoadingLabel = "…";

  CShellTreeCtrl();
  ~CShellTreeCtrl() override;

  // This machine: the desktop folder, the home folder, and the volumes of the mount table that
  // hold the user's files (mounts inside the system's own folders, such as /run or /boot, are
  // left out, as the scan leaves their files out).
  static Places MachinePlaces();
  // The space text of a volume with the translated "FreeOf", as the tree shows it by default.
  static SpaceQuery DefaultSpaceQuery();

  // Empties the tree, inserts the root and its volumes and expands the root.
  void Fill(const Places& places);
  void SetSelectionCallback(SelectionCallback callback) { onSelect = std::move(callback); }
  // Replaces the default space query (before Fill).
  void SetSpaceQuery(SpaceQuery query) { spaceQuery = std::move(query); }

  // The folder a row stands for; empty for a loading row or a row of another tree.
  std::string PathOf(ui::TreeItem item);
  // The first child row whose folder is `path`, or null.
  ui::TreeItem FindChild(ui::TreeItem parent, std::string_view path);
  // Whether a row's children have been read (or are being read).
  bool IsLoaded(ui::TreeItem item);

  // The label of a volume's row before its space text: the name padded with blanks to
  // kLabelWidth pixels in the tree's font, and at least one blank.
  std::string PaddedLabel(std::string_view name) const;

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  struct Entry {
    std::string path;
    ui::TreeItem item;
    bool remote = false;  // on a network or FUSE file system: asked only from worker threads
    bool loaded = false;
    std::string volumeLabel;  // a volume's name, before padding; empty for other folders
  };
  struct Answer;
  struct Pending;
  // Indices into `icons`.
  enum class Icon : int32_t { Folder = 0, Drive = 1 };

  ui::TreeItem Insert(ui::TreeItem parent, std::string label, Entry entry,
                      Icon icon = Icon::Folder);
  void InsertVolume(ui::TreeItem parent, const Volume& volume);
  void LoadChildren(Entry& entry);
  void AddChildren(size_t entryIndex, const std::vector<std::string>& names);
  // Runs `job` on a thread of its own; its answer comes back as kMsgAnswers.
  void StartJob(std::function<Answer()> job);
  void TakeAnswers();
  Entry* EntryOf(ui::TreeItem item);

  std::vector<Entry> entries;    // a row's item data is its index here
  std::vector<ui::Image> icons;  // "tree_folder.png", "tree_drive.png"
  SelectionCallback onSelect;
  SpaceQuery spaceQuery;
  std::shared_ptr<Pending> pending;  // shared with the worker threads
};

// The folders directly inside `path`, sorted by name without regard to ASCII case: hidden ones
// included, symbolic links, files and everything else left out. Empty when the folder cannot be
// read or lies on a pseudo file system. Waits as long as the file system does.
std::vector<std::string> ListSubfolders(const std::string& path);
