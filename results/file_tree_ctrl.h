#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/surface.h"
#include "platform/ui/tree_ctrl.h"
#include "results/call_back.h"
#include "results/category_rows.h"
#include "results/row_maps.h"
#include "results/tree_item_info.h"

// A results tree: duplicate groups as root rows, their files as child rows, every row drawn by
// the tree itself from its ItemInfos. The tree keeps the marks (CheckedItems) the next removal
// processes and turns clicks into marking, expanding and opening a file. The tree control keeps
// the rows, their order, expansion and scrolling.
//
// UI thread only: the model and the window belong to the UI thread. Workers prepare rows
// (category_rows.h) or remove files (removal.h) on data of their own and hand the result over.
class FileTreeCtrl : public ui::TreeCtrl {
 public:
  // The row unit: root rows are kRootRowHeight / kItemHeight units high, files
  // kChildRowHeight / kItemHeight.
  static constexpr int32_t kItemHeight = 20;
  static constexpr int32_t kRootRowHeight = 60;
  static constexpr int32_t kChildRowHeight = 40;
  static constexpr int32_t kIndent = 30;
  // The background below the rows: bands of kBandHeight in the two header shades.
  static constexpr int32_t kBandHeight = 60;
  static constexpr ui::ColorRef kCheckedCountColor = 0xee7775;
  static constexpr ui::ColorRef kStrikeColor = 0xc8887e;
  // The note beside the size of a group that was not compared in full: amber, to be read.
  static constexpr ui::ColorRef kUnconfirmedColor = 0x7ac4f5;

  // Opens a file with its default application (the open button). The page gives the tree one
  // that shows why a file was not opened; without one the button does nothing.
  using FileOpener = std::function<void(const FileRecord& file)>;

  // What the current marks of a tree would remove.
  struct SelectionTotals {
    int64_t files = 0;
    int64_t bytes = 0;
  };

  FileTreeCtrl();
  ~FileTreeCtrl() override;

