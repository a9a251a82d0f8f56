/*
 * Drives PopupMenu::Track with injected input. Track does not return until the menu closes, so
 * TrackWith arms a one-shot timer on the owner window, and the owner's hook runs a script from
 * inside the menu's own loop. Scripts move, click and press keys at screen points that RowPoint
 * derives from the fixed layout of MainMenu. The tests check the returned command and that the
 * capture and activation go back to the owner. They also check that a choice reaches the owner as
 * WM_COMMAND when the command is not returned, and one test saves a picture of both menu levels.
 */
#include "platform/ui/popup_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

constexpr Point kAt{100, 100};  // where the menu opens, on the screen
constexpr int32_t kRow = 24;

// About, Help, a separator, Language ▸ (English ✓ greyed, Deutsch, 日本語), Update.
std::unique_ptr<PopupMenu> MainMenu() {
  auto menu = std::make_unique<PopupMenu>();
  menu->SetBackground(0xFFFFFF);
  menu->AppendItem(MF_STRING, 1, "About");
  menu->AppendItem(MF_STRING, 2, "Help");
  menu->AppendItem(MF_SEPARATOR, 0, "");
  auto languages = std::make_unique<PopupMenu>();
  languages->AppendItem(MF_CHECKED | MF_GRAYED, 100, "English");
  languages->AppendItem(MF_STRING, 101, "Deutsch");
  languages->AppendItem(MF_STRING, 102, "日本語");
  menu->AppendSubMenu(std::move(languages), "Language");
  menu->AppendItem(MF_STRING, 8, "Check for updates");
  menu->SetBackground(0xFFFFFF);
  return menu;
}

// The screen point in the middle of the menu's row `row` (separator rows are 7 pixels).
Point RowPoint(int32_t row, Point menuAt = kAt) {
  // Rows start one pixel below the menu's top, and row 2 is the separator; RowPoint(3) gives y = 1
  // + 24 + 24 + 7 = 56, so the point (140, 168) for the default origin.
  int32_t y = 1;
  for (int32_t r = 0; r < row; ++r) y += r == 2 ? 7 : kRow;
  return {menuAt.x + 40, menuAt.y + y + kRow / 2};
}

class MenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The owner must exist and have finished its creation messages before a menu is tracked over
    // it.
    ASSERT_TRUE(owner.CreateAt({}, {0, 0, 600, 400}));
    PumpUntilIdle();
  }

  // Tracks the menu while `script` runs from inside the menu's loop.
  uint32_t TrackWith(PopupMenu& menu, std::function<void()> script) {
    // The script is copied into the hook and runs on the first WM_TIMER only, because the timer is
    // killed before the script injects any input.
    owner.hook = [&, script](uint32_t m, WParam, LParam) -> std::optional<LResult> {
      if (m != WM_TIMER) return std::nullopt;
      KillTimer(owner.Handle(), 1);
      script();
      return 0;
    };
    SetTimer(owner.Handle(), 1, 1);
    // Blocks in the menu's loop, which still dispatches the owner's timer and so runs the script.
    uint32_t chosen = menu.Track(kAt, owner.Handle());
    // Cleared so later messages to the owner are only recorded.
    owner.hook = nullptr;
    return chosen;
  }

  // Input at a screen point: the menu holds the capture, so any of our windows will do.
  void MoveTo(Point screen) {
    // inject takes client coordinates of the given window, so the screen point is converted for
    // the owner.
    inject::MouseMove(owner.Handle(), ScreenToClient(owner.Handle(), screen));
  }
  void ClickAt(Point screen) {
    inject::Click(owner.Handle(), ScreenToClient(owner.Handle(), screen));
  }

  RecordingWindow owner;
};

