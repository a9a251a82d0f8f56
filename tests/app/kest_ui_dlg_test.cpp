#include "app/kest_ui_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/check_update.h"
#include "app/start_analye_dlg.h"
#include "app_test_support.h"
#include "dialog_test_support.h"
#include "engine/scan_state.h"
#include "http_test_server.h"
#include "platform/fs/program_directory.h"
#include "platform/fs/user_folders.h"
#include "platform/process/usage_report.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/window_system.h"
#include "product_version.h"
#include "recorded_launches.h"
#include "results/scan_result_page_wnd.h"
#include "tests/platform/process/plugin/plugin_records.h"
#include "tests/platform/shell/trash_test_home.h"
#include "ui_test_support.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;
using ui::testing::RecordingWindow;

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The main window with its menu taken over: the built menu is kept (its entries, to check) and
// the entry `choice` answers instead of a user's click.
class ScriptedWindow : public CKestUIDlg {
 public:
  struct Entry {
    uint32_t flags = 0;
    uint32_t id = 0;
    std::string text;
    std::vector<Entry> submenu;
  };

  uint32_t choice = 0;
  std::vector<Entry> menu;
  int32_t menusShown = 0;

 protected:
  uint32_t TrackMainMenu(PopupMenu& built, Point) override {
    ++menusShown;
    menu = Entries(built);
    return choice;
  }

 private:
  static std::vector<Entry> Entries(const PopupMenu& built) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < built.Count(); ++i) {
      Entry entry{built.ItemFlags(i), built.ItemId(i), built.ItemText(i), {}};
      if (const PopupMenu* submenu = built.SubMenu(i)) entry.submenu = Entries(*submenu);
      entries.push_back(entry);
    }
    return entries;
  }
};

// Runs `action` inside the loop of the next modal dialog that opens over the main window (its
// window is the active one then); the dialog must end in `action`.
class WhenDialogRuns {
 public:
  WhenDialogRuns(const CKestUIDlg& main, std::function<void(HomeBaseDialog&)> action) {
    timer.CreateAt({}, {0, 0, 4, 4}, 0);
    timer.hook = [&main, action, this](uint32_t message, WParam, LParam) -> std::optional<LResult> {
      if (message != WM_TIMER) return std::nullopt;
      WindowHandle active = GetActiveWindow();
      auto* dialog = dynamic_cast<HomeBaseDialog*>(Window::FromHandle(active));
      if (!dialog || active == main.Handle() || !dialog->IsRunning()) return 0;
      KillTimer(timer.Handle(), 1);
      ran = true;
      action(*dialog);
      return 0;
    };
    SetTimer(timer.Handle(), 1, 10);
  }
  bool ran = false;

 private:
  RecordingWindow timer;
};

class MainWindowTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A window closed by an earlier test has set it for the process.
    ApplicationClosing = 0;
    program = std::make_unique<ProgramCopy>();
    platform::SetUserConfigDirectoryOverride(settings.Path("config"));
    std::filesystem::create_directories(platform::ShippedFilesDirectory() + "help");
    WriteFile(platform::ShippedFilesDirectory() + "help/index.html", "<html></html>");
    SetConfig("CanSwitchLanguage", "1");
    SetConfig("Language", "0");
    SetConfig("LanguageName", "English.dat");
  }

  void TearDown() override {
    platform::SetUserConfigDirectoryOverride("");
    program.reset();
    UiTest::TearDown();
  }

  static void SetConfig(std::string_view key, std::string_view value) {
    ASSERT_TRUE(ConfigFile().WriteString("register", key, value));
  }
  static std::string Config(std::string_view key) {
    return ConfigFile().ReadString("register", key, "");
  }

  // Runs the window with `script` inside its loop; the window's result, or kLeftRunning when the
  // script left it open.
  intptr_t Run(CKestUIDlg& window, const std::function<void()>& script) {
    return RunScripted(
        window, [&] { return window.DoModal(); }, script);
  }

  static std::string T(std::string_view key) { return ProgramCopy::T(key); }

  std::unique_ptr<ProgramCopy> program;
  TempTree settings;  // the user's folder of the test
  RecordedLaunches launches;
};

