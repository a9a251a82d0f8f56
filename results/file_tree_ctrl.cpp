/*
 * A tree control for duplicate groups that keeps its own data beside the base tree: itemInfos maps
 * each row to its TreeItemInfo, checkedItems holds the marked file rows, and hovered is the row
 * under the mouse. Groups enter through AddGroup and AddItem, which insert through the base tree's
 * own handler; marking goes through ToggleFile, ToggleGroup, AutoSelect and UnselectAll, which
 * keep each header's checkedCount in step with its rows. After a removal, PurgeRemovedGroups
 * deletes removed rows in batches with redraw off, and FinishPurge must follow to turn redraw on
 * again. Painting composes the visible rows off-screen, and the click areas use the same offsets
 * as the drawing.
 */
#include "results/file_tree_ctrl.h"

#include <algorithm>

#include "engine/size_text.h"
#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window.h"
#include "uikit/format_translated.h"
#include "uikit/skin_resources.h"

using ui::DeviceContext;
using ui::Rect;
using ui::TreeItem;

namespace {

// Font heights passed to GetFont: the bold first line and the normal second line.
constexpr int32_t kFirstTextHeight = 16;
constexpr int32_t kSecondTextHeight = 14;
// Where the row areas sit below the top of the row's text rectangle.
constexpr int32_t kHeaderAreaTop = 20;
// File rows place the checkbox, the category icon and the open button at this offset.
constexpr int32_t kFileAreaTop = 15;
// Shared by OpenButtonArea and DrawRow, so the button is hit where it is drawn.
constexpr int32_t kOpenButtonRightGap = 30;
constexpr int32_t kCountRightGap = 25;
constexpr int32_t kFileNameWidth = 100;
constexpr int32_t kSizeTextWidth = 50;
constexpr int32_t kPathGap = 20;
constexpr int32_t kPathRightGap = 60;

}  // namespace

// Created in Create; each row's openButton points at openNormal or openHover in this struct.
struct FileTreeCtrl::Pictures {
  ui::Image checkboxYes = SkinResources::LoadSkinImageFile("checkbox_yes.png");
  ui::Image checkboxNo = SkinResources::LoadSkinImageFile("checkbox_no.png");
  ui::Image collapsedArrow = SkinResources::LoadSkinImageFile("arrow3_normal.png");
  ui::Image expandedArrow = SkinResources::LoadSkinImageFile("arrow2_normal.png");
  ui::Image openNormal = SkinResources::LoadSkinImageFile("preview_normal.png");
  ui::Image openHover = SkinResources::LoadSkinImageFile("preview_hover.png");
  // Category icons by category number; 0 stands for every number outside 1 to 4.
  ui::Image icons[5] = {SkinResources::LoadSkinImageFile("tree_item_oth.png"),
                        SkinResources::LoadSkinImageFile("tree_item_pic.png"),
                        SkinResources::LoadSkinImageFile("tree_item_vid.png"),
                        SkinResources::LoadSkinImageFile("tree_item_doc.png"),
                        SkinResources::LoadSkinImageFile("tree_item_aud.png")};
};

FileTreeCtrl::FileTreeCtrl() = default;

FileTreeCtrl::~FileTreeCtrl() {
  // The window goes while this object still answers its messages.
  if (Handle()) ui::DestroyWindow(Handle());
}

bool FileTreeCtrl::Create(ui::WindowHandle parent, const Rect& rect, uint32_t style, int32_t id) {
  if (!TreeCtrl::Create(parent, rect, style, id)) return false;
  // Until this runs, CheckBoxArea, ExpandArrowArea and OpenButtonArea return empty rectangles and
  // OnPaint draws nothing.
  pictures = std::make_unique<Pictures>();
  SetItemHeight(kItemHeight);
  SetIndent(kIndent);
  return true;
}

// --- Rows ---

