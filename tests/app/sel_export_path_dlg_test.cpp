#include "app/sel_export_path_dlg.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "dialog_test_support.h"
#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "storage/drive_space.h"
#include "ui_test_support.h"
#include "uikit/format_translated.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// The labels of a row's children, in order.
std::vector<std::string> ChildLabels(CShellTreeCtrl& tree, TreeItem parent) {
  std::vector<std::string> labels;
  for (TreeItem child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
    labels.push_back(tree.GetItemText(child));
  }
  return labels;
}

int32_t TextWidth(const Font& font, std::string_view text) {
  Surface nothing(0, 0);
  DeviceContext dc(nothing);
  dc.SelectFont(font);
  return dc.GetTextExtent(text).width;
}

// A volume's label: its name, blanks up to the label width, its space text.
void ExpectVolumeLabel(CShellTreeCtrl& tree, const std::string& label, const std::string& name,
                       const std::string& space) {
  ASSERT_TRUE(label.starts_with(name)) << label;
  ASSERT_TRUE(label.ends_with(space)) << label;
  ASSERT_GT(label.size(), name.size() + space.size()) << label;
  std::string padding = label.substr(name.size(), label.size() - name.size() - space.size());
  EXPECT_EQ(padding.find_first_not_of(' '), std::string::npos) << label;
  std::string head = label.substr(0, label.size() - space.size());
  EXPECT_GE(TextWidth(tree.GetFont(), head), CShellTreeCtrl::kLabelWidth) << label;
  // One blank less would do: the padding stops at the width.
  if (padding.size() > 1) {
    EXPECT_LT(TextWidth(tree.GetFont(), head.substr(0, head.size() - 1)),
              CShellTreeCtrl::kLabelWidth)
        << label;
  }
}

std::string SpaceText(const std::string& mountPoint) {
  std::string text;
  float used = 0;
  EXPECT_EQ(GetDriveSpaceText(mountPoint, ProgramCopy::T("FreeOf"), text, used), 0) << mountPoint;
  return text;
}

std::string DriveName(std::string_view volumeName) {
  return FormatTranslated(ProgramCopy::T("Localdisk"), volumeName);
}

class SelExportPathDlgTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    home = tree.Folder("home");
    desktop = tree.Folder("home/Desktop");
    tree.Folder("home/Desktop/Alpha/One");
    tree.Folder("home/Desktop/Alpha/Two");
    tree.Write("home/Desktop/Alpha/readme.txt", "text");
    tree.Folder("home/Desktop/.hidden");
    tree.Folder("home/Desktop/beta");
    tree.Folder("home/Desktop/Empty");
    tree.Write("home/Desktop/notes.txt", "text");
    fs::create_directory_symlink(desktop + "/Alpha", desktop + "/link");
  }

  // The desktop and home of the fixture, with the root volume of this machine.
  CShellTreeCtrl::Places FixturePlaces() const {
    CShellTreeCtrl::Places places;
    places.desktop = desktop;
    places.home = home;
    std::optional<platform::MountPoint> root = platform::FindMountPoint("/");
    EXPECT_TRUE(root);
    if (root) places.volumes.push_back({*root, false});
    return places;
  }

  // Runs the picker on `places` with `script` inside its loop; returns DoModal's result.
  intptr_t RunPicker(SelExportPathDlg& picker, const std::function<void()>& script) {
    return RunScripted(
        picker, [&] { return picker.DoModal(); }, script);
  }

  ProgramCopy program;
  TempTree tree;
  std::string home;
  std::string desktop;
};