TEST_F(MainWindowTest, OpensAt1000By647WithTheHomePageAndTheCaptionButtons) {
  CKestUIDlg window;
  intptr_t result = Run(window, [&] {
    Rect rect = GetWindowRect(window.Handle());
    EXPECT_EQ(rect.Width(), 1000);
    EXPECT_EQ(rect.Height(), 647);
    EXPECT_EQ(GetWindowText(window.Handle()), T("caption"));
    EXPECT_EQ(window.CurrentPage(), window.GetHomePage().Handle());
    EXPECT_TRUE(IsWindowVisible(window.GetHomePage().Handle()));
    EXPECT_FALSE(IsWindowVisible(window.GetResultsPage().Handle()));
    // Both pages fill the client area but for a 2-pixel margin, from its top.
    Rect client = GetClientRect(window.ClientWindow());
    for (WindowHandle page : {window.GetHomePage().Handle(), window.GetResultsPage().Handle()}) {
      EXPECT_EQ(GetWindowRectInParent(page), (Rect{2, -1, client.right - 2, client.bottom - 2}));
    }
    for (int32_t id : {299, 177, 139, 133, 148}) {
      EXPECT_NE(window.GetCaptionItem(id), nullptr) << id;
    }
    EXPECT_TRUE(IsWindow(window.Tooltip().Handle()));
    window.EndDialog(7);
  });
  EXPECT_EQ(result, 7);
}

TEST_F(MainWindowTest, EscapeEnterAndStrayDialogCommandsDoNotCloseIt) {
  CKestUIDlg window;
  intptr_t result = Run(window, [&] {
    for (WindowHandle target : {window.Handle(), window.GetHomePage().Handle()}) {
      SetFocus(target);
      inject::Key(VK_ESCAPE);
      inject::Key(VK_RETURN);
      PumpUntilIdle();
    }
    for (intptr_t command : {IDOK, IDCANCEL, intptr_t{0xE146}}) {
      PostMessage(window.Handle(), WM_COMMAND, static_cast<WParam>(command));
    }
    PumpUntilIdle();
    EXPECT_TRUE(window.IsRunning());
  });
  EXPECT_EQ(result, kLeftRunning);
}

