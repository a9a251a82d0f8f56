/*
 * Builds the folder picker: on init it lays itself out from the "SelExportPath" skin element,
 * creates the folder tree in the client window, fills it from the set places or the machine's,
 * selects the root and wraps the tree in skinned scroll bars. Each tree selection overwrites
 * selectedPath through a callback. The scan button's command ends the dialog with IDOK, and every
 * other message goes to the base dialog.
 */
#include "app/sel_export_path_dlg.h"

#include "platform/ui/device_context.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr std::string_view kElement = "SelExportPath";
constexpr int32_t kScrollBarBitmap = 1008;
constexpr int32_t kTreeFontHeight = 15;
constexpr int32_t kTreeFontWeight = 400;

}  // namespace

SelExportPathDlg::SelExportPathDlg(WindowHandle parent) : HomeBaseDialog(kPopupTemplate, parent) {}

SelExportPathDlg::~SelExportPathDlg() = default;

bool SelExportPathDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(kElement);
  SkinResources& skin = SkinResources::Instance();
  SetWindowText(Handle(), skin.TranslateCaption("Scanadriver"));

  Rect place = SkinPartRect(kElement, "Tree", kDefaultTreeRect);
  if (!folderTree.Create(ClientWindow(), place,
                         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                         kTreeId)) {
    // If the tree cannot be made, the dialog still opens without it; SelectedPath() stays empty,
    // which PickScanFolder treats as no choice.
    return true;
  }
  ShowWindow(folderTree.Handle(), SW_SHOW);
  folderTree.SetBkColor(kTreeBackground);
  folderTree.SetFont(skin.GetFont(kTreeFontHeight, kTreeFontWeight, ui::Underline::No));
  folderTree.SetSelectionCallback([this](const std::string& path) { selectedPath = path; });
  folderTree.Fill(places ? *places : CShellTreeCtrl::MachinePlaces());
  if (TreeItem root = folderTree.GetRootItem()) folderTree.SelectItem(root);
  treeFrame = SkinWndScroll(folderTree.Handle(),
                            skin.LoadBitmapResource(SkinResources::kBitmapType, kScrollBarBitmap));
  return true;
}

LResult SelExportPathDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  // Handled before the base dialog sees it, so the scan button ends the dialog with IDOK and
  // whatever selectedPath holds; an empty path is not checked here.
  if (message == WM_COMMAND && LoWord(wParam) == kScanId) {
    EndDialog(IDOK);
    return 0;
  }
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

void SelExportPathDlg::DrawClient(DeviceContext& dc, const Rect& client) {
  dc.FillRect(client, kBodyFill);
}
