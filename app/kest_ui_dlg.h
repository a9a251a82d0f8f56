#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/sel_file_type_wnd.h"
#include "platform/ui/geometry.h"
#include "platform/ui/tooltip.h"
#include "results/scan_result_page_wnd.h"
#include "uikit/home_base_dialog.h"

namespace platform {
class SingleInstance;
}
namespace ui {
class PopupMenu;
}

// The program's window: the main skinned dialog (1000 × 647, the "HomeCaption" buttons) with
// the home page and the results page in its client area, one of them shown. It runs for the
// whole life of the program:
//
//   CKestUIDlg window;
//   window.SetStartFolder(folder);   // optional: scan this folder as soon as the window shows
//   window.DoModal();                // returns 2 once the window has closed
//
// Page flow: the home page posts 200 when a scan found duplicates; the window fills the
// results page behind the results-building wait and shows it (206); the results page's back
// command (201) resets the home page and shows it again.
//
// The caption: Help (299) opens the help page, Menu (177) the main menu (About, help, update
// check and, when "CanSwitchLanguage" is set, the language submenu), Close (148) asks before it
// closes. A close from outside (the window manager, a signal) closes without asking. Closing
// stops every piece of work first (the scan, the results fill, a removal, the update check) and
// waits for their threads, so that nothing outlives the windows and data it uses.
//
// Escape and Enter do nothing anywhere in the window. UI thread only.
class CKestUIDlg : public HomeBaseDialog {
 public:
  using HomePage = UiCtrl::SelFileTypeWnd;
  using ResultsPage = UiCtrl::ScanResultPageWnd;

  // Caption buttons.
  static constexpr int32_t kHelpButtonId = 299;
  static constexpr int32_t kMenuButtonId = 177;
  // Commands.
  static constexpr int32_t kScanFoundCommand = 200;
  static constexpr int32_t kLeaveResultsCommand = 201;
  static constexpr int32_t kShowResultsCommand = 206;
  // The framework's help command, swallowed.
  static constexpr int32_t kFrameworkHelpCommand = 0xE146;
  // Main menu entries; 100 to 199 are languages.
  static constexpr int32_t kAboutEntry = 1;
  static constexpr int32_t kHelpEntry = 2;
  static constexpr int32_t kUpdateEntry = 8;
  static constexpr int32_t kFirstLanguageEntry = 100;
  static constexpr int32_t kLastLanguageEntry = 199;

  // Messages.
  static constexpr uint32_t MSG_TRANSFER_RESULTS = 0x1789;
  // First parameter the percent done, second the total (100); both 0: no scan runs.
  static constexpr uint32_t MSG_TASKBAR_PROGRESS = UiCtrl::MSG_TASKBAR_PROGRESS;
  static constexpr uint32_t MSG_SHOW_BUILDING_DIALOG = 0x4401;
  // Another start of the program asks this one to come forward.
  static constexpr uint32_t MSG_RESTORE_AND_RAISE = 0x4430;
  // Posted to itself once the window is up: the tests' crash trigger (crash_handler.h) fires
  // here, in the running window's loop.
  static constexpr uint32_t MSG_WINDOW_SHOWN = 0x4431;

  // The tooltip of the caption buttons.
  static constexpr ui::ColorRef kTipBackground = 0x32241D;
  static constexpr ui::ColorRef kTipText = 0xFFFFFF;
  static constexpr size_t kMaxTipLength = 259;
  // The exit question's text.
  static constexpr ui::ColorRef kQuestionColor = 0xDBBAAF;
  static constexpr int32_t kMenuIconSize = 13;
  static constexpr int32_t kMenuBelowCursor = 16;
  static constexpr ui::ColorRef kMenuBackground = 0xFFFFFF;

  // Usage-report events of the menu.
  static constexpr uint32_t kAboutClosedEvent = 0x220C;
  static constexpr uint32_t kHelpOpenedEvent = 0x2209;
  static constexpr uint32_t kLanguageChangedEvent = 0x2207;

  CKestUIDlg();
  ~CKestUIDlg() override;

  // Runs the window until it has closed; 2. Whatever ran over it has ended by then.
  intptr_t DoModal();