TreeItem FileTreeCtrl::AddItem(TreeItem parent, TreeItemInfo info, TreeItem insertAfter) {
  ui::EnableWindow(Handle(), true);
  // The tree's own handler answers here and below, without the round through the window
  // registry and the scroll frame's procedure: a fill adds hundreds of thousands of rows, and
  // the frame learns of them from the SetRedraw that ends each batch.
  bool root = parent.IsNull() || parent == ui::TVI_ROOT;
  // The tree's unit row height, kept at 1 or more so the division below never divides by zero.
  auto unit =
      std::max<int32_t>(1, static_cast<int32_t>(TreeCtrl::WindowProc(ui::TVM_GETITEMHEIGHT, 0, 0)));
  ui::TVINSERTSTRUCT insert;
  insert.parent = root ? ui::TVI_ROOT : parent;
  insert.insertAfter = insertAfter;
  insert.item.mask = ui::TVIF_TEXT | ui::TVIF_INTEGRAL;
  insert.item.text = PaddedRowText(info.firstText);
  // The row spans a whole number of units: a height of 55 over a unit of 10 gives 5 units;
  // anything under one unit still gets 1.
  insert.item.integral = std::max(1, (root ? kRootRowHeight : kChildRowHeight) / unit);
  TreeItem row{static_cast<uint32_t>(
      TreeCtrl::WindowProc(ui::TVM_INSERTITEM, 0, reinterpret_cast<ui::LParam>(&insert)))};
  // A failed insert stores no data for the row.
  if (row.IsNull()) return row;
  // Only file rows enter checkedItems; a header's checked flag is recounted from its rows.
  bool marked = info.checked && !info.isHeader;
  itemInfos.Insert(row, std::move(info));
  if (marked) checkedItems.Insert(row);
  return row;
}

TreeItem FileTreeCtrl::AddGroup(const GroupRows& group) {
  // When the header cannot be added, its files are not added either.
  TreeItem header = AddItem(ui::TVI_ROOT, group.header);
  if (header.IsNull()) return header;
  for (const TreeItemInfo& file : group.files) AddItem(header, file);
  return header;
}

void FileTreeCtrl::ResetItems() {
  // Redraw stays off while every row goes, so the tree does not repaint after each deletion.
  SetRedraw(false);
  itemInfos.Clear();
  checkedItems.Clear();
  hovered = {};
  DeleteAllItems();
  SetRedraw(true);
}

TreeItemInfo FileTreeCtrl::GetItemInfo(TreeItem row) const {
  const TreeItemInfo* info = itemInfos.Find(row);
  // A row without stored data yields a default info, copied out.
  return info ? *info : TreeItemInfo{};
}

std::vector<TreeItem> FileTreeCtrl::ChildRows(TreeItem header) {
  std::vector<TreeItem> rows;
  for (TreeItem child = Child(header); child; child = Next(child)) {
    rows.push_back(child);
  }
  return rows;
}

// Only headers are recounted: each counts its own child rows whose file is marked removed.
void FileTreeCtrl::RecountRemoved() {
  itemInfos.ForEach([&](TreeItem row, TreeItemInfo& info) {
    if (!info.isHeader) return;
    info.removedCount = 0;
    for (TreeItem child = Child(row); child; child = Next(child)) {
      const TreeItemInfo* file = itemInfos.Find(child);
      if (file && file->FileRemoved()) ++info.removedCount;
    }
  });
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
}

// Drops the stored data and mark of the row and its direct children, and forgets hovered when it
// points at one of them, before the base tree deletes the row.
void FileTreeCtrl::DeleteRow(TreeItem row) {
  for (TreeItem child = Child(row); child; child = Next(child)) {
    itemInfos.Erase(child);
    checkedItems.Erase(child);
    if (hovered == child) hovered = {};
  }
  itemInfos.Erase(row);
  checkedItems.Erase(row);
  if (hovered == row) hovered = {};
  DeleteItem(row);
}

bool FileTreeCtrl::PurgeGroup(TreeItem header, std::string_view itemsWord) {
  TreeItem child = Child(header);
  while (child) {
    // Taken before DeleteRow, since the deleted row can no longer lead to its sibling.
    TreeItem next = Next(child);
    const TreeItemInfo* info = itemInfos.Find(child);
    if (info && info->FileRemoved()) DeleteRow(child);
    child = next;
  }
  TreeItem first = Child(header);
  TreeItemInfo* info = itemInfos.Find(header);
  // Without data, or with fewer than two rows left, the group is no longer a set of duplicates and
  // goes entirely.
  if (!info || !first || !Next(first)) {
    DeleteRow(header);
    return false;
  }
  // The header names its first file row, which is not the file it named before when that one
  // went.
  const TreeItemInfo* firstFile = itemInfos.Find(first);
  // Example: when the first file row went, the second becomes first, and the header takes over its
  // record and name.
  if (firstFile && firstFile->file && firstFile->file != info->file) {
    info->file = firstFile->file;
    info->firstText = std::string(firstFile->file->name);
    SetItemText(header, PaddedRowText(info->firstText));
  }
  // Also resets the header's counts and second line to the rows that remain.
  CountGroup(header, itemsWord);
  return true;
}