TEST_F(MenuTest, TrackingReturnsTheChosenEntryOrZero) {
  struct Case {
    const char* name;
    std::function<void()> script;
    uint32_t expected;
  };
  std::vector<Case> cases = {
      {"click an entry", [&] { ClickAt(RowPoint(1)); }, 2},
      {"click beside the menu",
       [&] {
         // 400 pixels right of the menu's origin lies outside the menu, so the click closes it
         // with 0.
         ClickAt({kAt.x + 400, kAt.y});
       },
       0},
      {"escape", [] { inject::Key(VK_ESCAPE); }, 0},
      {"keyboard",
       [] {
         // The first Down selects About and the second Help, so Return chooses 2.
         inject::Key(VK_DOWN);
         inject::Key(VK_DOWN);
         inject::Key(VK_RETURN);
       },
       2},
      {"a greyed submenu entry does nothing; another one is chosen",
       [&] {
         MoveTo(RowPoint(3));  // opens the submenu to the right of the menu
         PumpUntilIdle();
         // While the menu tracks it holds the capture, which gives the root menu's window.
         WindowHandle menuWindow = GetCapture();
         // Forty pixels past the root menu's right edge lands in the submenu, whose first row,
         // English, is taken to line up with the Language row.
         Point sub{GetWindowRect(menuWindow).right - 2 + 40, RowPoint(3).y - 1 + 0};
         ClickAt(sub);                        // English: greyed
         // Two rows lower is the third entry, whose id 102 the menu returns.
         ClickAt({sub.x, sub.y + kRow * 2});  // 日本語
       },
       102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto menu = MainMenu();
    EXPECT_EQ(TrackWith(*menu, c.script), c.expected);
    // After every way of closing, the capture is released and the owner is active again.
    EXPECT_TRUE(GetCapture().IsNull());
    EXPECT_EQ(GetActiveWindow(), owner.Handle());
  }
}

TEST_F(MenuTest, WithoutReturnCommandTheChoiceIsPostedToTheOwner) {
  auto menu = MainMenu();
  owner.Clear();
  owner.hook = [&](uint32_t m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_TIMER) {
      KillTimer(owner.Handle(), 1);
      ClickAt(RowPoint(0));
      return 0;
    }
    return std::nullopt;
  };
  SetTimer(owner.Handle(), 1, 1);
  // With 0 as the third argument the test expects both the return value 1 and a WM_COMMAND for the
  // owner.
  EXPECT_EQ(menu->Track(kAt, owner.Handle(), 0), 1u);
  // The WM_COMMAND is posted, so it only arrives once the queue is pumped.
  PumpUntilIdle();
  auto command = std::find_if(owner.received.begin(), owner.received.end(),
                              [](auto& r) { return r.message == WM_COMMAND; });
  ASSERT_NE(command, owner.received.end());
  // The command id sits in the low word of wParam.
  EXPECT_EQ(LoWord(command->wParam), 1);
}

// Saves a picture only, for a person to look at.
using MenuScreens = MenuTest;

TEST_F(MenuScreens, AMenuWithItsSubmenuLooksRight) {
  auto menu = MainMenu();
  TrackWith(*menu, [&] {
    MoveTo(RowPoint(3));
    PumpUntilIdle();
    // The capture gives the root menu; the submenu is then found as the top-level window under a
    // point inside it.
    WindowHandle root = GetCapture();
    Rect rootRect = GetWindowRect(root);
    Point inSubmenu{rootRect.right + 30, RowPoint(3).y + kRow};  // over "Deutsch"
    WindowHandle submenu = TopLevelFromScreenPoint(inSubmenu);
    ASSERT_TRUE(submenu);
    ASSERT_NE(submenu, root);
    MoveTo(inSubmenu);
    PumpUntilIdle();
    // Both levels, as the screen shows them, in one picture.
    Rect subRect = GetWindowRect(submenu);
    // The picture spans from the root's top-left to the submenu's bottom-right plus a 20-pixel
    // margin, filled grey so the gap around the menus shows.
    Surface picture(subRect.right - rootRect.left + 20, subRect.bottom - rootRect.top + 20);
    DeviceContext canvas(picture);
    canvas.FillRect({0, 0, picture.Width(), picture.Height()}, 0x707070);
    for (WindowHandle level : {root, submenu}) {
      Rect rect = GetWindowRect(level);
      if (auto dc = GetDC(level)) {
        // Each level's own pixels are copied to its offset from the root's top-left corner.
        canvas.BitBlt(rect.left - rootRect.left, rect.top - rootRect.top, rect.Width(),
                      rect.Height(), *dc, 0, 0);
      }
    }
    EXPECT_TRUE(picture.SavePng(ScreenPath("menu_with_submenu.png")));
    // One Escape per open level, so tracking ends and TrackWith can return.
    inject::Key(VK_ESCAPE);
    inject::Key(VK_ESCAPE);
  });
}

}  // namespace
}  // namespace ui::testing
