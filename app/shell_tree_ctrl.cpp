#include "app/shell_tree_ctrl.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/excluded_path.h"
#include "platform/fs/file_status.h"
#include "platform/fs/folder_reader.h"
#include "platform/fs/user_folders.h"
#include "platform/ui/device_context.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "storage/drive_space.h"
#include "uikit/format_translated.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

std::string LastPart(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return "/";
  return std::string(path.substr(path.rfind('/') + 1));
}

std::string Join(const std::string& folder, std::string_view name) {
  return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

std::string Resolved(const std::string& path) {
  std::string resolved = platform::ResolvePath(path);
  return resolved.empty() ? path : resolved;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    char x = lower(a[i]);
    char y = lower(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

// What a worker thread hands back: the space text of a volume, or the folders of a row.
struct CShellTreeCtrl::Answer {
  enum class Kind { Space, Children };
  Kind kind = Kind::Space;
  uint64_t fill = 0;  // the Fill it belongs to; answers of an earlier one are dropped
  size_t entry = 0;
  int32_t spaceResult = -1;
  std::string spaceText;
  std::vector<std::string> children;
};

// The answers waiting for the UI thread, shared by the tree and its worker threads. A worker
// whose question never returns (a hung network mount) is never waited for: it owns a share of
// this and nothing of the tree, so it may outlive the tree, and the tree may close at any time.
struct CShellTreeCtrl::Pending {
  std::mutex mutex;
  std::vector<Answer> answers;
  WindowHandle window;
  bool posted = false;  // a kMsgAnswers is on its way: later answers join its batch
  bool closed = false;  // the tree is gone: answers are dropped
  uint64_t fill = 0;    // written on the UI thread only
};

CShellTreeCtrl::CShellTreeCtrl() : pending(std::make_shared<Pending>()) {}

CShellTreeCtrl::~CShellTreeCtrl() {
  std::lock_guard lock(pending->mutex);
  pending->closed = true;
  pending->answers.clear();
}

CShellTreeCtrl::Places CShellTreeCtrl::MachinePlaces() {
  Places places;
  places.desktop = Resolved(platform::DesktopFolder());
  places.home = Resolved(platform::HomeFolder());
  for (platform::MountPoint& mount : platform::ReadMountTable()) {
    if (mount.path != "/" && IsUnderSystemRoot(mount.path + "/")) continue;
    bool removable = platform::IsRemovableDisk(mount);
    places.volumes.push_back({std::move(mount), removable});
  }
  std::stable_sort(places.volumes.begin(), places.volumes.end(),
                   [](const Volume& a, const Volume& b) { return a.mount.path < b.mount.path; });
  return places;
}

CShellTreeCtrl::SpaceQuery CShellTreeCtrl::DefaultSpaceQuery() {
  // Translated here, on the UI thread; the workers only get the text.
  std::string freeOf = SkinResources::Instance().TranslateCaption("FreeOf");
  return [freeOf](const std::string& mountPoint, std::string& text) {
    float usedPercent = 0;
    return GetDriveSpaceText(mountPoint, freeOf, text, usedPercent);
  };
}

void CShellTreeCtrl::Fill(const Places& places) {
  DeleteAllItems();
  entries.clear();
  {
    std::lock_guard lock(pending->mutex);
    pending->answers.clear();
    ++pending->fill;
  }
  if (!spaceQuery) spaceQuery = DefaultSpaceQuery();
  if (icons.empty()) {
    icons.push_back(SkinResources::LoadSkinImageFile("tree_folder.png"));
    icons.push_back(SkinResources::LoadSkinImageFile("tree_drive.png"));
    SetImageList(&icons);
  }

  std::vector<platform::MountPoint> mounts;
  for (const Volume& volume : places.volumes) mounts.push_back(volume.mount);
  auto isRemote = [&](const std::string& path) {
    std::optional<platform::MountPoint> holder = platform::FindMountHolding(path, mounts);
    return holder && platform::IsRemoteFileSystemType(holder->fileSystem);
  };

  TreeItem root = Insert(TVI_ROOT, LastPart(places.desktop),
                         {places.desktop, {}, isRemote(places.desktop), false, {}});
  if (!places.home.empty() && places.home != places.desktop) {
    Insert(root, LastPart(places.home), {places.home, {}, isRemote(places.home), false, {}});
  }
  for (const Volume& volume : places.volumes) InsertVolume(root, volume);
  Expand(root, TVE_EXPAND);
}

TreeItem CShellTreeCtrl::Insert(TreeItem parent, std::string label, Entry entry, Icon icon) {
  TVINSERTSTRUCT insert;
  insert.parent = parent;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE;
  insert.item.text = std::move(label);
  insert.item.image = static_cast<int32_t>(icon);
  insert.item.param = static_cast<LParam>(entries.size());
  // A button until the first expanding shows whether there is anything inside: finding out
  // for every row would read every folder in view.
  insert.item.children = I_CHILDRENCALLBACK;
  entry.item = InsertItem(insert);
  entries.push_back(std::move(entry));
  return entries.back().item;
}

void CShellTreeCtrl::InsertVolume(TreeItem parent, const Volume& volume) {
  const platform::MountPoint& mount = volume.mount;
  std::string name = volume.removable
                         ? "Removable (" + mount.path + ")"
                         : FormatTranslated(SkinResources::Instance().TranslateCaption("Localdisk"),
                                            std::string_view(platform::VolumeName(mount)));
  bool remote = platform::IsRemoteFileSystemType(mount.fileSystem);
  std::string label = name;
  std::string space;
  if (!remote && spaceQuery(mount.path, space) == 0) label = PaddedLabel(name) + space;
  size_t index = entries.size();
  Insert(parent, std::move(label), {mount.path, {}, remote, false, name}, Icon::Drive);
  if (remote) {
    uint64_t fill = pending->fill;
    StartJob([query = spaceQuery, path = mount.path, index, fill] {
      Answer answer;
      answer.kind = Answer::Kind::Space;
      answer.fill = fill;
      answer.entry = index;
      answer.spaceResult = query(path, answer.spaceText);
      return answer;
    });
  }
}

std::string CShellTreeCtrl::PaddedLabel(std::string_view name) const {
  // A context over no pixels still measures text.
  Surface nothing(0, 0);
  DeviceContext dc(nothing);
  dc.SelectFont(GetFont());
  std::string label(name);
  // At least one blank, so that a long name never runs into the space text.
  do {
    label += ' ';
  } while (dc.GetTextExtent(label).width < kLabelWidth);
  return label;
}

void CShellTreeCtrl::LoadChildren(Entry& entry) {
  entry.loaded = true;
  size_t index = static_cast<size_t>(&entry - entries.data());
  if (!entry.remote) {
    AddChildren(index, ListSubfolders(entry.path));
    return;
  }
  InsertItem(kLoadingLabel, entry.item);
  uint64_t fill = pending->fill;
  StartJob([path = entry.path, index, fill] {
    Answer answer;
    answer.kind = Answer::Kind::Children;
    answer.fill = fill;
    answer.entry = index;
    answer.children = ListSubfolders(path);
    return answer;
  });
}

void CShellTreeCtrl::AddChildren(size_t entryIndex, const std::vector<std::string>& names) {
  // Copies: inserting moves the entries.
  TreeItem parent = entries[entryIndex].item;
  std::string folder = entries[entryIndex].path;
  bool remote = entries[entryIndex].remote;
  for (TreeItem child = GetChildItem(parent); child;) {
    TreeItem next = GetNextSiblingItem(child);
    if (!EntryOf(child)) DeleteItem(child);  // the loading row
    child = next;
  }
  SetRedraw(false);
  for (const std::string& name : names) {
    Insert(parent, name, {Join(folder, name), {}, remote, false, {}});
  }
  SetRedraw(true);
  if (!GetChildItem(parent)) {
    TVITEM item;
    item.mask = TVIF_CHILDREN;
    item.item = parent;
    item.children = 0;
    SetItem(item);
  }
}

void CShellTreeCtrl::StartJob(std::function<Answer()> job) {
  {
    std::lock_guard lock(pending->mutex);
    pending->window = Handle();
  }
  // Detached on purpose: a question to a hung mount may never return, and waiting for it would
  // freeze the window that closes the tree. The thread holds only its share of `pending`.
  std::thread([shared = pending, job = std::move(job)] {
    Answer answer = job();
    std::lock_guard lock(shared->mutex);
    if (shared->closed) return;
    shared->answers.push_back(std::move(answer));
    if (!shared->posted) shared->posted = PostMessage(shared->window, kMsgAnswers);
  }).detach();
}

void CShellTreeCtrl::TakeAnswers() {
  std::vector<Answer> answers;
  uint64_t fill = 0;
  {
    std::lock_guard lock(pending->mutex);
    answers.swap(pending->answers);
    pending->posted = false;
    fill = pending->fill;
  }
  for (Answer& answer : answers) {
    if (answer.fill != fill || answer.entry >= entries.size()) continue;
    if (answer.kind == Answer::Kind::Children) {
      AddChildren(answer.entry, answer.children);
    } else if (answer.spaceResult == 0) {
      const Entry& entry = entries[answer.entry];
      SetItemText(entry.item, PaddedLabel(entry.volumeLabel) + answer.spaceText);
    }
  }
}

CShellTreeCtrl::Entry* CShellTreeCtrl::EntryOf(TreeItem item) {
  if (!item) return nullptr;
  auto index = static_cast<size_t>(GetItemData(item));
  if (index >= entries.size() || entries[index].item != item) return nullptr;
  return &entries[index];
}

std::string CShellTreeCtrl::PathOf(TreeItem item) {
  Entry* entry = EntryOf(item);
  return entry ? entry->path : std::string();
}

TreeItem CShellTreeCtrl::FindChild(TreeItem parent, std::string_view path) {
  for (TreeItem child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
    if (Entry* entry = EntryOf(child); entry && entry->path == path) return child;
  }
  return {};
}

bool CShellTreeCtrl::IsLoaded(TreeItem item) {
  Entry* entry = EntryOf(item);
  return entry && entry->loaded;
}

LResult CShellTreeCtrl::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case OCM_NOTIFY: {
      auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
      if (!header || header->from != Handle()) break;
      const auto& info = *reinterpret_cast<const NMTREEVIEW*>(lParam);
      if (header->code == TVN_ITEMEXPANDING && info.action == TVE_EXPAND) {
        if (Entry* entry = EntryOf(info.itemNew.item); entry && !entry->loaded) {
          LoadChildren(*entry);
        }
        return 0;
      }
      if (header->code == TVN_SELCHANGED) {
        if (onSelect && info.itemNew.item) onSelect(PathOf(info.itemNew.item));
        return 0;
      }
      break;
    }
    case kMsgAnswers:
      TakeAnswers();
      return 0;
    case WM_DESTROY: {
      std::lock_guard lock(pending->mutex);
      pending->closed = true;
      pending->answers.clear();
      break;
    }
    default:
      break;
  }
  return TreeCtrl::WindowProc(message, wParam, lParam);
}

std::vector<std::string> ListSubfolders(const std::string& path) {
  std::vector<std::string> folders;
  platform::FolderReader reader;
  // A pseudo file system holds no files to scan, only the kernel's own folders.
  if (!reader.Open(path) || reader.IsOnPseudoFileSystem()) return folders;
  for (platform::FolderEntry entry; reader.Next(entry);) {
    platform::FileType type = entry.type;
    if (type == platform::FileType::Unknown) {
      std::optional<platform::FileStatus> status = reader.EntryStatus(entry.name.data());
      if (!status) continue;
      type = status->type;
    }
    if (type == platform::FileType::Folder) folders.emplace_back(entry.name);
  }
  std::sort(folders.begin(), folders.end(), LessIgnoringCase);
  return folders;
}