TEST_F(MainWindowTest, TheCloseButtonAsksFirstAndAnOutsideCloseDoesNot) {
  const struct {
    const char* name;
    bool viaButton;
    int32_t answer;  // the question's button, 0 when none is asked
    bool closes;
  } cases[] = {
      {"close button, no", true, KestMessageBox::kSecondButtonId, false},
      {"close button, yes", true, KestMessageBox::kFirstButtonId, true},
      {"window manager", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKestUIDlg window;
    std::string asked;
    WhenDialogRuns question(window, [&](HomeBaseDialog& box) {
      asked = dynamic_cast<KestMessageBox&>(box).Message();
      ClickClientItem(box, c.answer);
    });
    intptr_t result = Run(window, [&] {
      if (c.viaButton) {
        ClickCaptionButton(window, HomeBaseDialog::kCloseId);
      } else {
        inject::CloseRequest(window.Handle());
      }
      PumpUntilIdle();
    });
    EXPECT_EQ(asked, c.answer ? T("ExitNow") : "");
    EXPECT_EQ(result, c.closes ? IDCANCEL : kLeftRunning);
  }
}

TEST_F(MainWindowTest, PageFlowAndTheHelpButton) {
  CKestUIDlg window;
  Run(window, [&] {
    WindowHandle home = window.GetHomePage().Handle();
    WindowHandle results = window.GetResultsPage().Handle();
    HomeBaseDialog::CaptionItem* help = window.GetCaptionItem(CKestUIDlg::kHelpButtonId);
    ASSERT_NE(help, nullptr);

    PostMessage(window.Handle(), WM_COMMAND, CKestUIDlg::kShowResultsCommand);
    PumpUntilIdle();
    EXPECT_EQ(window.CurrentPage(), results);
    EXPECT_TRUE(IsWindowVisible(results));
    EXPECT_FALSE(IsWindowVisible(home));
    EXPECT_FALSE(help->IsEnabled());

    // Only the results page leaves the results.
    PostMessage(window.Handle(), WM_COMMAND, CKestUIDlg::kLeaveResultsCommand,
                static_cast<LParam>(home.Value()));
    PumpUntilIdle();
    EXPECT_EQ(window.CurrentPage(), results);

    PostMessage(window.Handle(), WM_COMMAND, CKestUIDlg::kLeaveResultsCommand,
                static_cast<LParam>(results.Value()));
    PumpUntilIdle();
    EXPECT_EQ(window.CurrentPage(), home);
    EXPECT_TRUE(IsWindowVisible(home));
    EXPECT_FALSE(IsWindowVisible(results));
    EXPECT_TRUE(help->IsEnabled());

    ClickCaptionButton(window, CKestUIDlg::kHelpButtonId);
    window.EndDialog(0);
  });
  ASSERT_EQ(launches.opened.size(), 1u);
  EXPECT_NE(launches.opened[0].find("help/index.html"), std::string::npos) << launches.opened[0];
}

// zudiroroz FOLDER: the scan starts with the window; found duplicates go to the results page
// behind the results-building wait, and the results page's way back resets the home page.
TEST_F(MainWindowTest, AScanThatFindsDuplicatesShowsTheResultsAndBackResetsTheHomePage) {
  TempTree data;
  data.Write("a/one.jpg", "the same picture");
  data.Write("b/two.jpg", "the same picture");
  data.Write("b/alone.txt", "a file of its own");
  CKestUIDlg window;
  window.SetStartFolder(data.Root());
  bool waited = false;
  WhenDialogRuns building(window, [&](HomeBaseDialog& dialog) {
    waited = dynamic_cast<StartAnalyeDlg*>(&dialog) != nullptr;
  });
  Run(window, [&] {
    WindowHandle results = window.GetResultsPage().Handle();
    PumpFor(20000, [&] { return window.CurrentPage() == results; });
    ASSERT_EQ(window.CurrentPage(), results);
    EXPECT_TRUE(waited) << "no results-building wait";
    EXPECT_FALSE(window.GetCaptionItem(CKestUIDlg::kHelpButtonId)->IsEnabled());
    EXPECT_EQ(GetWindowText(window.Handle()), T("caption")) << "the progress stays in the title";
    ASSERT_EQ(window.GetHomePage().Session().Results().categories.size(), 5u);

    PostMessage(window.Handle(), WM_COMMAND, CKestUIDlg::kLeaveResultsCommand,
                static_cast<LParam>(results.Value()));
    PumpUntilIdle();
    EXPECT_EQ(window.CurrentPage(), window.GetHomePage().Handle());
    EXPECT_FALSE(window.GetHomePage().IsScanning());
    EXPECT_EQ(window.GetHomePage().CurrentLayout(), UiCtrl::SelFileTypeWnd::Layout::Idle);
    window.EndDialog(0);
  });
}

TEST_F(MainWindowTest, TheCaptionButtonsHintInTheTooltip) {
  CKestUIDlg window;
  Run(window, [&] {
    HomeBaseDialog::CaptionItem* menu = window.GetCaptionItem(CKestUIDlg::kMenuButtonId);
    ASSERT_NE(menu, nullptr);
    inject::MouseMove(window.Handle(), Middle(menu->GetRect()));
    PumpUntilIdle();
    EXPECT_EQ(window.TipText(), T("MenuTip"));
    EXPECT_TRUE(IsWindowVisible(window.Tooltip().Handle()));
    // Centred under the button, 30 pixels below the point 12 of the window.
    Rect tip = GetWindowRect(window.Tooltip().Handle());
    Point button = ClientToScreen(window.Handle(), Middle(menu->GetRect()));
    EXPECT_NEAR((tip.left + tip.right) / 2, button.x, 1);
    EXPECT_EQ(tip.top, GetWindowRect(window.Handle()).top + 12 + 30);

    inject::MouseMove(window.Handle(), {300, 20});
    PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(window.Tooltip().Handle()));
    window.EndDialog(0);
  });
}

