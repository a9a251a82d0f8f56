#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/shell_tree_ctrl.h"
#include "uikit/home_base_dialog.h"
#include "uikit/skin_scroll_wnd.h"

// The folder picker (skin element "SelExportPath"): the folder tree of CShellTreeCtrl over the
// dialog's buttons. The home page's scan button runs it:
//
//   SelExportPathDlg picker(homePage);
//   if (picker.DoModal() == IDOK) location = picker.SelectedPath();
//
// The tree starts with its root, the desktop folder, selected; every selection replaces
// SelectedPath(), and the scan button (100) ends the dialog with IDOK and the last one. Cancel
// and the caption's close button (148) end it with IDCANCEL. UI thread only.
class SelExportPathDlg : public HomeBaseDialog {
 public:
  static constexpr int32_t kScanId = 100;
  static constexpr int32_t kTreeId = 1000;
  static constexpr ui::ColorRef kBodyFill = 0x201915;
  static constexpr ui::ColorRef kTreeBackground = 0xFFFFFF;
  static constexpr ui::Rect kDefaultTreeRect{0, 0, 600, 270};

  explicit SelExportPathDlg(ui::WindowHandle parent);
  ~SelExportPathDlg() override;

  // The folder of the last selected row; after IDOK, the folder to scan.
  const std::string& SelectedPath() const { return selectedPath; }

  // The places the tree starts from instead of the machine's (before DoModal).
  void SetPlaces(CShellTreeCtrl::Places places) { this->places = std::move(places); }
  CShellTreeCtrl& FolderTree() { return folderTree; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawClient(ui::DeviceContext& dc, const ui::Rect& client) override;

 private:
  std::string selectedPath;
  std::optional<CShellTreeCtrl::Places> places;  // empty: the machine's
  CShellTreeCtrl folderTree;
  // Skinned scroll bars around the tree; goes before the tree.
  std::unique_ptr<CSkinScrollWnd> treeFrame;
};
