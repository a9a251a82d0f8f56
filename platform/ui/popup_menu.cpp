/*
 * Draws popup menus and tracks them while they are open. A PopupMenu is a tree of items whose
 * submenus it owns. Track runs a MenuTracker, which opens one MenuWindow per visible level, root
 * first, gives the root focus and capture, and runs the message loop until a choice, a dismissal
 * or the root's destruction. Each level forwards its mouse and key messages to the tracker, which
 * finds the level and item, opens or closes deeper levels and records the chosen id. MenuWindow
 * lays items out in fixed-height rows, recomputed from the PopupMenu on each call.
 */
#include "platform/ui/popup_menu.h"

#include <algorithm>

#include "platform/ui/device_context.h"
#include "platform/ui/image.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

// Row heights: three items and one separator make a window 3*24 + 7 + 2 = 81 pixels high,
// including both borders.
constexpr int32_t kItemHeight = 24;
constexpr int32_t kSeparatorHeight = 7;
constexpr int32_t kGutter = 28;      // pictures and check marks
constexpr int32_t kArrowWidth = 24;  // the submenu arrow
constexpr int32_t kMinWidth = 120;
constexpr int32_t kBorder = 1;
constexpr ColorRef kBorderColor = 0x999999;
constexpr ColorRef kHotColor = 0xF7E0C4;
constexpr ColorRef kTextColor = 0x1E1E1E;
constexpr ColorRef kGreyedColor = 0x8C8C8C;
constexpr ColorRef kSeparatorColor = 0xD4D4D4;

// Separators, greyed items and disabled items can be neither chosen nor used to open a submenu.
bool IsSelectable(uint32_t flags) {
  return !(flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

}  // namespace

class MenuTracker;

// One open level of a tracked menu.
class MenuWindow : public Window {
 public:
  MenuWindow(PopupMenu& menu, MenuTracker& tracker) : menu(menu), tracker(tracker) {}
  ~MenuWindow() override {
    if (Handle()) DestroyWindow(Handle());
  }

  bool Open(Point at, WindowHandle owner, int32_t alternativeLeft);
  Rect ItemRect(size_t index) const;
  int32_t ItemAt(Point client) const;
  void SetHot(int32_t index);

  PopupMenu& menu;  // owned by the caller of Track; outlives the tracking
  // Index of the highlighted item, or -1 for none.
  int32_t hot = -1;

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override;

 private:
  void Paint();
  MenuTracker& tracker;  // owns this window
  // Set by Open and used by ItemRect for the row width.
  int32_t width = 0;
};

class MenuTracker {
 public:
  uint32_t Run(PopupMenu& root, Point screen, WindowHandle owner);

  void OnMouse(uint32_t message, Point screen);
  void OnKey(uint32_t key);
  void Dismiss() { done = true; }
  bool Owns(WindowHandle window) const {
    return std::any_of(open.begin(), open.end(),
                       [&](const auto& level) { return level->Handle() == window; });
  }

 private:
  // The open level under a screen point, or -1.
  int32_t LevelAt(Point screen) const;
  void CloseAbove(size_t level);
  void OpenSubmenu(size_t level, int32_t index);
  void Choose(size_t level, int32_t index);

  std::vector<std::unique_ptr<MenuWindow>> open;  // root first
  WindowHandle owner;
  bool done = false;
  // The id of the chosen item; 0 means nothing was chosen, so an item with id 0 cannot be told
  // apart from a dismissal.
  uint32_t chosen = 0;
};

// --- PopupMenu ---

PopupMenu::PopupMenu() : font("Arial", 15) {}
PopupMenu::~PopupMenu() = default;

void PopupMenu::AppendItem(uint32_t flags, uint32_t id, std::string_view text) {
  Item item;
  // MF_POPUP is cleared, so only items added with AppendSubMenu carry it.
  item.flags = flags & ~MF_POPUP;
  item.id = id;
  item.text = std::string(text);
  items.push_back(std::move(item));
}

void PopupMenu::AppendSubMenu(std::unique_ptr<PopupMenu> submenu, std::string_view text,
                              uint32_t flags) {
  Item item;
  item.flags = flags | MF_POPUP;
  item.text = std::string(text);
  // The submenu takes the parent's current look; later SetBackground and SetFont calls reach it
  // through the recursion.
  submenu->background = background;
  submenu->font = font;
  item.submenu = std::move(submenu);
  items.push_back(std::move(item));
}

// The images are not owned; they must stay alive for as long as the menu can paint.
bool PopupMenu::SetItemBitmaps(size_t position, const Image* unchecked, const Image* checked) {
  if (position >= items.size()) return false;
  items[position].unchecked = unchecked;
  items[position].checked = checked;
  return true;
}

void PopupMenu::SetBackground(ColorRef color) {
  background = color;
  for (Item& item : items) {
    if (item.submenu) item.submenu->SetBackground(color);
  }
}

void PopupMenu::SetFont(const Font& newFont) {
  font = newFont;
  for (Item& item : items) {
    if (item.submenu) item.submenu->SetFont(newFont);
  }
}

// With TPM_RETURNCMD the chosen id is returned; otherwise the id is posted to the owner as
// WM_COMMAND, and the result is 1 for a choice or 0.
uint32_t PopupMenu::Track(Point screen, WindowHandle owner, uint32_t flags) {
  MenuTracker tracker;
  uint32_t chosen = tracker.Run(*this, screen, owner);
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen != 0 && owner) PostMessage(owner, WM_COMMAND, chosen, 0);
  return chosen != 0 ? 1 : 0;
}