// A hint longer than the tip holds is cut at a character's start, never inside one.
TEST_F(MainWindowTest, ALongHintIsCutBetweenCharacters) {
  std::string hint;
  while (hint.size() < 300) hint += "メニュー";  // three bytes a character
  program->SetText("MenuTip", hint);
  CKestUIDlg window;
  Run(window, [&] {
    HomeBaseDialog::CaptionItem* menu = window.GetCaptionItem(CKestUIDlg::kMenuButtonId);
    ASSERT_NE(menu, nullptr);
    inject::MouseMove(window.Handle(), Middle(menu->GetRect()));
    PumpUntilIdle();
    window.EndDialog(0);
  });
  EXPECT_EQ(window.TipText(), hint.substr(0, 258));
}

TEST_F(MainWindowTest, TheTitleCarriesTheScanProgress) {
  CKestUIDlg window;
  Run(window, [&] {
    // As the home page sends it: to its parent, the client area.
    WindowHandle parent = GetParent(window.GetHomePage().Handle());
    SendMessage(parent, CKestUIDlg::MSG_TASKBAR_PROGRESS, 42, 100);
    EXPECT_EQ(GetWindowText(window.Handle()), "42% - " + T("caption"));
    PostMessage(parent, CKestUIDlg::MSG_TASKBAR_PROGRESS, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(GetWindowText(window.Handle()), T("caption"));
    window.EndDialog(0);
  });
}

TEST_F(MainWindowTest, TheMenuFollowsTheSkinAndTheLanguageSwitch) {
  const struct {
    const char* name;
    const char* canSwitch;
    bool submenu;
  } cases[] = {{"switching allowed", "1", true}, {"switching off", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetConfig("CanSwitchLanguage", c.canSwitch);
    ScriptedWindow window;
    Run(window, [&] {
      ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
      window.EndDialog(0);
    });
    ASSERT_EQ(window.menusShown, 1);
    std::vector<uint32_t> ids;
    for (const auto& entry : window.menu) ids.push_back(entry.id);
    // The skin's order: Help, Check for updates, [Language], About.
    std::vector<uint32_t> expected =
        c.submenu ? std::vector<uint32_t>{2, 8, 0, 1} : std::vector<uint32_t>{2, 8, 1};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(window.menu[0].text, T("MenuHelp"));
    if (!c.submenu) continue;
    const auto& languages = window.menu[2];
    EXPECT_EQ(languages.text, T("Language"));
    ASSERT_EQ(languages.submenu.size(), 6u);
    EXPECT_EQ(languages.submenu[0].flags, MF_CHECKED | MF_GRAYED);
    EXPECT_EQ(languages.submenu[1].flags, MF_STRING);
    EXPECT_EQ(languages.submenu[1].text, T("LangJapanese"));
  }
}

TEST_F(MainWindowTest, ChoosingJapaneseSwitchesEverythingAtOnce) {
  ScriptedWindow window;
  window.choice = 101;
  Run(window, [&] {
    std::string englishTip = window.GetCaptionItem(CKestUIDlg::kMenuButtonId)->GetText();
    ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
    EXPECT_EQ(Config("Language"), "1");
    EXPECT_EQ(Config("LanguageName"), "Japanese.dat");
    EXPECT_EQ(SkinResources::Instance().FontFace(), "Meiryo UI");
    EXPECT_NE(SkinResources::Instance().LanguageFilePath().find("Japanese.dat"), std::string::npos);
    std::string japaneseTip = window.GetCaptionItem(CKestUIDlg::kMenuButtonId)->GetText();
    EXPECT_EQ(japaneseTip, T("MenuTip"));
    EXPECT_NE(japaneseTip, englishTip);
    // The menu opened again shows Japanese as the current language.
    window.choice = 0;
    ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
    ASSERT_EQ(window.menu.size(), 4u);
    EXPECT_EQ(window.menu[2].submenu[1].flags, MF_CHECKED | MF_GRAYED);
    EXPECT_EQ(window.menu[2].submenu[0].flags, MF_STRING);
    window.EndDialog(0);
  });
  EXPECT_EQ(window.menusShown, 2);
}

// A language entry is found by its id, whatever its place, in the list built for that opening;
// a file that is missing or not a plain file name is greyed and never taken.
TEST_F(MainWindowTest, LanguageEntriesAreMappedByIdAndBadFilesAreRefused) {
  const struct {
    const char* name;
    const char* file;
    bool taken;
  } cases[] = {
      {"a shipped file", "Japanese.dat", true},
      {"a path out of the program folder", "../Japanese.dat", false},
      {"an absolute path", "/etc/hostname", false},
      {"a missing file", "Klingon.dat", false},
  };
  std::string skinPath = platform::ShippedFilesDirectory() + "Resource.xml";
  std::string shipped = ReadBytes(skinPath);
  std::string japanese = R"(<Japanese   Id="101" caption="LangJapanese"   file="Japanese.dat"/>)";
  ASSERT_NE(shipped.find(japanese), std::string::npos);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string skin = shipped;
    skin.replace(
        skin.find(japanese), japanese.size(),
        std::string(R"(<Japanese Id="150" caption="LangJapanese" file=")") + c.file + "\"/>");
    WriteFile(skinPath, skin);
    SetConfig("Language", "0");
    SetConfig("LanguageName", "English.dat");
    SkinResources::Instance().Reset();
    ASSERT_GT(SkinResources::Instance().SetLanguage(0, "English.dat"), 0);

    ScriptedWindow window;
    window.choice = 150;
    Run(window, [&] {
      ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
      // Opened again: the same list, not one that grew.
      window.choice = 0;
      ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
      window.EndDialog(0);
    });
    ASSERT_EQ(window.menu.size(), 4u);
    ASSERT_EQ(window.menu[2].submenu.size(), 6u);
    const auto& entry = window.menu[2].submenu[1];
    EXPECT_EQ(entry.id, 150u);
    if (c.taken) {
      EXPECT_EQ(entry.flags, MF_CHECKED | MF_GRAYED);
    } else {
      EXPECT_EQ(entry.flags, MF_GRAYED);
    }
    EXPECT_EQ(Config("LanguageName"), c.taken ? c.file : "English.dat");
    EXPECT_EQ(Config("Language"), c.taken ? "1" : "0");
  }
  WriteFile(skinPath, shipped);
}

TEST_F(MainWindowTest, AboutShowsTheVersion) {
  ScriptedWindow window;
  window.choice = CKestUIDlg::kAboutEntry;
  std::string shown;
  WhenDialogRuns about(window, [&](HomeBaseDialog& box) {
    shown = dynamic_cast<KestMessageBox&>(box).Message();
    ClickClientItem(box, KestMessageBox::kFirstButtonId);
  });
  Run(window, [&] {
    ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
    EXPECT_TRUE(window.IsRunning());
    window.EndDialog(0);
  });
  EXPECT_TRUE(about.ran);
  EXPECT_NE(shown.find(kProductVersion), std::string::npos) << shown;
}

// About closed, the help page opened and the language changed each reach the usage-report
// plug-in of the program's folder, in that order.
TEST_F(MainWindowTest, TheMenuReportsItsUsage) {
  std::string plugin = platform::ProgramDirectory() + std::string(platform::kUsageEventPlugin);
  std::filesystem::copy_file(
      std::string(ZZ_TEST_PLUGINS) + "/" + std::string(platform::kUsageEventPlugin), plugin);
  ScriptedWindow window;
  WhenDialogRuns about(
      window, [&](HomeBaseDialog& box) { ClickClientItem(box, KestMessageBox::kFirstButtonId); });
  Run(window, [&] {
    for (uint32_t choice :
         {uint32_t{CKestUIDlg::kAboutEntry}, uint32_t{CKestUIDlg::kHelpEntry}, uint32_t{101}}) {
      window.choice = choice;
      ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
    }
    window.EndDialog(0);
  });
  EXPECT_TRUE(about.ran);
  EXPECT_EQ(PluginRecords(plugin), "event 220c\nevent 2209\nevent 2207\n");
}

TEST_F(MainWindowTest, TheHelpEntryOpensTheHelpPage) {
  ScriptedWindow window;
  window.choice = CKestUIDlg::kHelpEntry;
  Run(window, [&] {
    ClickCaptionButton(window, CKestUIDlg::kMenuButtonId);
    window.EndDialog(0);
  });
  ASSERT_EQ(launches.opened.size(), 1u);
  EXPECT_NE(launches.opened[0].find("help/index.html"), std::string::npos) << launches.opened[0];
}

// A close from outside while the update check downloads ends the check (its worker joined)
// and the window.
TEST_F(MainWindowTest, ClosingDuringTheUpdateCheckEndsBoth) {
  HttpTestServer server;
  ASSERT_TRUE(server.IsRunning()) << "python3 is needed";
  program->SetText("UpgradeIni", server.Address("/slow"));
  ScriptedWindow window;
  window.choice = CKestUIDlg::kUpdateEntry;
  bool busy = false;
  WhenDialogRuns check(window, [&](HomeBaseDialog& dialog) {
    busy = dynamic_cast<CheckUpdate&>(dialog).IsBusy();
    PostMessage(window.Handle(), WM_CLOSE);
  });
  intptr_t result = Run(window, [&] { ClickCaptionButton(window, CKestUIDlg::kMenuButtonId); });
  EXPECT_TRUE(check.ran);
  EXPECT_TRUE(busy);
  EXPECT_EQ(result, IDCANCEL);
}

// A session quit (a signal, logging out) while a page's own dialog runs over the window: the
// dialog and the window end, and the loop serves the next dialog as before.
TEST_F(MainWindowTest, ASessionQuitEndsTheDialogsOverTheWindowToo) {
  CKestUIDlg window;
  intptr_t answer = -5;
  WhenDialogRuns quit(window, [&](HomeBaseDialog&) { inject::QuitRequest(); });
  intptr_t result = Run(window, [&] {
    answer = KestMessageBox::Show(window.GetHomePage().Handle(), "A page's question?", T("caption"),
                                  MB_YESNO);
    EXPECT_TRUE(window.IsClosing());
  });
  EXPECT_TRUE(quit.ran);
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(result, IDCANCEL);

  KestMessageBox after({});
  after.SetMessage("Still served?");
  EXPECT_EQ(RunScripted(
                after, [&] { return after.DoModal(); }, [&] { after.EndDialog(7); }),
            7);
}

// The main window that counts the dialogs opened over it once its close has begun.
class ClosingWatchedWindow : public CKestUIDlg {
 public:
  int32_t dialogsAfterClose = 0;

 protected:
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    // A modal dialog takes the input from the window it runs over.
    if (message == WM_ENABLE && wParam == 0 && IsClosing()) ++dialogsAfterClose;
    return CKestUIDlg::WindowProc(message, wParam, lParam);
  }
};

