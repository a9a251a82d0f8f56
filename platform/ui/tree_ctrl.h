#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

// A tree control: rows in a hierarchy, expand / collapse, rows whose heights are whole
// multiples of one item height, vertical scrolling, hit testing and item rectangles. The
// results page draws every row itself (SetRowPainter or DrawRow); the folder picker uses the
// default drawing with lines, buttons, icons and a selection.
//
// Every row operation is a message (TVM_*, with the meanings and numbers of the Windows tree
// view); the member functions under "Rows" send those messages. Painting and scrolling cost
// grows with the rows in view, not with the rows in the tree: the visible rows are kept in one
// flat list that appending keeps up to date and other changes rebuild once, when next needed.
//
// Threads. The tree belongs to the UI thread, like every window: Create, the "UI thread only"
// members, and every window call on its handle abort when made from another thread. A worker
// may call exactly the members under "Rows" (and send the TVM_* messages they send): each one
// waits until the UI thread has handled it, which the UI thread does in every loop, nested modal
// waits included, so a worker can fill the tree behind a wait dialog. A row sent costs a round
// trip (about 36 us), so a worker that has many rows hands them over in batches instead, one
// CallOnUiThread per batch that inserts them on the UI thread. The worker must be joined (or be
// provably finished) before the tree is destroyed: the members read the tree object itself,
// which goes with it.