  // Makes the control (`style` adds TVS_* to WS_CHILD) with its row unit and indent, and loads
  // its pictures from the skin folder.
  bool Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style, int32_t id);

  // The page that hears about marking changes; null for none. Borrowed: the page owns the tree.
  void SetCallBack(ICallBack* callBack) { this->callBack = callBack; }
  void SetFileOpener(FileOpener opener) { fileOpener = std::move(opener); }
  // What a header of a group that was not compared in full says beside its size (translated
  // by the page; empty says nothing).
  void SetUnconfirmedNote(std::string note) { unconfirmedNote = std::move(note); }

  // --- Rows ---
  // Inserts a row under `parent` (TVI_ROOT for a group header) after `insertAfter`, with the
  // height of its kind, and keeps `info` under it; a marked file row joins CheckedItems.
  // Returns the row, or a null row when the control made none (nothing is kept then).
  ui::TreeItem AddItem(ui::TreeItem parent, TreeItemInfo info,
                       ui::TreeItem insertAfter = ui::TVI_LAST);
  // A whole group as the last root row: the header, then its files in order. Returns the header.
  ui::TreeItem AddGroup(const GroupRows& group);
  // Deletes every row and entry.
  void ResetItems();
  // Counts again, for every header, its files that carry the removed mark.
  void RecountRemoved();
  // Drops the rows of files marked removed, and every group left with fewer than two files.
  // What is left is counted again: each header's file count, marks, size text and name (the
  // first file row left, when the file it named went). Calls the callback afterwards.
  void PurgeRemovedItems();
  // The same in steps, for a caller that keeps a wait dialog animating: purges up to
  // `maxGroups` groups from the root row `from` on and returns the root row to go on with, or
  // a null row when the last group is done. FinishPurge redraws and calls the callback.
  ui::TreeItem PurgeRemovedGroups(ui::TreeItem from, size_t maxGroups);
  void FinishPurge();

  // A header's file count, marks and size text (with the translated "Items") from its files
  // that are not removed.
  void CountGroup(ui::TreeItem header, std::string_view itemsWord);
  // Every header's counts and size text again from its files, in the current language.
  void UpdateHeaderTexts();

  // A copy of the row's entry, or a default TreeItemInfo (no file) when it has none.
  TreeItemInfo GetItemInfo(ui::TreeItem row) const;
  ItemInfoMap& ItemInfos() { return itemInfos; }
  const ItemInfoMap& ItemInfos() const { return itemInfos; }
  CheckedItemSet& CheckedItems() { return checkedItems; }
  const CheckedItemSet& CheckedItems() const { return checkedItems; }
  // The file rows of a header, in row order.
  std::vector<ui::TreeItem> ChildRows(ui::TreeItem header);
  bool HasRootRow() { return !FirstRoot().IsNull(); }

  // --- Marking ---
  // Flips the mark of one file row.
  void ToggleFile(ui::TreeItem row);
  // Flips a header's check box: marks every file of the group but the first, or none.
  void ToggleGroup(ui::TreeItem header);
  // Marks every file of the group but the first (`state` true), or unmarks all of them.
  void SetGroupChecked(ui::TreeItem header, bool state);
  // Sets the header's checked count to its marked file rows.
  void RecountGroupChecked(ui::TreeItem header);
  // Marks every file but the first of every group.
  void AutoSelect();
  // Unmarks everything.
  void UnselectAll();
  // The marked files that are not removed, and their bytes. Sets each header's checked flag to
  // whether its group has one.
  SelectionTotals CountSelection();
  // "SelectItems" filled with the size and count of CountSelection, or empty with none marked.
  std::string SelectionSummary();
  // Groups in which every file not yet removed is marked: a removal would leave no copy.
  int32_t GroupsLosingAllCopies();

  // 0 while a removal runs on this tree's marks, 1 when it is done (the wait dialog watches it).
  std::atomic<int32_t> RemovalDone{1};

  // --- Row areas (client coordinates), from the row's text rectangle ---
  ui::Rect CheckBoxArea(ui::TreeItem row);
  ui::Rect ExpandArrowArea(ui::TreeItem header);
  ui::Rect OpenButtonArea(ui::TreeItem row);
  // The row under the mouse, or a null row.
  ui::TreeItem HoveredRow() const { return hovered; }

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  struct Pictures;

  TreeItemInfo* Info(ui::TreeItem row) { return itemInfos.Find(row); }
  // Tree walks answered by the tree's own handler directly (see AddItem): the model's walks
  // visit every row.
  ui::TreeItem Query(uint32_t code, ui::TreeItem row);
  ui::TreeItem FirstRoot() { return Query(ui::TVGN_ROOT, {}); }
  ui::TreeItem Child(ui::TreeItem row) { return Query(ui::TVGN_CHILD, row); }
  ui::TreeItem Next(ui::TreeItem row) { return Query(ui::TVGN_NEXT, row); }
  ui::TreeItem Parent(ui::TreeItem row) { return Query(ui::TVGN_PARENT, row); }
  // Deletes a row and its children, with their entries.
  void DeleteRow(ui::TreeItem row);
  // One group of the purge: true when the group stays.
  bool PurgeGroup(ui::TreeItem header, std::string_view itemsWord);
  void Changed();

  void OnPaint();
  void DrawRow(ui::DeviceContext& dc, ui::TreeItem row, const ui::Rect& text,
               const ui::Rect& client);
  void DrawHeaderTexts(ui::DeviceContext& dc, const TreeItemInfo& info, const ui::Rect& text,
                       int32_t textLeft, const ui::Rect& client);
  void DrawFileTexts(ui::DeviceContext& dc, const TreeItemInfo& info, const ui::Rect& text,
                     int32_t textLeft, const ui::Rect& client);
  const ui::Image& CategoryIcon(int32_t category) const;
  void OnLButtonDown(ui::WParam wParam, ui::LParam lParam);
  void OnMouseMove(ui::Point point);
  void OnMouseLeave();
  void OpenFile(const TreeItemInfo& info);

  ItemInfoMap itemInfos;
  CheckedItemSet checkedItems;
  ICallBack* callBack = nullptr;  // owned by the page that owns this tree
  FileOpener fileOpener;
  std::string unconfirmedNote;
  std::unique_ptr<Pictures> pictures;
  // Null until the first paint; remade when the client size changes.
  std::unique_ptr<ui::Surface> buffer;
  ui::TreeItem hovered;
  ui::Point lastMouse;
  bool trackingLeave = false;
};