TEST_F(SelExportPathDlgTest, ListsTheDesktopHomeAndTheMountedVolumesWithTheirSpace) {
  // A volume of our own, mounted where the user could mount one; the machine's desktop and
  // home are the fixture's.
  std::string volume = tree.Folder("volume");
  bool mounted = geteuid() == 0 && mount("zz-picker", volume.c_str(), "tmpfs", 0, "size=8m") == 0;
  ScopedEnvironment homeVariable("HOME", home);
  ScopedEnvironment configVariable("XDG_CONFIG_HOME", home + "/.config");
  CShellTreeCtrl::Places places = CShellTreeCtrl::MachinePlaces();
  if (!mounted) {
    // Without the right to mount, a mount table entry stands for it.
    platform::MountPoint fixture;
    fixture.path = volume;
    fixture.fileSystem = "ext4";
    places.volumes.push_back({fixture, false});
  }
  EXPECT_EQ(places.desktop, desktop);
  EXPECT_EQ(places.home, home);

  SelExportPathDlg picker({});
  picker.SetPlaces(places);
  RunPicker(picker, [&] {
    EXPECT_EQ(GetWindowText(picker.Handle()), ProgramCopy::T("Scanadriver"));
    CShellTreeCtrl& folders = picker.FolderTree();
    TreeItem root = folders.GetRootItem();
    ASSERT_TRUE(root);
    EXPECT_EQ(folders.GetItemText(root), "Desktop");
    EXPECT_EQ(folders.PathOf(root), desktop);
    EXPECT_EQ(folders.GetSelectedItem(), root);

    // Home, the volumes, then the desktop's folders.
    size_t volumes = 0;
    TreeItem child = folders.GetChildItem(root);
    ASSERT_TRUE(child);
    EXPECT_EQ(folders.GetItemText(child), "home");
    EXPECT_EQ(folders.PathOf(child), home);
    for (child = folders.GetNextSiblingItem(child); child && volumes < places.volumes.size();
         child = folders.GetNextSiblingItem(child), ++volumes) {
      EXPECT_EQ(folders.PathOf(child), places.volumes[volumes].mount.path);
    }
    EXPECT_EQ(volumes, places.volumes.size());
    std::vector<std::string> rest;
    for (; child; child = folders.GetNextSiblingItem(child)) {
      rest.push_back(folders.GetItemText(child));
    }
    EXPECT_EQ(rest, (std::vector<std::string>{".hidden", "Alpha", "beta", "Empty"}));

    // The root of the file system is the first volume.
    TreeItem rootVolume = folders.FindChild(root, "/");
    ASSERT_TRUE(rootVolume);
    std::string label = folders.GetItemText(rootVolume);
    std::string freeOf = " " + ProgramCopy::T("FreeOf") + " ";
    EXPECT_NE(label.find(freeOf), std::string::npos) << label;
    std::string name = DriveName("/");
    ExpectVolumeLabel(folders, label, name,
                      label.substr(label.find_first_not_of(' ', name.size())));

    TreeItem ours = folders.FindChild(root, volume);
    ASSERT_TRUE(ours) << "no row for " << volume;
    std::string space = mounted ? "8.00 MB" + freeOf + "8.00 MB" : SpaceText(volume);
    ExpectVolumeLabel(folders, folders.GetItemText(ours), DriveName("volume"), space);
    SaveWindowPng(picker.Handle(), ui::testing::ScreenPath("sel_export_path_dlg.png"));
    ClickCaptionButton(picker, HomeBaseDialog::kCloseId);
  });
  if (mounted) umount2(volume.c_str(), MNT_DETACH);
}

TEST_F(SelExportPathDlgTest, ReadsAFoldersChildrenTheFirstTimeItIsExpanded) {
  SelExportPathDlg picker({});
  picker.SetPlaces(FixturePlaces());
  RunPicker(picker, [&] {
    CShellTreeCtrl& folders = picker.FolderTree();
    TreeItem root = folders.GetRootItem();
    TreeItem alpha = folders.FindChild(root, desktop + "/Alpha");
    TreeItem empty = folders.FindChild(root, desktop + "/Empty");
    ASSERT_TRUE(alpha && empty);
    // Hidden folders are there; files and links are not.
    EXPECT_TRUE(folders.FindChild(root, desktop + "/.hidden"));
    EXPECT_FALSE(folders.FindChild(root, desktop + "/notes.txt"));
    EXPECT_FALSE(folders.FindChild(root, desktop + "/link"));

    // Not read before it is opened; a button all the same.
    EXPECT_FALSE(folders.IsLoaded(alpha));
    EXPECT_FALSE(folders.GetChildItem(alpha));
    EXPECT_TRUE(folders.ItemHasChildren(alpha));

    // Opened with a double click on its row, as a user does.
    Rect row;
    ASSERT_TRUE(folders.GetItemRect(alpha, row, ui::TreeCtrl::ItemPart::Text));
    inject::Click(folders.Handle(), Middle(row));
    inject::Click(folders.Handle(), Middle(row));
    PumpUntilIdle();
    EXPECT_TRUE(folders.IsLoaded(alpha));
    EXPECT_EQ(ChildLabels(folders, alpha), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(folders.PathOf(folders.GetChildItem(alpha)), desktop + "/Alpha/One");

    // Read once: closing and opening again neither reads it again nor doubles the rows.
    tree.Folder("home/Desktop/Alpha/Three");
    folders.Expand(alpha, TVE_COLLAPSE);
    folders.Expand(alpha, TVE_EXPAND);
    EXPECT_EQ(ChildLabels(folders, alpha), (std::vector<std::string>{"One", "Two"}));

    // A folder without folders loses its button once it is opened.
    folders.Expand(empty, TVE_EXPAND);
    EXPECT_TRUE(folders.IsLoaded(empty));
    EXPECT_FALSE(folders.ItemHasChildren(empty));
    ClickClientItem(picker, HomeBaseDialog::kCloseId);
  });
}

TEST_F(SelExportPathDlgTest, OkReturnsTheLastSelectionAndCancelReturnsNothing) {
  const struct {
    const char* name;
    std::vector<std::string> select;  // relative to the desktop, in order
    int32_t button;                   // a client item, or the caption's close button
    bool caption;
    intptr_t result;
    std::string path;
  } cases[] = {
      {"OK at once: the desktop", {}, SelExportPathDlg::kScanId, false, IDOK, desktop},
      {"OK after two selections: the last",
       {"Alpha", "Alpha/Two"},
       SelExportPathDlg::kScanId,
       false,
       IDOK,
       desktop + "/Alpha/Two"},
      {"the cancel button", {"beta"}, HomeBaseDialog::kCloseId, false, IDCANCEL, ""},
      {"the caption's close button", {"beta"}, HomeBaseDialog::kCloseId, true, IDCANCEL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelExportPathDlg picker({});
    picker.SetPlaces(FixturePlaces());
    intptr_t result = RunPicker(picker, [&] {
      CShellTreeCtrl& folders = picker.FolderTree();
      TreeItem parent = folders.GetRootItem();
      for (const std::string& relative : c.select) {
        TreeItem item = folders.FindChild(parent, desktop + "/" + relative);
        if (!item) {  // a folder inside the one selected before
          folders.Expand(parent, TVE_EXPAND);
          item = folders.FindChild(parent, desktop + "/" + relative);
        }
        ASSERT_TRUE(item) << relative;
        Rect row;
        ASSERT_TRUE(folders.GetItemRect(item, row, ui::TreeCtrl::ItemPart::Text));
        inject::Click(folders.Handle(), Middle(row));
        PumpUntilIdle();
        EXPECT_EQ(picker.SelectedPath(), desktop + "/" + relative);
        parent = item;
      }
      if (c.caption) {
        ClickCaptionButton(picker, c.button);
      } else {
        ClickClientItem(picker, c.button);
      }
    });
    EXPECT_EQ(result, c.result);
    if (result == IDOK) {
      EXPECT_EQ(picker.SelectedPath(), c.path);
    }
  }
}

// A space query that hangs for one folder until the test lets it go, as a hung network mount
// does; shared with the worker thread, which may outlive the dialog.
struct HangingQuery {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  bool returned = false;

  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  void WaitUntilReturned() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return returned; });
  }
};