// --- MenuWindow ---

bool MenuWindow::Open(Point at, WindowHandle owner, int32_t alternativeLeft) {
  // A zero-size surface kept for text measuring only, shared by every open.
  static Surface measuring(0, 0);
  DeviceContext dc(measuring);
  dc.SelectFont(menu.font);
  int32_t widest = 0;
  int32_t height = 2 * kBorder;
  for (const PopupMenu::Item& item : menu.items) {
    height += (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    if (!(item.flags & MF_SEPARATOR)) widest = std::max(widest, dc.GetTextExtent(item.text).width);
  }
  // If the widest text is 60 pixels, 28 + 60 + 24 + 2 = 114, so the minimum of 120 applies.
  width = std::max(kMinWidth, kGutter + widest + kArrowWidth + 2 * kBorder);

  // Stay on the display: flip to the other side of the parent level, or above the point.
  Rect area = GetUsableScreenArea(owner);
  if (!area.IsEmpty()) {
    // A level that would pass the right edge ends at alternativeLeft instead, but never starts
    // left of the area.
    if (at.x + width > area.right) at.x = std::max(area.left, alternativeLeft - width);
    if (at.y + height > area.bottom) at.y = std::max(area.top, area.bottom - height);
  }
  CreateParams params;
  params.parent = owner;
  params.rect = {at.x, at.y, at.x + width, at.y + height};
  params.style = WS_POPUP;
  // Together with SW_SHOWNA, the menu appears without taking activation from the owner.
  params.exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
  if (!Create(params)) return false;
  ShowWindow(Handle(), SW_SHOWNA);
  return true;
}

// Sums the heights of the items before index; index 2 after an item and a separator starts at 1 +
// 24 + 7 = 32.
Rect MenuWindow::ItemRect(size_t index) const {
  int32_t top = kBorder;
  for (size_t i = 0; i < index; ++i) {
    top += (menu.items[i].flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
  }
  int32_t height = (menu.items[index].flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
  return {kBorder, top, width - kBorder, top + height};
}

int32_t MenuWindow::ItemAt(Point client) const {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (ItemRect(i).Contains(client)) return static_cast<int32_t>(i);
  }
  return -1;
}

void MenuWindow::SetHot(int32_t index) {
  if (index == hot) return;
  hot = index;
  // No erase is requested, because Paint fills the whole client area itself.
  InvalidateRect(Handle(), Erase::No);
}

LResult MenuWindow::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      // The root level holds the capture; every level's input arrives here.
      tracker.OnMouse(message, ClientToScreen(Handle(), UnpackPoint(lParam)));
      return 0;
    case WM_KEYDOWN:
      tracker.OnKey(static_cast<uint32_t>(wParam));
      return 0;
    case WM_KILLFOCUS:
      // wParam names the window that gains focus; focus moving to another level of this menu keeps
      // it open.
      if (!tracker.Owns(WindowFromParam(static_cast<intptr_t>(wParam)))) tracker.Dismiss();
      return 0;
    case WM_CAPTURECHANGED:
      if (!tracker.Owns(WindowFromParam(lParam))) tracker.Dismiss();
      return 0;
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

void MenuWindow::Paint() {
  PaintStruct paint;
  DeviceContext* dc = BeginPaint(Handle(), paint);
  if (!dc) return;
  Rect client = GetClientRect(Handle());
  dc->FillRect(client, menu.background);
  dc->FrameRect(client, kBorderColor);
  FontScope scope(*dc, menu.font);
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const PopupMenu::Item& item = menu.items[i];
    Rect rect = ItemRect(i);
    if (item.flags & MF_SEPARATOR) {
      int32_t y = (rect.top + rect.bottom) / 2;
      dc->DrawLine({rect.left + kGutter, y}, {rect.right - 4, y}, kSeparatorColor);
      continue;
    }
    bool greyed = !IsSelectable(item.flags);
    // Greyed items are never highlighted, even when the keyboard makes them hot.
    if (static_cast<int32_t>(i) == hot && !greyed) {
      dc->FillRect(rect.Inflate(-1, 0), kHotColor);
    }
    bool checked = (item.flags & MF_CHECKED) != 0;
    const Image* picture = checked ? item.checked : item.unchecked;
    int32_t middle = (rect.top + rect.bottom) / 2;
    if (picture && picture->IsValid()) {
      // The picture is centred in the gutter and on the row's middle.
      dc->DrawImage(*picture, Point{rect.left + (kGutter - picture->Width()) / 2,
                                    middle - picture->Height() / 2});
    } else if (checked) {
      ColorRef mark = greyed ? kGreyedColor : kTextColor;
      // With no picture, a checked item gets a tick drawn from two thick lines.
      int32_t x = rect.left + 9;
      dc->DrawLine({x, middle}, {x + 3, middle + 3}, mark, 2);
      dc->DrawLine({x + 3, middle + 3}, {x + 10, middle - 4}, mark, 2);
    }
    dc->SetTextColor(greyed ? kGreyedColor : kTextColor);
    Rect text{rect.left + kGutter, rect.top, rect.right - kArrowWidth, rect.bottom};
    dc->DrawText(item.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (item.submenu) {
      // Four vertical lines, each shorter than the last, form a right-pointing arrow.
      int32_t x = rect.right - kArrowWidth / 2 - 2;
      for (int32_t k = 0; k < 4; ++k) {
        dc->DrawLine({x + k, middle - 3 + k}, {x + k, middle + 4 - k},
                     greyed ? kGreyedColor : kTextColor);
      }
    }
  }
  EndPaint(Handle(), paint);
}

// --- MenuTracker ---

uint32_t MenuTracker::Run(PopupMenu& root, Point screen, WindowHandle requestedOwner) {
  owner = GetTopLevel(requestedOwner);
  // An empty root opens nothing and returns 0.
  if (root.items.empty()) return 0;
  auto first = std::make_unique<MenuWindow>(root, *this);
  // For the root, the alternative left edge is the point itself, so a menu that would leave the
  // display opens to the left of the point.
  if (!first->Open(screen, owner, screen.x)) return 0;
  WindowHandle rootWindow = first->Handle();
  open.push_back(std::move(first));
  // Focus brings the key messages and capture brings mouse messages from outside the menu; both
  // are needed by OnKey and OnMouse.
  WindowHandle previousFocus = SetFocus(rootWindow);
  SetCapture(rootWindow);
  // Also stops when something else destroys the root window.
  RunLoopUntil([&] { return done || !IsWindow(rootWindow); });
  if (GetCapture() == rootWindow) ReleaseCapture();
  // Destroys every level before focus goes back to where it was.
  open.clear();
  if (IsWindow(previousFocus)) SetFocus(previousFocus);
  return chosen;
}

int32_t MenuTracker::LevelAt(Point screen) const {
  // Searches from the deepest level down, so a submenu over its parent wins.
  for (size_t level = open.size(); level-- > 0;) {
    if (GetWindowRect(open[level]->Handle()).Contains(screen)) return static_cast<int32_t>(level);
  }
  return -1;
}

// Keeps levels 0 to level; the popped windows destroy themselves.
void MenuTracker::CloseAbove(size_t level) {
  while (open.size() > level + 1) open.pop_back();
}

void MenuTracker::OpenSubmenu(size_t level, int32_t index) {
  MenuWindow& parent = *open[level];
  PopupMenu::Item& item = parent.menu.items[static_cast<size_t>(index)];
  if (!item.submenu || !IsSelectable(item.flags)) return;
  // The submenu is already open, so moves within its item do not reopen it.
  if (open.size() > level + 1 && &open[level + 1]->menu == item.submenu.get()) return;
  CloseAbove(level);
  Rect entry = parent.ItemRect(static_cast<size_t>(index));
  Rect frame = GetWindowRect(parent.Handle());
  auto child = std::make_unique<MenuWindow>(*item.submenu, *this);
  // The child overlaps the parent by 2 pixels, with its first item level with the entry; when
  // flipped, it ends 2 pixels inside the parent's left edge.
  if (child->Open({frame.right - 2, frame.top + entry.top - kBorder}, owner, frame.left + 2)) {
    open.push_back(std::move(child));
  }
}

void MenuTracker::Choose(size_t level, int32_t index) {
  const PopupMenu::Item& item = open[level]->menu.items[static_cast<size_t>(index)];
  // Unselectable items do nothing; an item with a submenu opens it instead of ending tracking.
  if (!IsSelectable(item.flags)) return;
  if (item.submenu) {
    OpenSubmenu(level, index);
    return;
  }
  chosen = item.id;
  done = true;
}

void MenuTracker::OnMouse(uint32_t message, Point screen) {
  int32_t level = LevelAt(screen);
  if (level < 0) {
    // A press anywhere else closes the whole menu, as a click beside a menu does.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) Dismiss();
    // A move outside every level clears only the deepest level's highlight.
    if (message == WM_MOUSEMOVE && !open.empty()) open.back()->SetHot(-1);
    return;
  }
  MenuWindow& window = *open[static_cast<size_t>(level)];
  int32_t index = window.ItemAt(ScreenToClient(window.Handle(), screen));
  window.SetHot(index);
  if (index < 0) return;
  const PopupMenu::Item& item = window.menu.items[static_cast<size_t>(index)];
  if (message == WM_MOUSEMOVE) {
    if (item.submenu) {
      OpenSubmenu(static_cast<size_t>(level), index);
    } else {
      // Hovering a plain item closes any deeper levels.
      CloseAbove(static_cast<size_t>(level));
    }
  } else if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
    // An item is chosen on the release of either button, not on the press.
    Choose(static_cast<size_t>(level), index);
  }
}

void MenuTracker::OnKey(uint32_t key) {
  if (open.empty()) return;
  size_t level = open.size() - 1;
  MenuWindow& window = *open[level];
  auto count = static_cast<int32_t>(window.menu.items.size());
  // Walks the items in a circle, skipping separators but not greyed items; with 4 items and hot 2,
  // direction 1 gives 3 and then wraps to 0.
  auto step = [&](int32_t direction) {
    int32_t index = window.hot;
    for (int32_t tries = 0; tries < count; ++tries) {
      index = (index + direction + count) % count;
      if (!(window.menu.items[static_cast<size_t>(index)].flags & MF_SEPARATOR)) break;
    }
    window.SetHot(index);
  };
  switch (key) {
    case VK_DOWN:
      step(1);
      break;
    case VK_UP:
      // With nothing hot, direction 0 gives (-1 + 0 + 4) % 4 = 3, the last item; -1 would give 2
      // and skip it.
      step(window.hot < 0 ? 0 : -1);
      break;
    case VK_RIGHT:
      if (window.hot >= 0) {
        OpenSubmenu(level, window.hot);
        // The first item of the new level is highlighted only if a level was opened.
        if (open.size() > level + 1) open.back()->SetHot(0);
      }
      break;
    case VK_LEFT:
      // Closes only the deepest level; at the root, Left does nothing.
      if (level > 0) CloseAbove(level - 1);
      break;
    case VK_ESCAPE:
      if (level > 0) {
        CloseAbove(level - 1);
      } else {
        Dismiss();
      }
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (window.hot >= 0) {
        Choose(level, window.hot);
        // When Choose opened a submenu rather than choosing, its first item is highlighted.
        if (open.size() > level + 1) open.back()->SetHot(0);
      }
      break;
    default:
      break;
  }
}

}  // namespace ui
