/*
 * Implements a tree view control driven by TVM_ messages: the public member functions only send
 * messages, and WindowProc hands them to On* handlers, so callers and message senders reach the
 * same code. Items live in a vector of Node indexed by handle value, with slot 0 unused and freed
 * slots reused. Siblings form a doubly linked list under each parent, or under firstRoot/lastRoot
 * at the top level. A lazily rebuilt Rows list holds the shown rows in order with each row's
 * starting unit; scrolling, hit testing and painting all work in those units times the item
 * height. Changes notify the parent window through WM_NOTIFY, and a nonzero answer to
 * TVN_ITEMEXPANDING or TVN_SELCHANGING cancels the change.
 */
#include "platform/ui/tree_ctrl.h"

#include <algorithm>

#include "platform/ui/device_context.h"
#include "platform/ui/image.h"
#include "platform/ui/surface.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

// Gap between the icon and the label, and padding inside the label rectangle.
constexpr int32_t kTextMargin = 3;
// Rows scrolled per whole wheel notch.
constexpr int32_t kWheelRows = 3;
// Fill colour and text colour of a highlighted selected label.
constexpr ColorRef kSelectionColor = 0xD77800;
constexpr ColorRef kSelectionTextColor = 0xFFFFFF;

// A handle travels through message arguments and results as its node index; 0 is the null item.
LParam ItemParam(TreeItem item) {
  return static_cast<LParam>(item.value);
}
TreeItem ItemFromParam(LParam param) {
  return TreeItem{static_cast<uint32_t>(param)};
}

}  // namespace

// One item. Its links are indices into `nodes`, and 0 means none.
struct TreeCtrl::Node {
  // False for slot 0 and for freed slots, which Get() rejects.
  bool alive = false;
  // 0 for a top-level item.
  uint32_t parent = 0;
  uint32_t firstChild = 0;
  uint32_t lastChild = 0;
  uint32_t next = 0;
  uint32_t previous = 0;
  // Depth: 0 at the top level and one more per ancestor.
  int32_t level = 0;
  std::string text;
  LParam param = 0;
  uint32_t state = 0;
  int32_t image = -1;
  int32_t selectedImage = -1;
  // The child count reported while the node has no child nodes; once it has some, queries answer
  // 1.
  int32_t children = I_CHILDRENAUTO;
  // Height in item heights, kept at 1 or more.
  int32_t integral = 1;
  int32_t textWidth = -1;  // of `text` in the tree's font, measured on first use; -1: not yet
  int32_t row = -1;        // index in the row list while it is valid; -1: not shown
};

// The rows that expanded parents show, in order, with the unit (item height) each starts at.
struct TreeCtrl::Rows {
  // False after any change that may move rows; EnsureRows rebuilds the list before it is used.
  bool valid = true;
  std::vector<uint32_t> items;
  // For example, rows A, B and C with integrals 1, 2 and 1 give start {0, 1, 3, 4}, so Total() is
  // 4.
  std::vector<int64_t> start{0};  // one more than items: the last is the total
  int32_t top = 0;                // index of the first row in view

  int64_t Total() const { return start.back(); }
  int32_t Count() const { return static_cast<int32_t>(items.size()); }
  // Recording the row index in the node makes looking up an item's row take constant time.
  void Append(uint32_t item, Node& node) {
    node.row = Count();
    items.push_back(item);
    start.push_back(start.back() + node.integral);
  }
};

// Slot 0 is reserved so that a handle value of 0 can mean no item.
TreeCtrl::TreeCtrl() : rows(std::make_unique<Rows>()) {
  nodes.resize(1);
}

TreeCtrl::~TreeCtrl() {
  // Destroy the window while this object still answers its messages.
  if (Handle()) DestroyWindow(Handle());
}

bool TreeCtrl::Create(WindowHandle parent, const Rect& rect, uint32_t style, int32_t id) {
  CreateParams params;
  params.parent = parent;
  params.rect = rect;
  params.style = style | WS_CHILD;
  // Double clicks then arrive as WM_LBUTTONDBLCLK, which OnLButtonDown uses to toggle expansion.
  params.classStyle = CS_DBLCLKS;
  params.id = id;
  return Window::Create(params);
}

// --- Messages sent by the member functions ---

TreeItem TreeCtrl::InsertItem(const TVINSERTSTRUCT& insert) {
  // Returns the null item when the parent or the insertAfter sibling is not valid.
  return ItemFromParam(SendMessage(Handle(), TVM_INSERTITEM, 0, reinterpret_cast<LParam>(&insert)));
}

TreeItem TreeCtrl::InsertItem(std::string_view text, TreeItem parent, TreeItem insertAfter) {
  TVINSERTSTRUCT insert;
  insert.parent = parent;
  insert.insertAfter = insertAfter;
  insert.item.mask = TVIF_TEXT;
  insert.item.text = std::string(text);
  return InsertItem(insert);
}

bool TreeCtrl::DeleteItem(TreeItem item) {
  return SendMessage(Handle(), TVM_DELETEITEM, 0, ItemParam(item)) != 0;
}

bool TreeCtrl::DeleteAllItems() {
  // Deleting TVI_ROOT removes every item and resets the store.
  return DeleteItem(TVI_ROOT);
}

bool TreeCtrl::Expand(TreeItem item, uint32_t code) {
  return SendMessage(Handle(), TVM_EXPAND, code, ItemParam(item)) != 0;
}

size_t TreeCtrl::GetCount() {
  return static_cast<size_t>(SendMessage(Handle(), TVM_GETCOUNT));
}

TreeItem TreeCtrl::GetNextItem(TreeItem item, uint32_t code) {
  return ItemFromParam(SendMessage(Handle(), TVM_GETNEXTITEM, code, ItemParam(item)));
}

bool TreeCtrl::ItemHasChildren(TreeItem item) {
  TVITEM query;
  query.mask = TVIF_CHILDREN;
  query.item = item;
  // Also true for a node without child nodes whose stored `children` value is nonzero.
  return GetItem(query) && query.children != 0;
}

bool TreeCtrl::SelectItem(TreeItem item) {
  return SendMessage(Handle(), TVM_SELECTITEM, TVGN_CARET, ItemParam(item)) != 0;
}