// A close from outside while the results are being built (the fill slowed down through the
// environment, as the end-to-end tests do) stops the fill and ends the window; the results page
// is not shown after it.
TEST_F(MainWindowTest, ACloseDuringTheResultsBuildStopsTheFill) {
  TempTree data;
  data.Write("a/one.jpg", "the same picture");
  data.Write("b/two.jpg", "the same picture");
  ScopedEnvironment slow("ZUDIROROZ_TEST_SLOW_FILL_MS", "600000");
  ClosingWatchedWindow window;
  window.SetStartFolder(data.Root());
  bool filling = false;
  WhenDialogRuns building(window, [&](HomeBaseDialog& dialog) {
    ASSERT_NE(dynamic_cast<StartAnalyeDlg*>(&dialog), nullptr);
    filling = window.GetResultsPage().IsFilling();
    PostMessage(window.Handle(), WM_CLOSE);
  });
  WindowHandle home;
  intptr_t result = Run(window, [&] {
    home = window.GetHomePage().Handle();
    PumpFor(20000, [&] { return window.IsClosing(); });
  });
  EXPECT_TRUE(building.ran);
  EXPECT_TRUE(filling);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(window.GetResultsPage().IsFilling());
  EXPECT_EQ(window.CurrentPage(), home);
  EXPECT_EQ(window.dialogsAfterClose, 0);
}