// Counts only rows that still hold a listed file, summing their sizes; removedCount is set to 0
// here.
void FileTreeCtrl::CountGroup(TreeItem header, std::string_view itemsWord) {
  TreeItemInfo* info = itemInfos.Find(header);
  if (!info) return;
  int32_t files = 0;
  int32_t checked = 0;
  int64_t bytes = 0;
  for (TreeItem row = Child(header); row; row = Next(row)) {
    const TreeItemInfo* file = itemInfos.Find(row);
    if (!file || !file->HasListedFile()) continue;
    ++files;
    bytes += file->file->size;
    if (file->checked) ++checked;
  }
  info->fileCount = files;
  info->checkedCount = checked;
  info->checked = checked > 0;
  info->removedCount = 0;
  info->secondText = HeaderSecondText(bytes, files, itemsWord);
}

void FileTreeCtrl::UpdateHeaderTexts() {
  // One translation serves every header.
  std::string items = SkinResources::Instance().TranslateCaption("Items");
  for (TreeItem header = FirstRoot(); header; header = Next(header)) CountGroup(header, items);
  ui::InvalidateRect(Handle(), ui::Erase::No);
}

// Returns the header to continue from, or a null row when every group is done; call again with it,
// and call FinishPurge after the last call. Example: 250 groups with maxGroups 100 take three
// calls.
TreeItem FileTreeCtrl::PurgeRemovedGroups(TreeItem from, size_t maxGroups) {
  SetRedraw(false);
  // Translated once: the language file is read afresh on every lookup.
  std::string items = SkinResources::Instance().TranslateCaption("Items");
  TreeItem header = from;
  // Every visited group counts toward maxGroups, kept or deleted.
  for (size_t done = 0; header && done < maxGroups; ++done) {
    // Taken before PurgeGroup, which may delete this header.
    TreeItem next = Next(header);
    PurgeGroup(header, items);
    header = next;
  }
  return header;
}

void FileTreeCtrl::FinishPurge() {
  SetRedraw(true);
  if (callBack) callBack->OnSelectionChanged();
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
}

void FileTreeCtrl::PurgeRemovedItems() {
  // One pass over every group.
  PurgeRemovedGroups(FirstRoot(), SIZE_MAX);
  FinishPurge();
}

// --- Marking ---

void FileTreeCtrl::Changed() {
  // callBack may be unset; then only the repaint happens.
  if (callBack) callBack->OnSelectionChanged();
  ui::InvalidateRect(Handle(), ui::Erase::No);
}

void FileTreeCtrl::ToggleFile(TreeItem row) {
  TreeItemInfo* info = Info(row);
  // Header rows are marked through ToggleGroup, never here.
  if (!info || info->isHeader) return;
  info->checked = !info->checked;
  if (info->checked) {
    checkedItems.Insert(row);
  } else {
    checkedItems.Erase(row);
  }
  Changed();
  // Brings the header's checkedCount and checked flag in line with its rows.
  RecountGroupChecked(Parent(row));
}

void FileTreeCtrl::ToggleGroup(TreeItem header) {
  TreeItemInfo* info = Info(header);
  if (!info || !info->isHeader) return;
  // The header's own flag decides: a checked group is unmarked entirely, an unchecked one is
  // marked.
  bool state = !info->checked;
  info->checked = state;
  SetGroupChecked(header, state);
  Changed();
  RecountGroupChecked(header);
}

void FileTreeCtrl::SetGroupChecked(TreeItem header, bool state) {
  TreeItem first = Child(header);
  for (TreeItem child = first; child; child = Next(child)) {
    TreeItemInfo* info = Info(child);
    if (!info) continue;
    // The first row stays unmarked, so one copy of the group is always kept. Example: a group of
    // three files gets its second and third rows marked and a checkedCount of 2.
    info->checked = state && child != first;
    if (info->checked) {
      checkedItems.Insert(child);
    } else {
      checkedItems.Erase(child);
    }
  }
}

// The header counts as checked when any of its rows is marked.
void FileTreeCtrl::RecountGroupChecked(TreeItem header) {
  TreeItemInfo* info = Info(header);
  if (!info) return;
  int32_t count = 0;
  for (TreeItem child = Child(header); child; child = Next(child)) {
    const TreeItemInfo* file = Info(child);
    if (file && file->checked) ++count;
  }
  info->checkedCount = count;
  info->checked = count > 0;
}