namespace ui {

class DeviceContext;
class Image;

// A row. Handles of deleted rows may be given to new rows; the handles of one fill ascend in
// insertion order.
struct TreeItem {
  uint32_t value = 0;
  constexpr bool IsNull() const { return value == 0; }
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr auto operator<=>(const TreeItem&, const TreeItem&) = default;
};

constexpr TreeItem TVI_ROOT{0xFFFF0000};
constexpr TreeItem TVI_FIRST{0xFFFF0001};
constexpr TreeItem TVI_LAST{0xFFFF0002};

// Styles.
constexpr uint32_t TVS_HASBUTTONS = 0x0001;
constexpr uint32_t TVS_HASLINES = 0x0002;
constexpr uint32_t TVS_LINESATROOT = 0x0004;
constexpr uint32_t TVS_SHOWSELALWAYS = 0x0020;
constexpr uint32_t TVS_NOHSCROLL = 0x8000;

// Messages.
constexpr uint32_t TVM_INSERTITEM = 0x1100;   // lParam TVINSERTSTRUCT*; returns the item
constexpr uint32_t TVM_DELETEITEM = 0x1101;   // lParam item (TVI_ROOT: all)
constexpr uint32_t TVM_EXPAND = 0x1102;       // wParam TVE_*, lParam item
constexpr uint32_t TVM_GETITEMRECT = 0x1104;  // wParam text only, lParam TreeItemRect*
constexpr uint32_t TVM_GETCOUNT = 0x1105;
constexpr uint32_t TVM_GETINDENT = 0x1106;
constexpr uint32_t TVM_SETINDENT = 0x1107;    // wParam pixels
constexpr uint32_t TVM_GETNEXTITEM = 0x110A;  // wParam TVGN_*, lParam item
constexpr uint32_t TVM_SELECTITEM = 0x110B;   // wParam TVGN_CARET / TVGN_FIRSTVISIBLE
constexpr uint32_t TVM_GETITEM = 0x110C;      // lParam TVITEM*
constexpr uint32_t TVM_SETITEM = 0x110D;      // lParam const TVITEM*
constexpr uint32_t TVM_GETVISIBLECOUNT = 0x1110;
constexpr uint32_t TVM_HITTEST = 0x1111;        // lParam TVHITTESTINFO*; returns the item
constexpr uint32_t TVM_ENSUREVISIBLE = 0x1114;  // lParam item
constexpr uint32_t TVM_SETITEMHEIGHT = 0x111B;  // wParam pixels (-1: the default)
constexpr uint32_t TVM_GETITEMHEIGHT = 0x111C;
constexpr uint32_t TVM_SETBKCOLOR = 0x111D;    // lParam ColorRef
constexpr uint32_t TVM_SETTEXTCOLOR = 0x111E;  // lParam ColorRef

constexpr uint32_t TVGN_ROOT = 0x0;
constexpr uint32_t TVGN_NEXT = 0x1;
constexpr uint32_t TVGN_PREVIOUS = 0x2;
constexpr uint32_t TVGN_PARENT = 0x3;
constexpr uint32_t TVGN_CHILD = 0x4;
constexpr uint32_t TVGN_FIRSTVISIBLE = 0x5;
constexpr uint32_t TVGN_NEXTVISIBLE = 0x6;
constexpr uint32_t TVGN_PREVIOUSVISIBLE = 0x7;
constexpr uint32_t TVGN_CARET = 0x9;
constexpr uint32_t TVGN_LASTVISIBLE = 0xA;

constexpr uint32_t TVE_COLLAPSE = 0x1;
constexpr uint32_t TVE_EXPAND = 0x2;
constexpr uint32_t TVE_TOGGLE = 0x3;

constexpr uint32_t TVIF_TEXT = 0x01;
constexpr uint32_t TVIF_IMAGE = 0x02;
constexpr uint32_t TVIF_PARAM = 0x04;
constexpr uint32_t TVIF_STATE = 0x08;
constexpr uint32_t TVIF_SELECTEDIMAGE = 0x20;
constexpr uint32_t TVIF_CHILDREN = 0x40;
constexpr uint32_t TVIF_INTEGRAL = 0x80;

constexpr uint32_t TVIS_SELECTED = 0x02;
constexpr uint32_t TVIS_EXPANDED = 0x20;
constexpr uint32_t TVIS_EXPANDEDONCE = 0x40;

// Hit-test results (TVHITTESTINFO::flags).
constexpr uint32_t TVHT_NOWHERE = 0x001;
constexpr uint32_t TVHT_ONITEMICON = 0x002;
constexpr uint32_t TVHT_ONITEMLABEL = 0x004;
constexpr uint32_t TVHT_ONITEMINDENT = 0x008;
constexpr uint32_t TVHT_ONITEMBUTTON = 0x010;
constexpr uint32_t TVHT_ONITEMRIGHT = 0x020;
constexpr uint32_t TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;
constexpr uint32_t TVHT_ABOVE = 0x100;
constexpr uint32_t TVHT_BELOW = 0x200;
constexpr uint32_t TVHT_TORIGHT = 0x400;
constexpr uint32_t TVHT_TOLEFT = 0x800;

// Notifications (WM_NOTIFY to the parent, with an NMTREEVIEW).
constexpr int32_t TVN_SELCHANGING = -401;
constexpr int32_t TVN_SELCHANGED = -402;
constexpr int32_t TVN_ITEMEXPANDING = -405;  // a non-zero answer keeps the row as it is
constexpr int32_t TVN_ITEMEXPANDED = -406;
constexpr int32_t TVN_DELETEITEM = -409;

// Why a selection changed (NMTREEVIEW::action).
constexpr uint32_t TVC_UNKNOWN = 0;
constexpr uint32_t TVC_BYMOUSE = 1;
constexpr uint32_t TVC_BYKEYBOARD = 2;

// cChildren values: whether a row shows a button before its children are loaded.
constexpr int32_t I_CHILDRENAUTO = 0;      // a button when the row has children
constexpr int32_t I_CHILDRENCALLBACK = 1;  // always a button (children loaded on expanding)

struct TVITEM {
  uint32_t mask = 0;
  TreeItem item;
  uint32_t state = 0;
  uint32_t stateMask = 0;
  std::string text;
  int32_t image = -1;          // index into the image list; -1: none
  int32_t selectedImage = -1;  // -1: as `image`
  int32_t children = I_CHILDRENAUTO;
  LParam param = 0;
  int32_t integral = 1;  // row height in item heights, 1 or more
};

struct TVINSERTSTRUCT {
  TreeItem parent = TVI_ROOT;
  TreeItem insertAfter = TVI_LAST;  // TVI_FIRST, TVI_LAST or a sibling
  TVITEM item;
};

struct TVHITTESTINFO {
  Point point;  // client coordinates
  uint32_t flags = 0;
  TreeItem item;
};

struct TreeItemRect {
  TreeItem item;
  Rect rect;
};

struct NMTREEVIEW {
  NotifyHeader header;
  uint32_t action = TVC_UNKNOWN;  // TVE_* for expanding, TVC_* for selection changes
  TVITEM itemOld;
  TVITEM itemNew;
};

// What a row painter is given for one row.
struct TreeRowPaint {
  TreeItem item;
  Rect row;   // the whole row across the client area
  Rect text;  // the text part, as GetItemRect(ItemPart::Text) gives it
  int32_t level = 0;
  bool expanded = false;
  bool selected = false;
  bool hasButton = false;
};

class TreeCtrl : public Window {
 public:
  using RowPainter = std::function<void(DeviceContext&, const TreeRowPaint&)>;

  TreeCtrl();
  ~TreeCtrl() override;

  // A child control; `style` adds TVS_* to WS_CHILD.
  bool Create(WindowHandle parent, const Rect& rect, uint32_t style, int32_t id);