  // A folder to scan as soon as the window shows (before DoModal); empty: none.
  void SetStartFolder(std::string folder) { startFolder = std::move(folder); }
  // The program's single-instance claim (before DoModal): while the window lives, a later start
  // of the program brings it forward (MSG_RESTORE_AND_RAISE). Borrowed; it outlives the window.
  void SetSingleInstance(platform::SingleInstance* instance) { singleInstance = instance; }

  // Shows `page` (one of the two pages) and hides the other; `repaintCaption` redraws the
  // caption band too.
  enum class RepaintCaption { No, Yes };
  void ShowPage(ui::WindowHandle page, RepaintCaption repaintCaption);
  // Hands the home page's last scan to the results page, which fills itself on a worker.
  void TransferResults();
  // The main menu at the mouse, and what its choice does.
  void ShowMainMenu();
  // Asks "ExitNow"; yes closes the window.
  void ConfirmExit();
  // The scan's progress in the title; both 0 take it away.
  void SetTaskbarProgress(int32_t done, int32_t total);
  // Makes the language of a menu entry the program's language, at once: the settings, the
  // skin's texts and font, every caption and page. False, and nothing changes, for an index
  // outside the language table, a file name that is not a plain name, or a file that is not
  // there.
  bool SwitchLanguage(int32_t index, std::string_view fileName);
  // Restores the window when minimised and brings it (with any dialog it runs) to the front.
  void RestoreAndRaise();

  HomePage& GetHomePage() { return homePage; }
  ResultsPage& GetResultsPage() { return resultsPage; }
  ui::WindowHandle CurrentPage() const { return currentPage; }
  // The window's title without the progress.
  std::string BaseTitle() const;
  const ui::TrackingTooltip& Tooltip() const { return tooltip; }
  const std::string& TipText() const { return tipText; }
  // True once the close sequence has begun.
  bool IsClosing() const { return closing; }

 protected:
  bool OnInitDialog() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  bool PreTranslateMessage(const ui::Message& message) override;
  void OnCaptionCommand(int32_t id) override;
  bool ShowTrackingTip(int32_t x, int32_t y, Tip show, std::string_view text,
                       TipPlace place) override;

  // Tracks the built menu at `screen` and returns the chosen entry (0: none). Tests replace it.
  virtual uint32_t TrackMainMenu(ui::PopupMenu& menu, ui::Point screen);
  // Runs one modal dialog of the menu (About, the update check) and returns its result; the
  // close sequence ends it when the window closes meanwhile.
  intptr_t RunMenuDialog(HomeBaseDialog& dialog);

 private:
  // A language entry of the menu: its position in the submenu (the language index) and file.
  struct LanguageEntry {
    int32_t index = 0;
    std::string fileName;
  };
  using LanguageEntries = std::map<uint32_t, LanguageEntry>;

  void OnCommand(int32_t id, ui::LParam lParam);
  void OnMenuChoice(uint32_t id, const LanguageEntries& languages);
  void ShowAbout();
  void OpenHelpPage();
  void RunUpdateCheck();
  void ShowBuildingDialog();
  void OnLeaveResults(ui::LParam from);
  void OnClose();
  void UpdateTitle();
  void ReloadLanguageEverywhere();
  void ForwardPageMessages();

  HomePage homePage;
  ResultsPage resultsPage;
  ui::WindowHandle currentPage;
  HomeBaseDialog::CaptionItem* helpButton = nullptr;  // owned by the caption band; may be none
  ui::TrackingTooltip tooltip;
  std::string tipText;
  std::string startFolder;
  platform::SingleInstance* singleInstance = nullptr;  // owned by start-up; may be none
  // The scan's percent in the title; -1: none.
  int32_t titlePercent = -1;
  // The dialog of the menu that runs now (owned by the menu's handler), ended by closing.
  HomeBaseDialog* menuDialog = nullptr;
  // From command 200 until the results-building wait has ended.
  bool building = false;
  bool closing = false;
  // The close sequence posted a quit to end the dialogs running over the window.
  bool quitPosted = false;
};