TEST_F(SelExportPathDlgTest, ARemoteVolumeNeverHoldsTheDialogUp) {
  std::string share = tree.Folder("share");
  tree.Folder("share/Documents");
  tree.Folder("share/Music");
  CShellTreeCtrl::Places places = FixturePlaces();
  platform::MountPoint nfs;
  nfs.path = share;
  nfs.fileSystem = "nfs4";
  places.volumes.push_back({nfs, false});
  platform::MountPoint stick;
  stick.path = tree.Folder("stick");
  stick.fileSystem = "vfat";
  places.volumes.push_back({stick, true});

  std::shared_ptr<HangingQuery> hanging;
  const std::string remoteSpace = "1.00 GB free of 2.00 GB";
  const std::string localSpace = "3.00 GB free of 4.00 GB";
  for (bool closeWhileHanging : {false, true}) {
    SCOPED_TRACE(closeWhileHanging ? "closed while it hangs" : "answered while open");
    hanging = std::make_shared<HangingQuery>();
    SelExportPathDlg picker({});
    picker.SetPlaces(places);
    picker.FolderTree().SetSpaceQuery([=](const std::string& mountPoint, std::string& text) {
      if (mountPoint != share) {
        text = localSpace;
        return 0;
      }
      std::unique_lock lock(hanging->mutex);
      hanging->changed.wait(lock, [&] { return hanging->released; });
      text = remoteSpace;
      hanging->returned = true;
      hanging->changed.notify_all();
      return 0;
    });
    intptr_t result = RunPicker(picker, [&] {
      CShellTreeCtrl& folders = picker.FolderTree();
      TreeItem root = folders.GetRootItem();
      TreeItem remote = folders.FindChild(root, share);
      TreeItem removable = folders.FindChild(root, stick.path);
      ASSERT_TRUE(remote && removable);
      ExpectVolumeLabel(folders, folders.GetItemText(removable), "Removable (" + stick.path + ")",
                        localSpace);
      // The dialog is up and the remote volume shows its name while its space is asked for.
      EXPECT_EQ(folders.GetItemText(remote), DriveName("share"));

      // Its folders are read on a worker too; a row says so meanwhile.
      folders.Expand(remote, TVE_EXPAND);
      EXPECT_EQ(ChildLabels(folders, remote),
                std::vector<std::string>{std::string(CShellTreeCtrl::kLoadingLabel)});
      PumpFor(10000, [&] { return ChildLabels(folders, remote).size() == 2; });
      EXPECT_EQ(ChildLabels(folders, remote), (std::vector<std::string>{"Documents", "Music"}));
      EXPECT_EQ(folders.PathOf(folders.GetChildItem(remote)), share + "/Documents");

      if (closeWhileHanging) {
        ClickClientItem(picker, SelExportPathDlg::kScanId);
        return;
      }
      hanging->Release();
      PumpFor(10000, [&] { return folders.GetItemText(remote).ends_with(remoteSpace); });
      ExpectVolumeLabel(folders, folders.GetItemText(remote), DriveName("share"), remoteSpace);
      ClickClientItem(picker, SelExportPathDlg::kScanId);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(picker.SelectedPath(), desktop);
    // The question returns after the dialog has gone; its answer is dropped.
    hanging->Release();
    hanging->WaitUntilReturned();
  }
}

}  // namespace
