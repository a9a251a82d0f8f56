// Pictures of the program's window as it runs, drawn by the real CKestUIDlg from the program's
// own skin, in English and Japanese (build/gallery/<language>/): the caption with a button's
// hint, the main menu with its language submenu open, the About box and the exit question. The
// tooltip, the menus and the boxes are windows of their own; a picture shows them where the
// screen would, over the main window.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/kest_ui_dlg.h"
#include "app_test_support.h"
#include "dialog_test_support.h"
#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "program_copy_gallery.h"
#include "ui_test_support.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"

namespace {

using namespace ui;

class MainWindowGallery : public ProgramCopyGallery {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramCopyGallery::SetUp());
    platform::SetUserConfigDirectoryOverride(settings.Path("config"));
    platform::LayeredProfile config = ConfigFile();
    config.WriteString("register", "CanSwitchLanguage", "1");
    config.WriteString("register", "Language", std::to_string(GetParam().index));
    config.WriteString("register", "LanguageName", GetParam().file);
  }

  void TearDown() override {
    platform::SetUserConfigDirectoryOverride("");
    ProgramCopyGallery::TearDown();
  }

  // The windows as the screen shows them, the first at the bottom, in one picture.
  bool SaveComposite(const std::vector<WindowHandle>& windows, const std::string& name) {
    PumpUntilIdle();
    Rect all;
    for (WindowHandle window : windows) {
      if (!IsWindowVisible(window)) return false;
      Rect r = GetWindowRect(window);
      all = all.IsEmpty() ? r
                          : Rect{std::min(all.left, r.left), std::min(all.top, r.top),
                                 std::max(all.right, r.right), std::max(all.bottom, r.bottom)};
    }
    Surface picture(all.Width(), all.Height());
    DeviceContext canvas(picture);
    canvas.FillRect({0, 0, all.Width(), all.Height()}, 0x303030);
    for (WindowHandle window : windows) {
      Rect r = GetWindowRect(window);
      if (auto dc = GetDC(window)) {
        canvas.BitBlt(r.left - all.left, r.top - all.top, r.Width(), r.Height(), *dc, 0, 0);
      }
    }
    return picture.SavePng((folder / (name + ".png")).string());
  }

  // Runs the window with `script` inside its loop.
  void WithWindow(const std::function<void(CKestUIDlg&)>& script) {
    CKestUIDlg window;
    RunScripted(
        window, [&] { return window.DoModal(); },
        [&] {
          script(window);
          window.EndDialog(0);
        });
  }

  // Calls `action` once, from a timer, inside the loop of whatever opens next (a menu, a box):
  // at the first tick at which `ready` holds.
  static void OnceInsideTheNextLoop(ui::testing::RecordingWindow& timer,
                                    std::function<bool()> ready, std::function<void()> action) {
    ASSERT_TRUE(timer.CreateAt({}, {0, 0, 4, 4}, 0));
    timer.hook = [&timer, ready, action](uint32_t message, WParam,
                                         LParam) -> std::optional<LResult> {
      if (message != WM_TIMER || !ready()) return 0;
      // Before the action, which pumps: the timer must not fire inside it again.
      KillTimer(timer.Handle(), 1);
      action();
      return 0;
    };
    SetTimer(timer.Handle(), 1, 5);
  }

  TempTree settings;  // the user's folder of the test
};

TEST_P(MainWindowGallery, TheCaptionWithTheMenuButtonsHint) {
  WithWindow([&](CKestUIDlg& window) {
    HomeBaseDialog::CaptionItem* menu = window.GetCaptionItem(CKestUIDlg::kMenuButtonId);
    ASSERT_NE(menu, nullptr);
    inject::MouseMove(window.Handle(), Middle(menu->GetRect()));
    EXPECT_TRUE(SaveComposite({window.Handle(), window.Tooltip().Handle()}, "HomeCaption"));
  });
}

TEST_P(MainWindowGallery, TheMainMenuWithTheLanguageSubmenu) {
  bool shown = false;
  WithWindow([&](CKestUIDlg& window) {
    ui::testing::RecordingWindow timer;
    // The menu's own window holds the mouse while it is open.
    auto menuOpen = [&] { return GetCapture() && GetTopLevel(GetCapture()) != window.Handle(); };
    OnceInsideTheNextLoop(timer, menuOpen, [&] {
      WindowHandle root = GetCapture();
      // Down to "Language", open it, and point at the second language.
      for (uint32_t key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}) inject::Key(key);
      PumpUntilIdle();
      Rect rootRect = GetWindowRect(root);
      // Beside the menu, on the right or, where the display ends, on the left.
      WindowHandle submenu = TopLevelFromScreenPoint({rootRect.right + 20, rootRect.top + 70});
      if (!submenu || submenu == window.Handle()) {
        submenu = TopLevelFromScreenPoint({rootRect.left - 20, rootRect.top + 70});
      }
      if (submenu && submenu != root && submenu != window.Handle()) {
        shown = SaveComposite({window.Handle(), root, submenu}, "MenuItem");
      }
      inject::Key(VK_ESCAPE);
      inject::Key(VK_ESCAPE);
    });
    ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
  });
  EXPECT_TRUE(shown) << "the menu and its submenu did not open";
}

TEST_P(MainWindowGallery, AboutAndTheExitQuestion) {
  const struct {
    const char* name;
    std::function<void(CKestUIDlg&)> open;
  } boxes[] = {
      {"About",
       [](CKestUIDlg& window) {
         // The menu's About entry, chosen with the keyboard.
         ui::testing::RecordingWindow timer;
         OnceInsideTheNextLoop(
             timer, [&] { return GetCapture() && GetTopLevel(GetCapture()) != window.Handle(); },
             [] {
               for (uint32_t key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
                 inject::Key(key);
               }
             });
         ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
       }},
      {"ExitNow", [](CKestUIDlg& window) { ClickCaptionButton(window, HomeBaseDialog::kCloseId); }},
  };
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.name);
    bool shown = false;
    WithWindow([&](CKestUIDlg& window) {
      ui::testing::RecordingWindow timer;
      auto box = [] {
        return dynamic_cast<KestMessageBox*>(Window::FromHandle(GetActiveWindow()));
      };
      OnceInsideTheNextLoop(
          timer, [&] { return box() && box()->IsRunning(); },
          [&] {
            shown = SaveComposite({window.Handle(), box()->Handle()}, c.name);
            // No to the question; About has one button, which takes the second's place.
            ClickClientItem(*box(), KestMessageBox::kSecondButtonId);
          });
      c.open(window);
    });
    EXPECT_TRUE(shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowGallery, ::testing::ValuesIn(kGalleryLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