class MainWindowRemovalTest : public MainWindowTest {
 protected:
  TrashTestHome home;  // made before the window system starts GLib
};

// A close that arrives while the marked files go to the trash ends the removal and the window;
// the finish dialog and the refresh never open over a closing window, and every file is either
// where it was or in the trash.
TEST_F(MainWindowRemovalTest, ACloseDuringARemovalOpensNothingMore) {
  TempTree data;
  std::vector<std::string> files;
  for (const char* folder : {"a", "b", "c"}) {
    files.push_back(data.Write(std::string(folder) + "/picture.jpg", "the same picture"));
    files.push_back(data.Write(std::string(folder) + "/notes.pdf", "the same notes"));
  }
  ClosingWatchedWindow window;
  window.SetStartFolder(data.Root());
  intptr_t result = Run(window, [&] {
    UiCtrl::ScanResultPageWnd& page = window.GetResultsPage();
    PumpFor(20000, [&] { return window.CurrentPage() == page.Handle(); });
    ASSERT_EQ(window.CurrentPage(), page.Handle());
    PostMessage(page.Handle(), WM_COMMAND, UiCtrl::ScanResultPageWnd::kAutoSelectId);
    PumpUntilIdle();
    ASSERT_EQ(page.Tree(0).CheckedItems().Rows().size(), 4u);
    // Handled in one round: the close reaches the window inside the removal's wait.
    PostMessage(page.Handle(), WM_COMMAND, UiCtrl::ScanResultPageWnd::kRemoveId);
    PostMessage(window.Handle(), WM_CLOSE);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(window.dialogsAfterClose, 0);
  size_t trashed = home.Trashed().size();
  size_t inPlace = 0;
  for (const std::string& file : files) inPlace += std::filesystem::exists(file) ? 1 : 0;
  EXPECT_EQ(inPlace + trashed, files.size());
  EXPECT_GE(inPlace, 2u) << "a copy of each file stays";
}

TEST_F(MainWindowTest, ASecondStartBringsTheWindowBack) {
  CKestUIDlg window;
  Run(window, [&] {
    ShowWindow(window.Handle(), SW_MINIMIZE);
    PumpUntilIdle();
    ASSERT_TRUE(IsIconic(window.Handle()));
    PostMessage(window.Handle(), CKestUIDlg::MSG_RESTORE_AND_RAISE);
    PumpUntilIdle();
    EXPECT_FALSE(IsIconic(window.Handle()));
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(GetActiveWindow(), window.Handle());
    window.EndDialog(0);
  });
}

}  // namespace
