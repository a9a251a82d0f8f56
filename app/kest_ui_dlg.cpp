#include "app/kest_ui_dlg.h"

#include <tinyxml2.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/check_update.h"
#include "app/crash_texts.h"
#include "app/start_analye_dlg.h"
#include "platform/fs/file_status.h"
#include "platform/fs/program_directory.h"
#include "platform/process/crash_handler.h"
#include "platform/process/single_instance.h"
#include "platform/process/usage_report.h"
#include "platform/shell/open_document.h"
#include "platform/ui/device_context.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_system.h"
#include "product_version.h"
#include "results/results_state.h"
#include "uikit/format_translated.h"
#include "uikit/kest_message_box.h"
#include "uikit/language_config.h"
#include "uikit/skin_attributes.h"
#include "uikit/skin_resources.h"

using namespace ui;

namespace {

constexpr int32_t kProgramIcon = 128;
// The tooltip's text: the skin's face, so that every language draws its own script.
constexpr int32_t kTipFontHeight = 13;
constexpr int32_t kMenuFontHeight = 14;
constexpr int32_t kFontWeight = 400;
// The tip's top: this far below the point (x, 12) of the window, or at it.
constexpr int32_t kTipAnchorY = 12;
constexpr int32_t kTipBelow = 30;

SkinResources& Skin() {
  return SkinResources::Instance();
}

std::string T(std::string_view key) {
  return Skin().TranslateCaption(key);
}

// A language file the menu may switch to: a plain file name of a file that is there.
bool IsUsableLanguageFile(std::string_view fileName) {
  if (!platform::IsPlainFileName(fileName)) return false;
  auto status = platform::GetFileStatus(platform::ShippedFilesDirectory() + std::string(fileName),
                                        platform::Links::Follow);
  return status && status->type == platform::FileType::RegularFile;
}

// The icon pictures of the menu's entries, kept until the menu has closed.
using MenuIcons = std::vector<std::shared_ptr<const Image>>;

// The entry just appended takes the element's "iconId" picture (13 × 13 in the skin).
void SetEntryIcon(PopupMenu& menu, const tinyxml2::XMLElement& element, MenuIcons& icons) {
  int32_t iconId = UiCtrl::ReadIntAttribute(element, "iconId");
  if (iconId == 0 || menu.Count() == 0) return;
  auto picture = Skin().LoadBitmapResource(SkinResources::kBitmapType, iconId);
  if (!picture) return;
  icons.push_back(picture);
  menu.SetItemBitmaps(menu.Count() - 1, picture.get(), picture.get());
}

// At most `limit` bytes of `text`, never ending inside a UTF-8 character.
std::string_view ClipText(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

CKestUIDlg::CKestUIDlg() : HomeBaseDialog(kHomeTemplate) {}

CKestUIDlg::~CKestUIDlg() = default;

intptr_t CKestUIDlg::DoModal() {
  intptr_t result = HomeBaseDialog::DoModal();
  if (quitPosted) {
    // The quit is the close sequence's own: taken here, so that it ends nothing after the window.
    RunMessageLoop();
    quitPosted = false;
  }
  return result;
}

std::string CKestUIDlg::BaseTitle() const {
  return T("caption");
}

bool CKestUIDlg::OnInitDialog() {
  HomeBaseDialog::OnInitDialog();
  if (auto icon = Skin().LoadBitmapResource(SkinResources::kBitmapType, kProgramIcon)) {
    Surface surface(icon->Width(), icon->Height());
    DeviceContext dc(surface);
    dc.DrawImage(*icon, Point{0, 0});
    SetWindowIcon(Handle(), surface);
  }
  SetWindowPos(Handle(), HWND_TOP, 0, 0, kRestoredWidth, kRestoredHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateTitle();

  // The pages fill the client area but for a 2-pixel margin, from its very top.
  Rect pageRect = GetClientRect(ClientWindow()).Inflate(-2, -2);
  pageRect.top = -1;
  homePage.Create(ClientWindow(), pageRect, 0);
  resultsPage.Create(ClientWindow(), pageRect, 0);
  ShowWindow(homePage.Handle(), SW_SHOW);
  currentPage = homePage.Handle();
  ForwardPageMessages();

  helpButton = GetCaptionItem(kHelpButtonId);

  tooltip.Create(Handle());
  tooltip.SetColors(kTipBackground, kTipText);
  tooltip.SetFont(Skin().GetFont(kTipFontHeight, kFontWeight, Underline::No));
  tooltip.SetText(TrackingTooltip::kTextCallback);

  if (singleInstance) {
    WindowHandle self = Handle();
    // Runs on the listener's thread: only hands the request over.
    singleInstance->SetRaiseHandler([self] { PostMessage(self, MSG_RESTORE_AND_RAISE); });
  }

  if (!startFolder.empty()) {
    homePage.SetLocationPath(startFolder);
    homePage.StartScan();
  }
  PostMessage(Handle(), MSG_WINDOW_SHOWN);
  return true;
}

// The pages talk to their parent, the client area: their commands reach the window through it
// already; the progress does too from here on.
void CKestUIDlg::ForwardPageMessages() {
  WindowHandle self = Handle();
  auto previous = std::make_shared<WindowProcedure>();
  *previous = SetWindowProcedure(
      ClientWindow(),
      [self, previous](WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
        if (message == MSG_TASKBAR_PROGRESS) return SendMessage(self, message, wParam, lParam);
        return (*previous)(window, message, wParam, lParam);
      });
}

LResult CKestUIDlg::WindowProc(uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      // A later start no longer finds a window to bring forward; the tip goes before the
      // window it hints for.
      if (singleInstance) singleInstance->SetRaiseHandler({});
      if (tooltip.Handle()) DestroyWindow(tooltip.Handle());
      break;
    case WM_COMMAND: {
      int32_t id = LoWord(wParam);
      if (id == kFrameworkHelpCommand) return 0;
      // The window ends only through its close sequence.
      if (id == IDOK || id == IDCANCEL) return 0;
      OnCommand(id, lParam);
      break;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
      if (header && header->code == TTN_GETDISPINFO && header->from == tooltip.Handle()) {
        reinterpret_cast<ToolTipText*>(lParam)->text = tipText;
        return 0;
      }
      break;
    }
    case MSG_TRANSFER_RESULTS:
      TransferResults();
      return 0;
    case MSG_TASKBAR_PROGRESS:
      SetTaskbarProgress(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
      return 0;
    case MSG_SHOW_BUILDING_DIALOG:
      ShowBuildingDialog();
      return 0;
    case MSG_RESTORE_AND_RAISE:
      RestoreAndRaise();
      return 0;
    case MSG_WINDOW_SHOWN:
      platform::RunTestCrashTrigger();
      return 0;
    default:
      break;
  }
  return HomeBaseDialog::WindowProc(message, wParam, lParam);
}

void CKestUIDlg::OnCommand(int32_t id, LParam lParam) {
  if (closing) return;
  switch (id) {
    case kMenuButtonId:
      ShowMainMenu();
      break;
    case kHelpButtonId:
      OpenHelpPage();
      break;
    case kScanFoundCommand:
      // One hand-over at a time, and only from the home page while it is shown.
      if (building || currentPage != homePage.Handle()) break;
      building = true;
      TransferResults();
      PostMessage(Handle(), MSG_SHOW_BUILDING_DIALOG);
      break;
    case kLeaveResultsCommand:
      OnLeaveResults(lParam);
      break;
    case kShowResultsCommand:
      if (helpButton) helpButton->Enable(false);
      ShowPage(resultsPage.Handle(), RepaintCaption::Yes);
      break;
    default:
      break;
  }
}

void CKestUIDlg::OnCaptionCommand(int32_t id) {
  if (id == kCloseId) {
    ConfirmExit();
    return;
  }
  HomeBaseDialog::OnCaptionCommand(id);
}

void CKestUIDlg::OnLeaveResults(LParam from) {
  if (static_cast<uint64_t>(from) != resultsPage.Handle().Value()) return;
  homePage.ResetPage();
  // Help left off while the results were shown comes back with the home page.
  if (helpButton) helpButton->Enable(true);
  ShowPage(homePage.Handle(), RepaintCaption::Yes);
}

void CKestUIDlg::ShowPage(WindowHandle page, RepaintCaption repaintCaption) {
  if (page == currentPage) return;
  if (repaintCaption == RepaintCaption::Yes) RedrawCaption();
  SetWindowPos(currentPage, {}, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(page);
  SetWindowPos(page, {}, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
  currentPage = page;
  RedrawWindow(page, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CKestUIDlg::TransferResults() {
  // The page builds its rows on a worker of its own and hands them to this thread in batches;
  // its list-ready flag is 0 meanwhile and 1 once every row is in (or the fill was stopped).
  resultsPage.StartFill(homePage.Session().Results(), homePage.LocationLabel());
}

void CKestUIDlg::ShowBuildingDialog() {
  homePage.SetScanningUi(HomePage::Layout::Idle);
  StartAnalyeDlg wait(&ResultsListReady);
  wait.DoModal();
  building = false;
  if (!closing) PostMessage(Handle(), WM_COMMAND, kShowResultsCommand);
}

void CKestUIDlg::ShowMainMenu() {
  // The menu button's hint would stay under the menu.
  ShowTrackingTip(0, 0, Tip::Hide, {}, TipPlace::Below);
  Point cursor = GetCursorPos();
  const tinyxml2::XMLElement* element = Skin().GetResourceElement("MenuItem");
  if (!element) return;

  auto menu = std::make_unique<PopupMenu>();
  bool canSwitch = CanSwitchLanguage();
  // Built afresh for each opening, so that a choice always names an entry of this menu.
  LanguageEntries languages;
  MenuIcons icons;
  for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (canSwitch && std::string_view(child->Name()).find("Language") != std::string_view::npos) {
      auto submenu = std::make_unique<PopupMenu>();
      int32_t current = ReadLanguageIndex();
      int32_t position = 0;
      for (const tinyxml2::XMLElement* entry = child->FirstChildElement(); entry;
           entry = entry->NextSiblingElement()) {
        int32_t id = UiCtrl::ReadIntAttribute(*entry, "Id");
        if (id == 0 || !UiCtrl::HasAttribute(*entry, "caption")) continue;
        std::string file = UiCtrl::ReadTextAttribute(*entry, "file");
        uint32_t flags = MF_STRING;
        if (position == current) {
          flags = MF_CHECKED | MF_GRAYED;
        } else if (!IsUsableLanguageFile(file)) {
          flags = MF_GRAYED;
        }
        submenu->AppendItem(flags, static_cast<uint32_t>(id),
                            T(UiCtrl::ReadTextAttribute(*entry, "caption")));
        languages[static_cast<uint32_t>(id)] = {position, file};
        ++position;
      }
      menu->AppendSubMenu(std::move(submenu), T(child->Name()));
      SetEntryIcon(*menu, *child, icons);
      continue;
    }
    int32_t id = UiCtrl::ReadIntAttribute(*child, "Id");
    if (id == 0 || !UiCtrl::HasAttribute(*child, "caption")) continue;
    menu->AppendItem(MF_STRING, static_cast<uint32_t>(id),
                     T(UiCtrl::ReadTextAttribute(*child, "caption")));
    SetEntryIcon(*menu, *child, icons);
  }
  menu->SetBackground(kMenuBackground);
  menu->SetFont(Skin().GetFont(kMenuFontHeight, kFontWeight, Underline::No));

  uint32_t chosen = TrackMainMenu(*menu, {cursor.x, cursor.y + kMenuBelowCursor});
  PostMessage(Handle(), WM_NULL);
  menu.reset();
  OnMenuChoice(chosen, languages);
}

uint32_t CKestUIDlg::TrackMainMenu(PopupMenu& menu, Point screen) {
  return menu.Track(screen, Handle(), TPM_RETURNCMD | TPM_NONOTIFY);
}

void CKestUIDlg::OnMenuChoice(uint32_t id, const LanguageEntries& languages) {
  if (closing) return;
  switch (id) {
    case kAboutEntry:
      ShowAbout();
      return;
    case kHelpEntry:
      OpenHelpPage();
      return;
    case kUpdateEntry:
      RunUpdateCheck();
      return;
    default:
      break;
  }
  if (id < kFirstLanguageEntry || id > kLastLanguageEntry) return;
  auto entry = languages.find(id);
  if (entry == languages.end()) return;
  SwitchLanguage(entry->second.index, entry->second.fileName);
}

intptr_t CKestUIDlg::RunMenuDialog(HomeBaseDialog& dialog) {
  menuDialog = &dialog;
  intptr_t result = dialog.DoModal();
  menuDialog = nullptr;
  return result;
}

void CKestUIDlg::ShowAbout() {
  KestMessageBox about(Handle());
  about.SetTitle(T("MenuAbout"));
  about.SetMessage(FormatTranslated(T("AboutText"), std::string_view(kProductVersion)));
  about.SetType(MB_OK | MB_ICONINFORMATION);
  RunMenuDialog(about);
  platform::UsageReportEvent(kAboutClosedEvent);
}

void CKestUIDlg::OpenHelpPage() {
  std::string address = T("helpUrl");
  if (!address.empty()) platform::OpenDocument(address, platform::ShippedFilesDirectory());
  platform::UsageReportEvent(kHelpOpenedEvent);
}

void CKestUIDlg::RunUpdateCheck() {
  CheckUpdate check(Handle());
  RunMenuDialog(check);
}

bool CKestUIDlg::SwitchLanguage(int32_t index, std::string_view fileName) {
  if (index < 0 || index >= static_cast<int32_t>(LanguageTable.size())) return false;
  if (!IsUsableLanguageFile(fileName)) return false;
  if (Skin().SetLanguage(index, fileName) < 0) return false;
  SaveLanguageChoice(index, fileName);
  InstallCrashTexts();
  ReloadLanguageEverywhere();
  platform::UsageReportEvent(kLanguageChangedEvent);
  return true;
}

void CKestUIDlg::ReloadLanguageEverywhere() {
  ReloadCaptions();
  UpdateTitle();
  homePage.ReloadLanguage();
  resultsPage.ReloadLanguage();
  tooltip.SetFont(Skin().GetFont(kTipFontHeight, kFontWeight, Underline::No));
  homePage.Repaint();
  resultsPage.Repaint();
  RedrawWindow(currentPage, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CKestUIDlg::ConfirmExit() {
  if (closing) return;
  KestMessageBox question(Handle(), kQuestionColor);
  question.SetTitle(BaseTitle());
  question.SetMessage(T("ExitNow"));
  question.SetType(MB_YESNO | MB_ICONQUESTION);
  if (RunMenuDialog(question) == 1) PostMessage(Handle(), WM_CLOSE);
}

void CKestUIDlg::OnClose() {
  if (closing) return;
  closing = true;
  tipText.clear();
  if (tooltip.Handle()) tooltip.TrackActivate(false);
  // The work first, each piece stopped and its thread joined while the windows and the data it
  // uses are still there: a dialog of the menu (its own close stops the update check's download
  // and waits for it), the scan (the home page waits for its thread behind a small dialog), the
  // results fill.
  if (menuDialog && menuDialog->Handle()) SendMessage(menuDialog->Handle(), WM_CLOSE);
  homePage.OnExitRequested();
  resultsPage.ClearResults();
  EndDialog(IDCANCEL);
  // Then every dialog still running over the window (a page's question, the folder picker, a
  // wait) ends too, each loop returning in turn down to the window's own.
  PostQuitMessage(0);
  quitPosted = true;
}

void CKestUIDlg::SetTaskbarProgress(int32_t done, int32_t total) {
  int32_t percent = -1;
  if (total > 0) percent = std::clamp(static_cast<int32_t>(int64_t{done} * 100 / total), 0, 100);
  if (done == 0 && total == 0) percent = -1;
  if (percent == titlePercent) return;
  titlePercent = percent;
  UpdateTitle();
}

void CKestUIDlg::UpdateTitle() {
  std::string title = BaseTitle();
  if (titlePercent >= 0) title = std::to_string(titlePercent) + "% - " + title;
  SetWindowText(Handle(), title);
}

void CKestUIDlg::RestoreAndRaise() {
  if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(Handle());
}

bool CKestUIDlg::PreTranslateMessage(const Message& message) {
  if (message.message == WM_KEYDOWN &&
      (message.wParam == VK_ESCAPE || message.wParam == VK_RETURN)) {
    return true;
  }
  return HomeBaseDialog::PreTranslateMessage(message);
}

bool CKestUIDlg::ShowTrackingTip(int32_t x, int32_t, Tip show, std::string_view text,
                                 TipPlace place) {
  if (!tooltip.Handle() || !IsWindow(tooltip.Handle())) return false;
  if (show == Tip::Show && !text.empty() && !closing) {
    tipText = std::string(ClipText(text, kMaxTipLength));
    Point anchor = ClientToScreen(Handle(), {x, kTipAnchorY});
    int32_t top = place == TipPlace::Above ? anchor.y : anchor.y + kTipBelow;
    tooltip.TrackPosition({anchor.x, top});
    tooltip.TrackActivate(true);
    return true;
  }
  tooltip.TrackActivate(false);
  return true;
}