// Marks every group but its first row, and repaints; callBack is not called here.
void FileTreeCtrl::AutoSelect() {
  for (TreeItem header = FirstRoot(); header; header = Next(header)) {
    TreeItemInfo* info = Info(header);
    if (!info) continue;
    info->checked = true;
    SetGroupChecked(header, true);
    RecountGroupChecked(header);
  }
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
}

void FileTreeCtrl::UnselectAll() {
  // Only headers act in this walk; SetGroupChecked unmarks their rows.
  itemInfos.ForEach([&](TreeItem row, TreeItemInfo& info) {
    if (!info.isHeader) return;
    info.checked = false;
    info.checkedCount = 0;
    SetGroupChecked(row, false);
  });
  // Cleared again afterwards, so no marked row is left behind.
  checkedItems.Clear();
  if (callBack) callBack->OnSelectionChanged();
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
}

FileTreeCtrl::SelectionTotals FileTreeCtrl::CountSelection() {
  SelectionTotals totals;
  // Besides the totals, each header's checked flag is set anew to whether any of its marked rows
  // still holds a listed file.
  itemInfos.ForEach([&](TreeItem row, TreeItemInfo& header) {
    if (!header.isHeader) return;
    bool counted = false;
    for (TreeItem child = Child(row); child; child = Next(child)) {
      const TreeItemInfo* info = itemInfos.Find(child);
      if (!info || !info->checked || !info->HasListedFile()) continue;
      ++totals.files;
      totals.bytes += info->file->size;
      counted = true;
    }
    header.checked = counted;
  });
  return totals;
}

std::string FileTreeCtrl::SelectionSummary() {
  SelectionTotals totals = CountSelection();
  // Nothing marked gives an empty summary.
  if (totals.files == 0) return {};
  return FormatTranslated(SkinResources::Instance().TranslateCaption("SelectItems"),
                          SizeText(totals.bytes), totals.files);
}

// A group counts when at least one listed row is marked and no listed row stays unmarked; rows
// without a listed file are ignored, and marks are read from checkedItems.
int32_t FileTreeCtrl::GroupsLosingAllCopies() {
  int32_t groups = 0;
  for (TreeItem header = FirstRoot(); header; header = Next(header)) {
    bool anyLeft = false;
    bool anyMarked = false;
    for (TreeItem child = Child(header); child; child = Next(child)) {
      const TreeItemInfo* info = itemInfos.Find(child);
      if (!info || !info->HasListedFile()) continue;
      if (checkedItems.Contains(child)) {
        anyMarked = true;
      } else {
        anyLeft = true;
      }
    }
    if (anyMarked && !anyLeft) ++groups;
  }
  return groups;
}

// Asks the base tree's handler directly; `code` chooses which neighbour of `row` is returned.
TreeItem FileTreeCtrl::Query(uint32_t code, TreeItem row) {
  return TreeItem{static_cast<uint32_t>(
      TreeCtrl::WindowProc(ui::TVM_GETNEXTITEM, code, static_cast<ui::LParam>(row.value)))};
}

// --- Row areas ---

Rect FileTreeCtrl::CheckBoxArea(TreeItem row) {
  Rect text;
  const TreeItemInfo* info = Info(row);
  if (!info || !pictures || !GetItemRect(row, text, ItemPart::Text)) return {};
  // Header and file rows put the box at different heights; the box begins 9 pixels left of the
  // text rectangle, matching DrawRow.
  int32_t top = text.top + (info->isHeader ? kHeaderAreaTop : kFileAreaTop);
  return {text.left - 9, top, text.left - 9 + pictures->checkboxNo.Width(), text.bottom};
}

Rect FileTreeCtrl::ExpandArrowArea(TreeItem header) {
  Rect text;
  const TreeItemInfo* info = Info(header);
  if (!info || !info->isHeader || !pictures || !GetItemRect(header, text, ItemPart::Text))
    return {};
  // Matches arrowLeft in DrawRow: 19 pixels left of the text, plus the box width, plus 10.
  int32_t left = text.left - 19 + pictures->checkboxNo.Width() + 10;
  return {left, text.top + kHeaderAreaTop, left + pictures->collapsedArrow.Width(), text.bottom};
}

