#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window_handle.h"

// A pop-up menu with submenus, checked and greyed entries and small pictures, tracked at a
// screen point in a loop of its own until the user chooses an entry or dismisses it (a click
// elsewhere, Escape, the program losing the keyboard). UI thread only.

namespace ui {

class Image;

// Entry flags (AppendMenu's).
constexpr uint32_t MF_STRING = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_DISABLED = 0x0002;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t MF_POPUP = 0x0010;
constexpr uint32_t MF_SEPARATOR = 0x0800;

// Track flags.
constexpr uint32_t TPM_NONOTIFY = 0x0080;
constexpr uint32_t TPM_RETURNCMD = 0x0100;

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // A plain entry (or, with MF_SEPARATOR, a separator line).
  void AppendItem(uint32_t flags, uint32_t id, std::string_view text);
  // An entry that opens `submenu`.
  void AppendSubMenu(std::unique_ptr<PopupMenu> submenu, std::string_view text,
                     uint32_t flags = MF_STRING);
  // Pictures drawn before the entry's text (13 × 13 in the skin), borrowed: they must outlive
  // the tracking. Null: the plain check mark when checked, nothing otherwise.
  bool SetItemBitmaps(size_t position, const Image* unchecked, const Image* checked);
  // For this menu and every submenu.
  void SetBackground(ColorRef color);
  void SetFont(const Font& font);
  size_t Count() const { return items.size(); }
  // What an entry holds, for a caller that checks what it built; the position must be below
  // Count().
  uint32_t ItemFlags(size_t position) const { return items.at(position).flags; }
  uint32_t ItemId(size_t position) const { return items.at(position).id; }
  const std::string& ItemText(size_t position) const { return items.at(position).text; }
  // Null for an entry without a submenu.
  const PopupMenu* SubMenu(size_t position) const { return items.at(position).submenu.get(); }

  // Shows the menu with its top-left corner at `screen` (moved to stay on the display) and
  // runs until it closes. With TPM_RETURNCMD it returns the chosen id (0: dismissed);
  // otherwise it posts WM_COMMAND with the id to `owner` and returns whether one was chosen.
  uint32_t Track(Point screen, WindowHandle owner, uint32_t flags = TPM_RETURNCMD);

 private:
  friend class MenuTracker;
  friend class MenuWindow;
  struct Item {
    uint32_t flags = 0;
    uint32_t id = 0;
    std::string text;
    std::unique_ptr<PopupMenu> submenu;
    const Image* unchecked = nullptr;  // borrowed
    const Image* checked = nullptr;    // borrowed
  };
  std::vector<Item> items;
  ColorRef background = 0xF2F2F2;
  Font font;
};

}  // namespace ui