  // --- Rows (any thread: each sends its message and waits for the answer) ---
  TreeItem InsertItem(const TVINSERTSTRUCT& insert);
  TreeItem InsertItem(std::string_view text, TreeItem parent = TVI_ROOT,
                      TreeItem insertAfter = TVI_LAST);
  // Deletes the row and all its children, telling the parent of each (TVN_DELETEITEM).
  bool DeleteItem(TreeItem item);
  bool DeleteAllItems();
  bool Expand(TreeItem item, uint32_t code);
  size_t GetCount();
  TreeItem GetNextItem(TreeItem item, uint32_t code);
  TreeItem GetRootItem() { return GetNextItem({}, TVGN_ROOT); }
  TreeItem GetChildItem(TreeItem item) { return GetNextItem(item, TVGN_CHILD); }
  TreeItem GetNextSiblingItem(TreeItem item) { return GetNextItem(item, TVGN_NEXT); }
  TreeItem GetPrevSiblingItem(TreeItem item) { return GetNextItem(item, TVGN_PREVIOUS); }
  TreeItem GetParentItem(TreeItem item) { return GetNextItem(item, TVGN_PARENT); }
  TreeItem GetFirstVisibleItem() { return GetNextItem({}, TVGN_FIRSTVISIBLE); }
  TreeItem GetNextVisibleItem(TreeItem item) { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  TreeItem GetSelectedItem() { return GetNextItem({}, TVGN_CARET); }
  bool ItemHasChildren(TreeItem item);
  bool SelectItem(TreeItem item);
  // Scrolls so that the row is the first one in view (as far as the end of the list allows).
  bool SelectSetFirstVisible(TreeItem item);
  bool EnsureVisible(TreeItem item);
  bool GetItem(TVITEM& item);
  bool SetItem(const TVITEM& item);
  uint32_t GetItemState(TreeItem item, uint32_t mask);
  LParam GetItemData(TreeItem item);
  bool SetItemData(TreeItem item, LParam data);
  std::string GetItemText(TreeItem item);
  bool SetItemText(TreeItem item, std::string_view text);
  int32_t GetItemIntegral(TreeItem item);
  bool SetItemIntegral(TreeItem item, int32_t integral);
  enum class ItemPart { Row, Text };
  // The row's rectangle in client coordinates: the whole row, or the part its text takes. False
  // when the row is hidden inside a collapsed parent.
  bool GetItemRect(TreeItem item, Rect& rect, ItemPart part);
  TreeItem HitTest(Point point, uint32_t* flags = nullptr);
  int32_t GetItemHeight();
  int32_t SetItemHeight(int32_t height);
  int32_t GetIndent();
  void SetIndent(int32_t indent);
  // Whole rows that fit the client area.
  int32_t GetVisibleCount();
  void SetRedraw(bool redraw);
  ColorRef SetBkColor(ColorRef color);
  ColorRef SetTextColor(ColorRef color);

  // --- UI thread only (abort on another thread) ---
  void SetFont(const Font& font);
  const Font& GetFont() const { return font; }
  // Pictures for TVITEM::image, borrowed; they must outlive the tree or be replaced first.
  void SetImageList(const std::vector<Image>* images);
  // Draws every row instead of the default drawing; empty restores the default.
  void SetRowPainter(RowPainter painter);

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override;
  // Draws one row; the default calls the row painter, or draws lines, button, icon and text.
  virtual void DrawRow(DeviceContext& dc, const TreeRowPaint& row);

 private:
  struct Node;
  struct Rows;

  // Message handlers (UI thread).
  TreeItem OnInsert(const TVINSERTSTRUCT& insert);
  bool OnDelete(TreeItem item);
  bool OnExpand(TreeItem item, uint32_t code);
  TreeItem OnGetNext(TreeItem item, uint32_t code);
  bool OnSelect(TreeItem item, uint32_t action);
  bool OnSetFirstVisible(TreeItem item);
  bool OnEnsureVisible(TreeItem item);
  bool OnGetItem(TVITEM& item);
  bool OnSetItem(const TVITEM& item);
  bool OnGetItemRect(TreeItemRect& query, ItemPart part);
  TreeItem OnHitTest(TVHITTESTINFO& info);
  void OnPaint();
  void OnVScroll(uint32_t code, int32_t position);
  void OnMouseWheel(int32_t delta);
  void OnLButtonDown(Point point, bool twice);
  void OnKeyDown(uint32_t key);
  void FillScrollInfo(ScrollInfo& info);

  Node* Get(TreeItem item);
  void EnsureRows();
  void InvalidateRows();
  // Scrolls so that row `row` is first, clamped to the list; repaints when it moved.
  void ScrollToRow(int64_t row);
  int32_t MaxTopRow();
  int32_t RowAtUnit(int64_t unit);
  // The height of one unit of row height in pixels, never below 1: as set, or from the font.
  int32_t ItemHeight() const;
  int32_t PageUnits();
  int32_t TextLeft(const Node& node) const;
  int32_t TextWidth(Node& node);
  TreeRowPaint RowPaint(int32_t row);
  bool IsInView(int32_t row);
  LResult Notify(int32_t code, NMTREEVIEW& info);
  void FillItem(const Node& node, TVITEM& item) const;
  void DrawDefaultRow(DeviceContext& dc, const TreeRowPaint& row);

  std::vector<Node> nodes;  // index = handle value; 0 unused
  std::vector<uint32_t> freeNodes;
  uint32_t firstRoot = 0;
  uint32_t lastRoot = 0;
  size_t count = 0;
  std::unique_ptr<Rows> rows;
  uint32_t topItem = 0;  // the first row in view, kept across rebuilds of the row list
  uint32_t selected = 0;
  int32_t itemHeight = 0;  // 0: the default from the font
  int32_t indent = 19;
  ColorRef background = 0xFFFFFF;
  ColorRef textColor = 0x000000;
  ColorRef lineColor = 0xA0A0A0;
  Font font;
  const std::vector<Image>* images = nullptr;  // borrowed from the owner
  RowPainter rowPainter;
};

}  // namespace ui