Rect FileTreeCtrl::OpenButtonArea(TreeItem row) {
  Rect text;
  const TreeItemInfo* info = Info(row);
  if (!info || info->isHeader || !pictures || !GetItemRect(row, text, ItemPart::Text)) return {};
  // The button is anchored to the client's right edge, not to the row's text rectangle.
  int32_t right = ui::GetClientRect(Handle()).right - kOpenButtonRightGap;
  ui::Size size = pictures->openNormal.GetSize();
  return Rect::FromSize({right - size.width, text.top + kFileAreaTop}, size);
}

const ui::Image& FileTreeCtrl::CategoryIcon(int32_t category) const {
  // Example: category 7 or 0 both fall back to icons[0].
  return pictures->icons[category >= 1 && category <= 4 ? category : 0];
}

// --- Messages ---

ui::LResult FileTreeCtrl::WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case ui::WM_PAINT:
      OnPaint();
      return 0;
    case ui::WM_ERASEBKGND:
      // Nonzero, so the base tree does not clear the background; OnPaint covers the whole client
      // area itself.
      return 1;
    case ui::WM_LBUTTONDOWN:
    case ui::WM_LBUTTONDBLCLK:
      OnLButtonDown(wParam, lParam);
      return 0;
    case ui::WM_LBUTTONUP:
    case ui::WM_MOUSEWHEEL:
    case ui::WM_VSCROLL:
      // Repaints, then lets the base tree handle the message as well.
      ui::InvalidateRect(Handle(), ui::Erase::Yes);
      break;
    case ui::WM_MOUSEMOVE:
      OnMouseMove(ui::UnpackPoint(lParam));
      break;
    case ui::WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case ui::OCM_NOTIFY: {
      const auto* header = reinterpret_cast<const ui::NotifyHeader*>(lParam);
      // Clicks reported through the reflected notification only repaint the list.
      if (header && (header->code == ui::NM_CLICK || header->code == ui::NM_DBLCLK)) {
        ui::InvalidateRect(Handle(), ui::Erase::Yes);
      }
      return 0;
    }
    default:
      break;
  }
  return TreeCtrl::WindowProc(message, wParam, lParam);
}