bool TreeCtrl::SelectSetFirstVisible(TreeItem item) {
  return SendMessage(Handle(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, ItemParam(item)) != 0;
}

bool TreeCtrl::EnsureVisible(TreeItem item) {
  return SendMessage(Handle(), TVM_ENSUREVISIBLE, 0, ItemParam(item)) != 0;
}

bool TreeCtrl::GetItem(TVITEM& item) {
  return SendMessage(Handle(), TVM_GETITEM, 0, reinterpret_cast<LParam>(&item)) != 0;
}

bool TreeCtrl::SetItem(const TVITEM& item) {
  return SendMessage(Handle(), TVM_SETITEM, 0, reinterpret_cast<LParam>(&item)) != 0;
}

uint32_t TreeCtrl::GetItemState(TreeItem item, uint32_t mask) {
  TVITEM query;
  query.mask = TVIF_STATE;
  query.item = item;
  query.stateMask = mask;
  // Only the asked bits are returned; a missing item gives 0.
  return GetItem(query) ? (query.state & mask) : 0;
}

LParam TreeCtrl::GetItemData(TreeItem item) {
  TVITEM query;
  query.mask = TVIF_PARAM;
  query.item = item;
  return GetItem(query) ? query.param : 0;
}

bool TreeCtrl::SetItemData(TreeItem item, LParam data) {
  TVITEM change;
  change.mask = TVIF_PARAM;
  change.item = item;
  change.param = data;
  return SetItem(change);
}

std::string TreeCtrl::GetItemText(TreeItem item) {
  TVITEM query;
  query.mask = TVIF_TEXT;
  query.item = item;
  return GetItem(query) ? query.text : std::string();
}

bool TreeCtrl::SetItemText(TreeItem item, std::string_view text) {
  TVITEM change;
  change.mask = TVIF_TEXT;
  change.item = item;
  change.text = std::string(text);
  return SetItem(change);
}

int32_t TreeCtrl::GetItemIntegral(TreeItem item) {
  TVITEM query;
  query.mask = TVIF_INTEGRAL;
  query.item = item;
  return GetItem(query) ? query.integral : 0;
}

bool TreeCtrl::SetItemIntegral(TreeItem item, int32_t integral) {
  TVITEM change;
  change.mask = TVIF_INTEGRAL;
  change.item = item;
  change.integral = integral;
  return SetItem(change);
}

bool TreeCtrl::GetItemRect(TreeItem item, Rect& rect, ItemPart part) {
  TreeItemRect query{item, {}};
  // wParam 1 asks for the label rectangle and 0 for the whole row.
  bool found = SendMessage(Handle(), TVM_GETITEMRECT, part == ItemPart::Text ? 1 : 0,
                           reinterpret_cast<LParam>(&query)) != 0;
  rect = query.rect;
  return found;
}

TreeItem TreeCtrl::HitTest(Point point, uint32_t* flags) {
  TVHITTESTINFO info;
  info.point = point;
  TreeItem item =
      ItemFromParam(SendMessage(Handle(), TVM_HITTEST, 0, reinterpret_cast<LParam>(&info)));
  if (flags) *flags = info.flags;
  return item;
}

int32_t TreeCtrl::GetItemHeight() {
  return static_cast<int32_t>(SendMessage(Handle(), TVM_GETITEMHEIGHT));
}

int32_t TreeCtrl::SetItemHeight(int32_t height) {
  return static_cast<int32_t>(
      SendMessage(Handle(), TVM_SETITEMHEIGHT, static_cast<WParam>(static_cast<intptr_t>(height))));
}

int32_t TreeCtrl::GetIndent() {
  return static_cast<int32_t>(SendMessage(Handle(), TVM_GETINDENT));
}

void TreeCtrl::SetIndent(int32_t pixels) {
  // Negative indents are clamped to 0.
  SendMessage(Handle(), TVM_SETINDENT, static_cast<WParam>(std::max(0, pixels)));
}

int32_t TreeCtrl::GetVisibleCount() {
  return static_cast<int32_t>(SendMessage(Handle(), TVM_GETVISIBLECOUNT));
}

void TreeCtrl::SetRedraw(bool redraw) {
  SendMessage(Handle(), WM_SETREDRAW, redraw ? 1 : 0);
}

ColorRef TreeCtrl::SetBkColor(ColorRef color) {
  return static_cast<ColorRef>(SendMessage(Handle(), TVM_SETBKCOLOR, 0, color));
}

ColorRef TreeCtrl::SetTextColor(ColorRef color) {
  return static_cast<ColorRef>(SendMessage(Handle(), TVM_SETTEXTCOLOR, 0, color));
}

void TreeCtrl::SetFont(const Font& newFont) {
  RequireUiThread();
  font = newFont;
  // Cached label widths depend on the font, so each one is measured again on next use.
  for (Node& node : nodes) node.textWidth = -1;
  InvalidateRect(Handle(), Erase::Yes);
}

void TreeCtrl::SetImageList(const std::vector<Image>* list) {
  RequireUiThread();
  // Only the pointer is kept, so the list must stay alive while it is set.
  images = list;
  InvalidateRect(Handle(), Erase::Yes);
}

void TreeCtrl::SetRowPainter(RowPainter painter) {
  RequireUiThread();
  rowPainter = std::move(painter);
  InvalidateRect(Handle(), Erase::Yes);
}

// --- The window procedure ---

LResult TreeCtrl::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case TVM_INSERTITEM:
      return ItemParam(OnInsert(*reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM:
      return OnDelete(ItemFromParam(lParam)) ? 1 : 0;
    case TVM_EXPAND:
      return OnExpand(ItemFromParam(lParam), static_cast<uint32_t>(wParam)) ? 1 : 0;
    case TVM_GETITEMRECT:
      return OnGetItemRect(*reinterpret_cast<TreeItemRect*>(lParam),
                           wParam != 0 ? ItemPart::Text : ItemPart::Row)
                 ? 1
                 : 0;
    case TVM_GETCOUNT:
      // Counts the alive items at every level.
      return static_cast<LResult>(count);
    case TVM_GETINDENT:
      return indent;
    case TVM_SETINDENT:
      indent = static_cast<int32_t>(wParam);
      InvalidateRect(Handle(), Erase::Yes);
      return 0;
    case TVM_GETNEXTITEM:
      return ItemParam(OnGetNext(ItemFromParam(lParam), static_cast<uint32_t>(wParam)));
    case TVM_SELECTITEM:
      // TVGN_FIRSTVISIBLE scrolls the tree; any other code moves the selection.
      if (wParam == TVGN_FIRSTVISIBLE) return OnSetFirstVisible(ItemFromParam(lParam)) ? 1 : 0;
      return OnSelect(ItemFromParam(lParam), TVC_UNKNOWN) ? 1 : 0;
    case TVM_GETITEM:
      return OnGetItem(*reinterpret_cast<TVITEM*>(lParam)) ? 1 : 0;
    case TVM_SETITEM:
      return OnSetItem(*reinterpret_cast<const TVITEM*>(lParam)) ? 1 : 0;
    case TVM_GETVISIBLECOUNT:
      // Whole item heights that fit the client area, and at least 1.
      return PageUnits();
    case TVM_HITTEST:
      return ItemParam(OnHitTest(*reinterpret_cast<TVHITTESTINFO*>(lParam)));
    case TVM_ENSUREVISIBLE:
      return OnEnsureVisible(ItemFromParam(lParam)) ? 1 : 0;
    case TVM_GETITEMHEIGHT:
      return ItemHeight();
    case TVM_SETITEMHEIGHT: {
      int32_t previous = ItemHeight();
      auto height = static_cast<int32_t>(static_cast<intptr_t>(wParam));
      // -1 stores 0, which makes ItemHeight() follow the font; other values are kept at 1 or more.
      // The top row is clamped again because the page size changed.
      itemHeight = height == -1 ? 0 : std::max(1, height);
      ScrollToRow(rows->top);
      InvalidateRect(Handle(), Erase::Yes);
      return previous;
    }
    case TVM_SETBKCOLOR: {
      ColorRef previous = background;
      background = static_cast<ColorRef>(lParam);
      InvalidateRect(Handle(), Erase::Yes);
      return previous;
    }
    case TVM_SETTEXTCOLOR: {
      ColorRef previous = textColor;
      textColor = static_cast<ColorRef>(lParam);
      InvalidateRect(Handle(), Erase::Yes);
      return previous;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Answering 1 skips erasing, because OnPaint fills the update area itself.
      return 1;  // painting fills everything
    case WM_SIZE:
      // When the rows are stale, the next rebuild clamps the top row anyway.
      if (rows->valid) ScrollToRow(rows->top);
      InvalidateRect(Handle(), Erase::Yes);
      return 0;
    case WM_SETREDRAW:
      Window::WindowProc(message, wParam, lParam);
      if (wParam) InvalidateRect(Handle(), Erase::Yes);
      return 0;
    case WM_GETSCROLLINFO:
      // Only the vertical bar is answered here; other requests fall through to the base window.
      if (wParam == SB_VERT && lParam) {
        FillScrollInfo(*reinterpret_cast<ScrollInfo*>(lParam));
        return 1;
      }
      break;
    case WM_VSCROLL:
      OnVScroll(LoWord(wParam), ScrollPositionOf(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(WheelDeltaOf(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(UnpackPoint(lParam), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<uint32_t>(wParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The selection highlight depends on focus unless TVS_SHOWSELALWAYS is set, so focus changes
      // repaint it.
      if (selected) InvalidateRect(Handle(), Erase::No);
      return 0;
    default:
      break;
  }
  return Window::WindowProc(message, wParam, lParam);
}

// --- Rows ---

TreeCtrl::Node* TreeCtrl::Get(TreeItem item) {
  // Null for 0, for an index past the store, and for a freed slot.
  if (item.value == 0 || item.value >= nodes.size() || !nodes[item.value].alive) return nullptr;
  return &nodes[item.value];
}

// Rebuilding is deferred until the rows are needed, so a run of changes costs one rebuild.
void TreeCtrl::InvalidateRows() {
  rows->valid = false;
  InvalidateRect(Handle(), Erase::Yes);
}

void TreeCtrl::EnsureRows() {
  if (rows->valid) return;
  int32_t oldTop = rows->top;
  // Clearing the old rows' indices leaves every hidden node reading -1 after the rebuild.
  for (uint32_t item : rows->items) nodes[item].row = -1;
  rows->items.clear();
  rows->start.assign(1, 0);
  rows->items.reserve(count);
  rows->start.reserve(count + 1);
  // Depth first through expanded rows. Ends: every step moves to a later row in tree order,
  // and climbing stops at the roots.
  uint32_t item = firstRoot;
  while (item) {
    Node& node = nodes[item];
    rows->Append(item, node);
    if ((node.state & TVIS_EXPANDED) && node.firstChild) {
      item = node.firstChild;
      continue;
    }
    while (item && !nodes[item].next) item = nodes[item].parent;
    if (item) item = nodes[item].next;
  }
  rows->valid = true;

  // Keep the same first row in view; if it was collapsed away, its nearest shown ancestor.
  uint32_t keep = topItem;
  while (keep && nodes[keep].alive && nodes[keep].row < 0) keep = nodes[keep].parent;
  // If the kept item is gone, the old row index is used instead.
  int32_t top = (keep && nodes[keep].alive) ? nodes[keep].row : oldTop;
  // For example, with 3 rows and an old top of 7, the top becomes row 2 before MaxTopRow trims it
  // further.
  rows->top = std::clamp(top, 0, std::max(0, rows->Count() - 1));
  // Avoids empty space below the last row when earlier rows could fill it.
  rows->top = std::min(rows->top, MaxTopRow());
  // topItem follows the item rather than the index, so the view stays put across later rebuilds.
  topItem = rows->Count() ? rows->items[rows->top] : 0;
}

int32_t TreeCtrl::ItemHeight() const {
  // itemHeight 0 means follow the font, with 4 pixels of spacing.
  return itemHeight > 0 ? itemHeight : font.LineHeight() + 4;
}

int32_t TreeCtrl::PageUnits() {
  // For example, a client area 100 pixels high with 18-pixel items gives 5. The minimum of 1 keeps
  // paging moving in a tiny window.
  return std::max(1, GetClientRect(Handle()).Height() / ItemHeight());
}

// Finds the row that covers `unit` among the starts, leaving out the total. With start {0, 1, 3,
// 4}, unit 2 finds 3 at index 2, giving row 1; any unit past the end gives the last row.
int32_t TreeCtrl::RowAtUnit(int64_t unit) {
  if (rows->items.empty()) return 0;
  auto found = std::upper_bound(rows->start.begin(), rows->start.end() - 1, unit);
  return std::max(0, static_cast<int32_t>(found - rows->start.begin()) - 1);
}

// The smallest top row that still shows the last row whole. With start {0, 1, 3, 4} and a page of
// 2, lastUnit is 2 and RowAtUnit(2) is 1. Because row 1 starts at unit 1, before unit 2, the
// answer moves up to row 2.
int32_t TreeCtrl::MaxTopRow() {
  if (rows->items.empty()) return 0;
  int64_t lastUnit = std::max<int64_t>(0, rows->Total() - PageUnits());
  int32_t row = RowAtUnit(lastUnit);
  // The first row that lets the last row show whole.
  if (rows->start[row] < lastUnit && row + 1 < rows->Count()) ++row;
  return row;
}

// Clamps `row` and records the item at it. A repaint is requested only when the top actually
// changes.
void TreeCtrl::ScrollToRow(int64_t row) {
  EnsureRows();
  auto target = static_cast<int32_t>(std::clamp<int64_t>(row, 0, MaxTopRow()));
  // With no rows, MaxTopRow() is 0 and the top stays at 0.
  if (rows->items.empty()) target = 0;
  topItem = rows->items.empty() ? 0 : rows->items[target];
  if (target == rows->top) return;
  rows->top = target;
  InvalidateRect(Handle(), Erase::Yes);
}

// True when the row starts above the client area's bottom, so a partly shown row counts as in
// view. A row of -1 is below any top and gives false.
bool TreeCtrl::IsInView(int32_t row) {
  if (!rows->valid || row < rows->top) return false;
  int64_t units = rows->start[row] - rows->start[rows->top];
  return units * ItemHeight() < GetClientRect(Handle()).Height();
}

TreeItem TreeCtrl::OnInsert(const TVINSERTSTRUCT& insert) {
  uint32_t parent = 0;
  // A null parent and TVI_ROOT both mean the top level.
  if (insert.parent != TVI_ROOT && !insert.parent.IsNull()) {
    if (!Get(insert.parent)) return {};
    parent = insert.parent.value;
  }
  uint32_t lastSibling = parent ? nodes[parent].lastChild : lastRoot;
  uint32_t after = 0;  // the sibling the new row follows; 0: first
  // A null item or TVI_LAST appends, and TVI_FIRST leaves `after` at 0. Any other value must be a
  // sibling under the same parent, or the insert fails.
  if (insert.insertAfter == TVI_LAST || insert.insertAfter.IsNull()) {
    after = lastSibling;
  } else if (insert.insertAfter != TVI_FIRST) {
    Node* sibling = Get(insert.insertAfter);
    if (!sibling || sibling->parent != parent) return {};
    after = insert.insertAfter.value;
  }

  uint32_t item;
  // A freed slot is reused before the store grows.
  if (!freeNodes.empty()) {
    item = freeNodes.back();
    freeNodes.pop_back();
  } else {
    item = static_cast<uint32_t>(nodes.size());
    nodes.emplace_back();
  }
  // Taken after the node store may have grown.
  uint32_t& firstChild = parent ? nodes[parent].firstChild : firstRoot;
  uint32_t& lastChild = parent ? nodes[parent].lastChild : lastRoot;
  // Computed before the links change, since linking can move lastChild.
  bool appendedLast = after == lastChild;

  Node& node = nodes[item];
  // Resets every field a reused slot still holds.
  node = Node{};
  node.alive = true;
  node.parent = parent;
  node.level = parent ? nodes[parent].level + 1 : 0;
  const TVITEM& source = insert.item;
  if (source.mask & TVIF_TEXT) node.text = source.text;
  if (source.mask & TVIF_PARAM) node.param = source.param;
  if (source.mask & TVIF_IMAGE) node.image = source.image;
  if (source.mask & TVIF_SELECTEDIMAGE) node.selectedImage = source.selectedImage;
  if (source.mask & TVIF_CHILDREN) node.children = source.children;
  if (source.mask & TVIF_INTEGRAL) node.integral = std::max(1, source.integral);
  // Only the expansion bits are taken from an insert; selection goes through OnSelect.
  if (source.mask & TVIF_STATE) {
    node.state = source.state & source.stateMask & (TVIS_EXPANDED | TVIS_EXPANDEDONCE);
  }

  node.previous = after;
  node.next = after ? nodes[after].next : firstChild;
  if (node.previous) {
    nodes[node.previous].next = item;
  } else {
    firstChild = item;
  }
  if (node.next) {
    nodes[node.next].previous = item;
  } else {
    lastChild = item;
  }
  // `count` tracks the number of alive items.
  ++count;

  // Is the new row shown, and does it land at the end of the shown rows?
  bool shown = parent == 0 || (nodes[parent].row >= 0 && (nodes[parent].state & TVIS_EXPANDED));
  // When the row list is stale or the parent is collapsed or hidden, the list is left as it is.
  if (!rows->valid || !shown) {
    // The parent's expand button may need to appear.
    if (rows->valid && parent && IsInView(nodes[parent].row)) {
      InvalidateRect(Handle(), Erase::No);  // the parent's button may appear
    }
    return TreeItem{item};
  }
  // The shown row just before the new one: the last shown descendant of the previous sibling, or
  // the parent for a first child. The descent runs only when there is a previous sibling, so a
  // parent is never entered.
  uint32_t before = node.previous ? node.previous : parent;
  while (before && node.previous && (nodes[before].state & TVIS_EXPANDED) &&
         nodes[before].lastChild) {
    before = nodes[before].lastChild;
  }
  // Only a row that goes last among its siblings, right after the current last shown row, is
  // appended cheaply. For example, each root added by a fill lands at the end. Anything else
  // rebuilds the list.
  bool atEnd = appendedLast && (rows->items.empty() ? before == 0 : before == rows->items.back());
  if (atEnd) {
    rows->Append(item, nodes[item]);
    // The first row of an empty list also becomes the top row.
    if (rows->Count() == 1) topItem = item;
    if (IsInView(nodes[item].row)) InvalidateRect(Handle(), Erase::No);
  } else {
    InvalidateRows();
  }
  return TreeItem{item};
}

bool TreeCtrl::OnDelete(TreeItem item) {
  if (item == TVI_ROOT || item.IsNull()) {
    // Every row goes; each is announced, then the store starts afresh, so that the handles
    // of the next fill ascend from 1 again.
    for (uint32_t i = 1; i < nodes.size(); ++i) {
      if (!nodes[i].alive) continue;
      NMTREEVIEW info;
      info.itemOld.item = TreeItem{i};
      info.itemOld.param = nodes[i].param;
      // Each item is announced with its handle and param before the store is wiped.
      Notify(TVN_DELETEITEM, info);
    }
    // Keeps slot 0 reserved.
    nodes.assign(1, Node{});
    freeNodes.clear();
    firstRoot = lastRoot = 0;
    count = 0;
    selected = 0;
    topItem = 0;
    *rows = Rows{};
    InvalidateRect(Handle(), Erase::Yes);
    return true;
  }
  Node* node = Get(item);
  if (!node) return false;
  // Children first, so that every announcement names a row whose parent still exists.
  while (uint32_t child = nodes[item.value].firstChild) OnDelete(TreeItem{child});
  // Pointers into `nodes` are taken again after the recursion and after the notification, because
  // the parent's handler may change the store.
  node = &nodes[item.value];
  NMTREEVIEW info;
  info.itemOld.item = item;
  info.itemOld.param = node->param;
  Notify(TVN_DELETEITEM, info);

  node = &nodes[item.value];
  // Also true when the rows are stale, so that the list is rebuilt without this item.
  bool wasShown = node->row >= 0 || !rows->valid;
  uint32_t parent = node->parent;
  uint32_t& firstChild = parent ? nodes[parent].firstChild : firstRoot;
  uint32_t& lastChild = parent ? nodes[parent].lastChild : lastRoot;
  if (node->previous) {
    nodes[node->previous].next = node->next;
  } else {
    firstChild = node->next;
  }
  if (node->next) {
    nodes[node->next].previous = node->previous;
  } else {
    lastChild = node->previous;
  }
  // Dropping a deleted selection sends no selection notifications.
  if (selected == item.value) selected = 0;
  *node = Node{};
  // The slot is recycled, so its handle value can be handed out again by a later insert.
  freeNodes.push_back(item.value);
  --count;
  if (wasShown) {
    InvalidateRows();
  } else if (parent && rows->valid && IsInView(nodes[parent].row)) {
    InvalidateRect(Handle(), Erase::No);
  }
  return true;
}

bool TreeCtrl::OnExpand(TreeItem item, uint32_t code) {
  Node* node = Get(item);
  if (!node) return false;
  bool expanded = (node->state & TVIS_EXPANDED) != 0;
  // TVE_TOGGLE becomes the opposite of the current state.
  if (code == TVE_TOGGLE) code = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (code != TVE_EXPAND && code != TVE_COLLAPSE) return false;
  // Already in the asked state: success, with no notifications.
  if ((code == TVE_EXPAND) == expanded) return true;

  NMTREEVIEW info;
  info.action = code;
  FillItem(*node, info.itemNew);
  // A nonzero answer from the parent cancels the change.
  if (Notify(TVN_ITEMEXPANDING, info) != 0) return false;
  // The handler may have deleted the item.
  if (!(node = Get(item))) return false;
  if (code == TVE_EXPAND) {
    // TVIS_EXPANDEDONCE is set at the first expansion and never cleared here.
    node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    node->state &= ~TVIS_EXPANDED;
    // A selection hidden inside the collapsed row moves up to it.
    for (uint32_t s = selected ? nodes[selected].parent : 0; s; s = nodes[s].parent) {
      if (s == item.value) {
        OnSelect(item, TVC_UNKNOWN);
        break;
      }
    }
  }
  // Rows move only when the item itself is shown, or when the list is already stale.
  if (node->row >= 0 || !rows->valid) InvalidateRows();
  // Selection handlers run during a collapse and may delete the item.
  if (!(node = Get(item))) return true;
  // itemNew is refilled so the notification carries the new state.
  FillItem(*node, info.itemNew);
  Notify(TVN_ITEMEXPANDED, info);
  return true;
}

TreeItem TreeCtrl::OnGetNext(TreeItem item, uint32_t code) {
  switch (code) {
    case TVGN_ROOT:
      return TreeItem{firstRoot};
    case TVGN_CARET:
      return TreeItem{selected};
    case TVGN_FIRSTVISIBLE:
      // topItem is current only after the rows are rebuilt.
      EnsureRows();
      return TreeItem{topItem};
    case TVGN_LASTVISIBLE:
      EnsureRows();
      return rows->items.empty() ? TreeItem{} : TreeItem{rows->items.back()};
    default:
      break;
  }
  Node* node = Get(item);
  if (!node) return {};
  switch (code) {
    case TVGN_NEXT:
      return TreeItem{node->next};
    case TVGN_PREVIOUS:
      return TreeItem{node->previous};
    case TVGN_PARENT:
      return TreeItem{node->parent};
    case TVGN_CHILD:
      return TreeItem{node->firstChild};
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      EnsureRows();
      node = Get(item);
      int32_t row = node->row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
      // A hidden item (row -1) has no visible neighbours.
      if (node->row < 0 || row < 0 || row >= rows->Count()) return {};
      return TreeItem{rows->items[row]};
    }
    default:
      return {};
  }
}

bool TreeCtrl::OnSelect(TreeItem item, uint32_t action) {
  // A null item clears the selection; any other item must be alive.
  if (!item.IsNull() && !Get(item)) return false;
  // Reselecting the current item succeeds without notifying.
  if (item.value == selected) return true;
  NMTREEVIEW info;
  info.action = action;
  if (selected) FillItem(nodes[selected], info.itemOld);
  if (item) FillItem(nodes[item.value], info.itemNew);
  // A nonzero answer from the parent cancels the change.
  if (Notify(TVN_SELCHANGING, info) != 0) return false;
  // The handler may have deleted the target.
  if (!item.IsNull() && !Get(item)) return false;
  // The old selection may have been deleted during the handler.
  if (selected && nodes[selected].alive) nodes[selected].state &= ~TVIS_SELECTED;
  selected = item.value;
  if (item) {
    nodes[item.value].state |= TVIS_SELECTED;
    // Expands any collapsed ancestors and scrolls the new selection into view.
    OnEnsureVisible(item);
  }
  InvalidateRect(Handle(), Erase::No);
  // itemNew is refilled so that it carries TVIS_SELECTED.
  if (selected) FillItem(nodes[selected], info.itemNew);
  Notify(TVN_SELCHANGED, info);
  return true;
}

// Expands every collapsed ancestor, each with its notifications, then scrolls so the item is the
// top row. MaxTopRow can keep an item near the end lower down.
bool TreeCtrl::OnSetFirstVisible(TreeItem item) {
  if (!Get(item)) return false;
  for (uint32_t p = nodes[item.value].parent; p; p = nodes[p].parent) {
    if (!(nodes[p].state & TVIS_EXPANDED)) OnExpand(TreeItem{p}, TVE_EXPAND);
  }
  EnsureRows();
  // A TVN_ITEMEXPANDING handler may have refused, leaving the item hidden.
  if (!Get(item) || nodes[item.value].row < 0) return false;
  ScrollToRow(nodes[item.value].row);
  return true;
}

// Expands collapsed ancestors like OnSetFirstVisible, then scrolls only as far as needed.
bool TreeCtrl::OnEnsureVisible(TreeItem item) {
  if (!Get(item)) return false;
  for (uint32_t p = nodes[item.value].parent; p; p = nodes[p].parent) {
    if (!(nodes[p].state & TVIS_EXPANDED)) OnExpand(TreeItem{p}, TVE_EXPAND);
  }
  EnsureRows();
  Node* node = Get(item);
  if (!node || node->row < 0) return false;
  int32_t row = node->row;
  // A row above the view becomes the top row.
  if (row < rows->top) {
    ScrollToRow(row);
  } else if (!IsInView(row) || (rows->start[row + 1] - rows->start[rows->top]) > PageUnits()) {
    // Scroll down just far enough for the row to show whole at the bottom.
    int64_t firstUnit = rows->start[row + 1] - PageUnits();
    // For example, with rows one unit tall, a page of 5 and row 12, firstUnit is 13 - 5 = 8, so
    // rows 8 to 12 show. min() keeps the top of a row taller than the page in view.
    int32_t top = RowAtUnit(std::max<int64_t>(0, firstUnit));
    if (rows->start[top] < firstUnit) ++top;
    ScrollToRow(std::min(top, row));
  }
  return true;
}

void TreeCtrl::FillItem(const Node& node, TVITEM& item) const {
  // The handle is recovered from the node's address, so `node` must be an element of `nodes`.
  item.item = TreeItem{static_cast<uint32_t>(&node - nodes.data())};
  item.state = node.state;
  item.param = node.param;
  item.text = node.text;
  item.image = node.image;
  item.selectedImage = node.selectedImage;
  item.children = node.firstChild ? 1 : node.children;
  item.integral = node.integral;
}

bool TreeCtrl::OnGetItem(TVITEM& item) {
  Node* node = Get(item.item);
  if (!node) return false;
  if (item.mask & TVIF_TEXT) item.text = node->text;
  if (item.mask & TVIF_PARAM) item.param = node->param;
  // A stateMask of 0 returns every state bit.
  if (item.mask & TVIF_STATE) item.state = node->state & (item.stateMask ? item.stateMask : ~0u);
  if (item.mask & TVIF_IMAGE) item.image = node->image;
  if (item.mask & TVIF_SELECTEDIMAGE) item.selectedImage = node->selectedImage;
  if (item.mask & TVIF_CHILDREN) item.children = node->firstChild ? 1 : node->children;
  if (item.mask & TVIF_INTEGRAL) item.integral = node->integral;
  return true;
}

bool TreeCtrl::OnSetItem(const TVITEM& item) {
  Node* node = Get(item.item);
  if (!node) return false;
  bool repaint = false;
  if (item.mask & TVIF_TEXT) {
    node->text = item.text;
    // The cached width no longer matches the text.
    node->textWidth = -1;
    repaint = true;
  }
  if (item.mask & TVIF_PARAM) node->param = item.param;
  if (item.mask & TVIF_IMAGE) node->image = item.image, repaint = true;
  if (item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = item.selectedImage, repaint = true;
  if (item.mask & TVIF_CHILDREN) node->children = item.children, repaint = true;
  if (item.mask & TVIF_STATE) {
    // Expansion goes through TVM_EXPAND so that the rows and notifications follow.
    uint32_t mask = item.stateMask & ~(TVIS_EXPANDED | TVIS_SELECTED);
    // The caller's stateMask, with the expanded and selected bits removed.
    node->state = (node->state & ~mask) | (item.state & mask);
  }
  if ((item.mask & TVIF_INTEGRAL) && std::max(1, item.integral) != node->integral) {
    int32_t oldIntegral = node->integral;
    node->integral = std::max(1, item.integral);
    if (rows->valid && node->row >= 0 && node->row == rows->Count() - 1) {
      // The row just appended, as a fill sets each new row's height: only the end of the
      // list moves. Laying out every row again here made a fill of a shown tree quadratic.
      rows->start.back() += node->integral - oldIntegral;
      InvalidateRect(Handle(), Erase::Yes);
    } else if (node->row >= 0 || !rows->valid) {
      InvalidateRows();
    }
  }
  // Repaints only when the item is in view.
  if (repaint && rows->valid && IsInView(node->row)) InvalidateRect(Handle(), Erase::No);
  return true;
}

// Left edge of the label text, from the client area's left. For example, with an indent of 19,
// level 2, TVS_LINESATROOT and images 16 pixels wide: 57 + 19 + 3 = 79. Only the first image's
// width is used for every row.
int32_t TreeCtrl::TextLeft(const Node& node) const {
  bool rootButtons = (GetWindowStyle(Handle()) & TVS_LINESATROOT) != 0;
  int32_t left = indent * (node.level + (rootButtons ? 1 : 0));
  if (images && !images->empty()) left += (*images)[0].Width() + kTextMargin;
  return left + kTextMargin;
}

int32_t TreeCtrl::TextWidth(Node& node) {
  if (node.textWidth < 0) {
    // A context over no pixels measures text without drawing.
    static Surface measuring(0, 0);
    DeviceContext dc(measuring);
    dc.SelectFont(font);
    node.textWidth = dc.GetTextExtent(node.text).width;
  }
  return node.textWidth;
}

// False for a hidden item. The rectangle is in client coordinates and may lie outside the view.
bool TreeCtrl::OnGetItemRect(TreeItemRect& query, ItemPart part) {
  EnsureRows();
  Node* node = Get(query.item);
  if (!node || node->row < 0) return false;
  TreeRowPaint row = RowPaint(node->row);
  query.rect = part == ItemPart::Text ? row.text : row.row;
  return true;
}

// Row geometry and state, in client pixels, for painting, hit tests and item rectangles.
TreeRowPaint TreeCtrl::RowPaint(int32_t row) {
  uint32_t item = rows->items[row];
  Node& node = nodes[item];
  int32_t height = ItemHeight();
  // Rows above the top row get a negative top.
  auto top = static_cast<int32_t>((rows->start[row] - rows->start[rows->top]) * height);
  int32_t bottom = top + node.integral * height;
  int32_t left = TextLeft(node);
  TreeRowPaint paint;
  paint.item = TreeItem{item};
  paint.row = {0, top, GetClientRect(Handle()).Width(), bottom};
  // With TextLeft 79 and a label 40 pixels wide, the label spans 77 to 122.
  paint.text = {left - kTextMargin + 1, top, left + TextWidth(node) + kTextMargin, bottom};
  paint.level = node.level;
  paint.expanded = (node.state & TVIS_EXPANDED) != 0;
  paint.selected = item == selected;
  uint32_t style = GetWindowStyle(Handle());
  // A top-level row gets a button only with TVS_LINESATROOT. The row needs child nodes or a
  // `children` value of I_CHILDRENCALLBACK.
  paint.hasButton = (style & TVS_HASBUTTONS) && (node.level > 0 || (style & TVS_LINESATROOT)) &&
                    (node.firstChild || node.children == I_CHILDRENCALLBACK);
  return paint;
}

TreeItem TreeCtrl::OnHitTest(TVHITTESTINFO& info) {
  EnsureRows();
  Rect client = GetClientRect(Handle());
  Point p = info.point;
  info.item = {};
  info.flags = 0;
  if (p.y < 0) info.flags |= TVHT_ABOVE;
  if (p.y >= client.Height()) info.flags |= TVHT_BELOW;
  if (p.x < 0) info.flags |= TVHT_TOLEFT;
  if (p.x >= client.Width()) info.flags |= TVHT_TORIGHT;
  // A point outside the client area gets only position flags, which may combine (above and to the
  // left, for one).
  if (info.flags) return {};
  info.flags = TVHT_NOWHERE;
  if (rows->items.empty()) return {};
  int64_t unit = rows->start[rows->top] + p.y / ItemHeight();
  // Below the last row the answer is TVHT_NOWHERE.
  if (unit >= rows->Total()) return {};
  int32_t row = RowAtUnit(unit);
  TreeRowPaint paint = RowPaint(row);
  int32_t imageWidth = (images && !images->empty()) ? (*images)[0].Width() + kTextMargin : 0;
  // Left of the label comes the icon strip, then one indent width for the button; anything further
  // left is indent.
  int32_t iconLeft = paint.text.left - imageWidth;
  int32_t buttonRight = iconLeft;
  int32_t buttonLeft = buttonRight - indent;
  if (p.x >= paint.text.left && p.x < paint.text.right) {
    info.flags = TVHT_ONITEMLABEL;
  } else if (p.x >= paint.text.right) {
    info.flags = TVHT_ONITEMRIGHT;
  } else if (p.x >= iconLeft) {
    info.flags = TVHT_ONITEMICON;
  } else if (paint.hasButton && p.x >= buttonLeft) {
    info.flags = TVHT_ONITEMBUTTON;
  } else {
    info.flags = TVHT_ONITEMINDENT;
  }
  info.item = paint.item;
  return paint.item;
}

// Scroll positions count item heights, not pixels; the position is the top row's starting unit. A
// total of 4 gives max 3.
void TreeCtrl::FillScrollInfo(ScrollInfo& info) {
  EnsureRows();
  info.min = 0;
  info.max = static_cast<int32_t>(std::max<int64_t>(0, rows->Total() - 1));
  info.page = PageUnits();
  info.position = static_cast<int32_t>(rows->start[rows->top]);
}

void TreeCtrl::OnVScroll(uint32_t code, int32_t position) {
  EnsureRows();
  int32_t top = rows->top;
  int64_t topUnit = rows->start[top];
  switch (code) {
    case SB_LINEUP:
      // A line step moves one row, whatever its height.
      ScrollToRow(top - 1);
      break;
    case SB_LINEDOWN:
      ScrollToRow(top + 1);
      break;
    case SB_PAGEUP:
      // Moves at least one row, otherwise to the row one page above.
      ScrollToRow(std::min(top - 1, RowAtUnit(std::max<int64_t>(0, topUnit - PageUnits()))));
      break;
    case SB_PAGEDOWN:
      // Moves at least one row, otherwise to the row covering the unit one page down.
      ScrollToRow(std::max(top + 1, RowAtUnit(topUnit + PageUnits())));
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The thumb position is a unit, mapped to the row that covers it.
      ScrollToRow(RowAtUnit(position));
      break;
    case SB_TOP:
      ScrollToRow(0);
      break;
    case SB_BOTTOM:
      ScrollToRow(MaxTopRow());
      break;
    default:
      break;
  }
}

void TreeCtrl::OnMouseWheel(int32_t delta) {
  // Whole notches; a smooth wheel's fractions are too small to move a row.
  int32_t notches = delta / WHEEL_DELTA;
  if (notches != 0) ScrollToRow(static_cast<int64_t>(rows->top) - notches * kWheelRows);
}

void TreeCtrl::OnLButtonDown(Point point, bool twice) {
  SetFocus(Handle());
  TVHITTESTINFO info;
  info.point = point;
  TreeItem item = OnHitTest(info);
  if (item) {
    // A click on the button toggles expansion without selecting.
    if (info.flags & TVHT_ONITEMBUTTON) {
      OnExpand(item, TVE_TOGGLE);
    } else {
      OnSelect(item, TVC_BYMOUSE);
      // The item is checked again because selection handlers may have deleted it.
      if (twice && Get(item)) OnExpand(item, TVE_TOGGLE);
    }
  }
  // NM_CLICK or NM_DBLCLK goes to the parent for every click, even on empty space, after the
  // control's own handling.
  NotifyHeader header{Handle(), GetDlgCtrlId(Handle()), twice ? NM_DBLCLK : NM_CLICK};
  if (WindowHandle parent = GetParent(Handle())) {
    SendMessage(parent, WM_NOTIFY, static_cast<WParam>(header.id),
                reinterpret_cast<LParam>(&header));
  }
}

void TreeCtrl::OnKeyDown(uint32_t key) {
  EnsureRows();
  if (rows->items.empty()) return;
  Node* node = Get(TreeItem{selected});
  // Without a selection the row is -1, so VK_DOWN lands on row 0.
  int32_t row = node ? node->row : -1;
  auto selectRow = [&](int32_t target) {
    // Targets past either end stop at the first or last row.
    target = std::clamp(target, 0, rows->Count() - 1);
    OnSelect(TreeItem{rows->items[target]}, TVC_BYKEYBOARD);
  };
  switch (key) {
    case VK_UP:
      selectRow(row < 0 ? 0 : row - 1);
      break;
    case VK_DOWN:
      selectRow(row + 1);
      break;
    case VK_HOME:
      selectRow(0);
      break;
    case VK_END:
      selectRow(rows->Count() - 1);
      break;
    case VK_PRIOR:
      // Paging leaves one row of overlap and counts rows, not units.
      selectRow(row - std::max(1, PageUnits() - 1));
      break;
    case VK_NEXT:
      selectRow(row + std::max(1, PageUnits() - 1));
      break;
    case VK_LEFT:
      if (!node) break;
      // An expanded item collapses; a collapsed one passes the selection to its parent.
      if (node->state & TVIS_EXPANDED) {
        OnExpand(TreeItem{selected}, TVE_COLLAPSE);
      } else if (node->parent) {
        OnSelect(TreeItem{node->parent}, TVC_BYKEYBOARD);
      }
      break;
    case VK_RIGHT:
      if (!node) break;
      // Expansion is allowed with no child nodes when `children` is I_CHILDRENCALLBACK; an
      // expanded item moves to its first child.
      if (!(node->state & TVIS_EXPANDED) &&
          (node->firstChild || node->children == I_CHILDRENCALLBACK)) {
        OnExpand(TreeItem{selected}, TVE_EXPAND);
      } else if (node->firstChild) {
        OnSelect(TreeItem{node->firstChild}, TVC_BYKEYBOARD);
      }
      break;
    default:
      break;
  }
}

// Returns the parent's answer, or 0 without a parent, so nothing is cancelled then.
LResult TreeCtrl::Notify(int32_t code, NMTREEVIEW& info) {
  WindowHandle parent = GetParent(Handle());
  if (!parent) return 0;
  info.header = {Handle(), GetDlgCtrlId(Handle()), code};
  return SendMessage(parent, WM_NOTIFY, static_cast<WParam>(info.header.id),
                     reinterpret_cast<LParam>(&info));
}

void TreeCtrl::OnPaint() {
  PaintStruct paint;
  DeviceContext* dc = BeginPaint(Handle(), paint);
  if (!dc) return;
  EnsureRows();
  Rect client = GetClientRect(Handle());
  // Only the update area is filled, and rows outside it are skipped below.
  dc->FillRect(paint.paint, background);
  int32_t height = ItemHeight();
  int64_t topUnit = rows->start[rows->top];
  // Only the rows in view: the cost follows the window's height, not the tree's size.
  for (int32_t row = rows->top; row < rows->Count(); ++row) {
    int64_t y = (rows->start[row] - topUnit) * height;
    if (y >= client.Height()) break;
    int64_t bottom = (rows->start[row + 1] - topUnit) * height;
    if (bottom <= paint.paint.top || y >= paint.paint.bottom) continue;
    DrawRow(*dc, RowPaint(row));
  }
  EndPaint(Handle(), paint);
}

void TreeCtrl::DrawRow(DeviceContext& dc, const TreeRowPaint& row) {
  if (rowPainter) {
    // A row painter replaces all of the default drawing.
    rowPainter(dc, row);
  } else {
    DrawDefaultRow(dc, row);
  }
}

void TreeCtrl::DrawDefaultRow(DeviceContext& dc, const TreeRowPaint& row) {
  const Node& node = nodes[row.item.value];
  uint32_t style = GetWindowStyle(Handle());
  int32_t rootOffset = (style & TVS_LINESATROOT) ? 1 : 0;
  int32_t centreY = (row.row.top + row.row.bottom) / 2;
  // Centre of the indent column for `level`. With an indent of 19 and root buttons on, level 1
  // gives 38 - 9 = 29.
  auto columnX = [&](int32_t level) { return indent * (level + rootOffset) - indent / 2; };

  if ((style & TVS_HASLINES) && (node.level > 0 || rootOffset)) {
    // Through-lines of the ancestors that have rows below, then this row's own elbow.
    uint32_t ancestor = node.parent;
    for (int32_t level = node.level - 1; ancestor; --level, ancestor = nodes[ancestor].parent) {
      // An ancestor with a later sibling carries its vertical line through this row.
      if (nodes[ancestor].next && (level > 0 || rootOffset)) {
        dc.DrawLine({columnX(level), row.row.top}, {columnX(level), row.row.bottom}, lineColor);
      }
    }
    int32_t x = columnX(node.level);
    // The line reaches the row's top when something precedes it and its bottom when a sibling
    // follows; otherwise it stops at the centre.
    bool above = node.previous || node.parent;
    dc.DrawLine({x, above ? row.row.top : centreY}, {x, node.next ? row.row.bottom : centreY + 1},
                lineColor);
    dc.DrawLine({x, centreY}, {row.text.left - 1, centreY}, lineColor);
  }
  if (row.hasButton) {
    int32_t x = columnX(node.level);
    // A 9-pixel box centred on the column; the vertical stroke turns the minus into a plus while
    // collapsed.
    Rect box{x - 4, centreY - 4, x + 5, centreY + 5};
    dc.FillRect(box, background);
    dc.FrameRect(box, 0x808080);
    dc.DrawLine({x - 2, centreY}, {x + 3, centreY}, textColor);
    if (!row.expanded) dc.DrawLine({x, centreY - 2}, {x, centreY + 3}, textColor);
  }
  if (images) {
    // The selected image is used when the row is selected and has one set.
    int32_t index = (row.selected && node.selectedImage >= 0) ? node.selectedImage : node.image;
    if (index >= 0 && index < static_cast<int32_t>(images->size())) {
      const Image& image = (*images)[index];
      // The image ends kTextMargin left of the label rectangle and is centred on the row.
      dc.DrawImage(image, Point{row.text.left - kTextMargin + 1 - image.Width() - kTextMargin + 2,
                                centreY - image.Height() / 2});
    }
  }
  // The highlight shows only while focused, unless TVS_SHOWSELALWAYS is set.
  bool highlight = row.selected && ((style & TVS_SHOWSELALWAYS) || GetFocus() == Handle());
  if (highlight) dc.FillRect(row.text, kSelectionColor);
  FontScope scope(dc, font, highlight ? kSelectionTextColor : textColor);
  Rect text = row.text;
  // Moves the text start back to TextLeft(), inside the label rectangle's margin.
  text.left += kTextMargin - 1;
  dc.DrawText(node.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace ui