void FileTreeCtrl::OnLButtonDown(ui::WParam wParam, ui::LParam lParam) {
  ui::Point point = ui::UnpackPoint(lParam);
  TreeItem row = HitTest(point);
  const TreeItemInfo* info = Info(row);
  // Clicks off any known row go to the base tree unchanged.
  if (row.IsNull() || !info) {
    TreeCtrl::WindowProc(ui::WM_LBUTTONDOWN, wParam, lParam);
    return;
  }
  ui::SetFocus(Handle());
  if (info->isHeader) {
    if (CheckBoxArea(row).Contains(point)) {
      ToggleGroup(row);
      return;
    }
    Rect arrow = ExpandArrowArea(row);
    // Every point from just inside the arrow rightwards, the header text included, expands or
    // collapses the group; the checkbox was tested first.
    if (point.x >= arrow.left + 3) {
      // The row's real state decides, so the arrow and the rows below always agree.
      bool expanded = (GetItemState(row, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED) != 0;
      Expand(row, expanded ? ui::TVE_COLLAPSE : ui::TVE_EXPAND);
      // The row's data is looked up again after Expand, and collapsed copies the tree's state.
      if (TreeItemInfo* still = Info(row)) {
        still->collapsed = (GetItemState(row, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED) == 0;
      }
      ui::InvalidateRect(Handle(), ui::Erase::No);
    }
    return;
  }
  if (CheckBoxArea(row).Contains(point)) {
    ToggleFile(row);
    return;
  }
  // Elsewhere on a file row the click only moves the focus; the base tree never sees it.
  if (OpenButtonArea(row).Contains(point)) OpenFile(*info);
}

void FileTreeCtrl::OpenFile(const TreeItemInfo& info) {
  if (!info.HasListedFile() || !fileOpener) return;
  // A copy: the opener may show a dialog, during which the row can go.
  FileRecord file = *info.file;
  fileOpener(file);
}

void FileTreeCtrl::OnMouseMove(ui::Point point) {
  lastMouse = point;
  // Requested once; OnMouseLeave clears the flag so the next move asks again.
  if (!trackingLeave) trackingLeave = ui::TrackMouseEvent(Handle());
  TreeItem row = HitTest(point);
  TreeItemInfo* info = Info(row);
  if (info && !info->isHeader && pictures) {
    const ui::Image* picture =
        OpenButtonArea(row).Contains(point) ? &pictures->openHover : &pictures->openNormal;
    // Repaints only when the button's look changes, not on every move inside the row.
    if (info->openButton != picture) {
      info->openButton = picture;
      ui::InvalidateRect(Handle(), ui::Erase::No);
    }
  }
  // DrawRow gives the hovered row its hover shade.
  if (row != hovered) {
    hovered = row;
    ui::InvalidateRect(Handle(), ui::Erase::No);
  }
}

void FileTreeCtrl::OnMouseLeave() {
  trackingLeave = false;
  if (hovered.IsNull()) return;
  // The button the mouse was over shows its normal look again.
  if (TreeItemInfo* info = Info(hovered); info && info->openButton && pictures) {
    info->openButton = &pictures->openNormal;
  }
  hovered = {};
  ui::InvalidateRect(Handle(), ui::Erase::No);
}

// --- Painting ---

void FileTreeCtrl::OnPaint() {
  ui::PaintStruct paint;
  DeviceContext* target = ui::BeginPaint(Handle(), paint);
  if (!target) return;
  Rect client = ui::GetClientRect(Handle());
  if (!client.IsEmpty() && pictures) {
    // Every row is composed off-screen and copied out in one piece, so a scroll never shows
    // a half-drawn list.
    if (!buffer || buffer->GetSize() != client.GetSize()) {
      // Reallocated only when the client size changes.
      buffer = std::make_unique<ui::Surface>(client.Width(), client.Height());
    }
    DeviceContext dc(*buffer);
    // Alternating bands of kBandHeight pixels fill the whole buffer, the area below the last row
    // included.
    for (int32_t y = 0, band = 0; y < client.bottom; y += kBandHeight, ++band) {
      dc.FillRect({0, y, client.right, std::min(client.bottom, y + kBandHeight)},
                  band % 2 == 0 ? kHeaderShadeAlternate : kHeaderShade);
    }
    for (TreeItem row = GetFirstVisibleItem(); row; row = GetNextVisibleItem(row)) {
      Rect text;
      // Rows below the client end the walk; rows outside the invalid rectangle are not drawn.
      if (!GetItemRect(row, text, ItemPart::Text) || text.top >= client.bottom) break;
      if (text.bottom <= paint.paint.top || text.top >= paint.paint.bottom) continue;
      DrawRow(dc, row, text, client);
    }
    target->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0);
  }
  ui::EndPaint(Handle(), paint);
}

void FileTreeCtrl::DrawRow(DeviceContext& dc, TreeItem row, const Rect& text, const Rect& client) {
  const TreeItemInfo* found = Info(row);
  // A row without stored data is drawn from a default info.
  TreeItemInfo fallback;
  const TreeItemInfo& info = found ? *found : fallback;
  Rect background{client.left, text.top, client.right, text.bottom};
  dc.FillRect(background, row == hovered ? info.hoverShade : info.rowShade);

  const Pictures& p = *pictures;
  int32_t boxWidth = p.checkboxNo.Width();
  const ui::Image& box = info.checked ? p.checkboxYes : p.checkboxNo;
  if (info.isHeader) {
    SkinResources::DrawSkinImage(box, dc, text.left - 9, text.top + kHeaderAreaTop);
    bool expanded = (GetItemState(row, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED) != 0;
    const ui::Image& arrow = expanded ? p.expandedArrow : p.collapsedArrow;
    int32_t arrowLeft = text.left - 19 + boxWidth + 10;
    SkinResources::DrawSkinImage(arrow, dc, arrowLeft, text.top + kHeaderAreaTop);
    // The header texts begin 8 pixels right of the arrow.
    DrawHeaderTexts(dc, info, text, arrowLeft + p.collapsedArrow.Width() + 8, client);
    return;
  }
  SkinResources::DrawSkinImage(box, dc, text.left - 9, text.top + kFileAreaTop);
  const ui::Image& icon = CategoryIcon(info.category);
  int32_t iconLeft = text.left - 19 + boxWidth + 15;
  SkinResources::DrawSkinImage(icon, dc, iconLeft, text.top + kFileAreaTop);
  // The button shows only once openButton is set, which OnMouseMove does.
  if (info.openButton) {
    int32_t right = client.right - kOpenButtonRightGap;
    SkinResources::DrawSkinImage(*info.openButton, dc, right - info.openButton->Width(),
                                 text.top + kFileAreaTop);
  }
  DrawFileTexts(dc, info, text, iconLeft + icon.Width() + 5, client);
}

void FileTreeCtrl::DrawHeaderTexts(DeviceContext& dc, const TreeItemInfo& info, const Rect& text,
                                   int32_t textLeft, const Rect& client) {
  SkinResources& skin = SkinResources::Instance();
  ui::Font bold = skin.GetFont(kFirstTextHeight, 700, ui::Underline::No);
  ui::Font normal = skin.GetFont(kSecondTextHeight, 400, ui::Underline::No);

  // "checked / files" at the right, the file count ending kCountRightGap from the edge.
  int32_t countRight = client.right - kCountRightGap;
  // Example: fileCount 5 and checkedCount 3 read "3 / 5", the 3 in kCheckedCountColor.
  std::string total = FormatTranslated("/ %d", info.fileCount);
  std::string checked = FormatTranslated("%d", info.checkedCount);
  ui::FontScope font(dc, bold, info.textColor);
  int32_t totalWidth = dc.GetTextExtent(total).width;
  int32_t checkedWidth = dc.GetTextExtent(checked).width;
  int32_t spaceWidth = dc.GetTextExtent(" ").width;
  Rect totalBox{countRight - totalWidth, text.top + 18, countRight, text.top + 40};
  dc.DrawText(total, totalBox, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOCLIP);
  // The checked count ends one space's width left of the total.
  Rect checkedBox{totalBox.left - spaceWidth - checkedWidth, totalBox.top,
                  totalBox.left - spaceWidth, totalBox.bottom};
  dc.SetTextColor(kCheckedCountColor);
  dc.DrawText(checked, checkedBox, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOCLIP);

  // Both lines of the header end 20 pixels left of the count.
  int32_t textRight = checkedBox.left - 20;
  dc.SetTextColor(info.textColor);
  dc.DrawText(info.firstText, Rect{textLeft, text.top + 8, textRight, text.top + 29},
              ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
  dc.SelectFont(normal);
  dc.SetTextColor(info.secondTextColor);
  Rect second{textLeft, text.top + 30, textRight, text.top + 50};
  dc.DrawText(info.secondText, second, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
  if (!info.confirmed && !unconfirmedNote.empty()) {
    second.left += dc.GetTextExtent(info.secondText).width + 10;
    dc.SetTextColor(kUnconfirmedColor);
    dc.DrawText(unconfirmedNote, second, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
  }
}

void FileTreeCtrl::DrawFileTexts(DeviceContext& dc, const TreeItemInfo& info, const Rect& text,
                                 int32_t textLeft, const Rect& client) {
  SkinResources& skin = SkinResources::Instance();
  ui::FontScope font(dc, skin.GetFont(kFirstTextHeight, 700, ui::Underline::No), info.textColor);
  constexpr uint32_t kLine = ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS;
  dc.DrawText(info.firstText,
              Rect{textLeft, text.top + 2, textLeft + kFileNameWidth, text.top + 21}, kLine);
  // A row without a record shows its name only.
  if (!info.file) return;
  dc.SelectFont(skin.GetFont(kSecondTextHeight, 400, ui::Underline::No));
  // The size never gets cut: a face with wider figures widens its box.
  std::string size = SizeText(info.file->size);
  int32_t sizeWidth = std::max(kSizeTextWidth, dc.GetTextExtent(size).width);
  Rect sizeBox{textLeft, text.top + 21, textLeft + sizeWidth, text.top + 38};
  dc.DrawText(size, sizeBox, ui::DT_SINGLELINE | ui::DT_VCENTER);
  std::string path = info.file->FullPath();
  int32_t pathRight = client.right - kPathRightGap;
  Rect pathBox{sizeBox.right + kPathGap, sizeBox.top, pathRight, sizeBox.bottom};
  dc.DrawText(path, pathBox, kLine);

  // Marked rows and removed rows are both struck through.
  if (info.checked || info.FileRemoved()) {
    // Struck through from the name to where the path ends.
    int32_t end = std::min(pathRight, pathBox.left + dc.GetTextExtent(path).width);
    int32_t y = (sizeBox.top + sizeBox.bottom) / 2;
    dc.DrawLine({textLeft, y}, {std::max(end, textLeft + 1), y}, kStrikeColor);
  }
}
