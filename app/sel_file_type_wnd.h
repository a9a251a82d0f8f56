#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/category_lists.h"
#include "engine/grouping.h"
#include "engine/scan_options.h"
#include "engine/scan_session.h"
#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "uikit/ui_sdk_wnd_base.h"

namespace UiCtrl {

// The scan thread's notice to the page that the scan has finished.
constexpr uint32_t MSG_SCAN_FINISHED = 0x4400;
// Asks the page to scan its location (a drop posts it).
constexpr uint32_t MSG_START_SCAN = 0x4402;
// To the page's parent, sent: first parameter the percent done, second 100; posted with 0 and 0
// when the scan is over.
constexpr uint32_t MSG_TASKBAR_PROGRESS = 0x178A;

// The home page (skin element "SelFileType"): the scan options (file types 100, hidden files
// 101 / 102, file size 103), the scan button (104), and while a scan runs an animation, the
// location, the progress, the count of possible duplicates and the stop button (106). A folder
// dropped on the page is scanned like one picked with the scan button.
//
// The page owns the scan (a ScanSession: the options, the location, the scan thread and the
// grouped result). One scan at a time: from the moment a scan starts until the page is reset
// (ResetPage) or the scan found nothing, another start, scan command or drop is ignored, and so
// is a drop while a dialog runs over the page or the page is hidden.
//
// When a scan ends with at least one group of duplicates, the page posts WM_COMMAND 200 (second
// parameter: the page's window) to its parent, which fills the results page from
// GetCategoryResults and later calls ResetPage when the user comes back; with nothing found it
// shows the not-found notice and is ready for the next scan. The parent hears the progress as
// MSG_TASKBAR_PROGRESS. Before the parent closes, it calls OnExitRequested.
//
// UI thread only.
class SelFileTypeWnd : public UiSdkWndBase {
 public:
  // Items and commands.
  static constexpr int32_t kFileTypesId = 100;
  static constexpr int32_t kHiddenKeptId = 101;     // shown while hidden files are scanned
  static constexpr int32_t kHiddenLeftOutId = 102;  // shown while they are left out
  static constexpr int32_t kFileSizeId = 103;
  static constexpr int32_t kScanId = 104;
  static constexpr int32_t kStartScanCommand = 105;
  static constexpr int32_t kStopId = 106;
  // To the parent: the scan found duplicates.
  static constexpr int32_t kFoundCommand = 200;

  // The page timer: the scan button blinks while idle; the animation and the progress move
  // while scanning.
  static constexpr uintptr_t kPageTimerId = 1;
  static constexpr uint32_t kBlinkMs = 1500;
  static constexpr uint32_t kProgressMs = 100;
  static constexpr int32_t kProgressFrameCount = 45;

  enum class Layout { Idle, Scanning };

  SelFileTypeWnd();
  ~SelFileTypeWnd() override;
  SelFileTypeWnd(const SelFileTypeWnd&) = delete;
  SelFileTypeWnd& operator=(const SelFileTypeWnd&) = delete;

  // Makes the page at `rect` of `parent`, laid out from the skin element "SelFileType", and lets
  // it take dropped folders. False when the window cannot be made.
  bool Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style = 0) override;
  // Translates the items again after a language change; the number that translated.
  int32_t ReloadLanguage() override;

  // Starts scanning LocationPath(): the scanning layout, the progress timer, and the scan
  // thread (started by the command it posts). False, and nothing changes, while a scan or its
  // hand-over is under way or when there is no location.
  bool StartScan();
  // The options and scan button (Idle) or the progress and stop button (Scanning).
  void SetScanningUi(Layout layout);
  // The idle layout, ready for the next scan; the last result stays readable until then.
  void ResetPage();
  // How the location is named on the page: the volume's name in the translated "Localdisk" for
  // a mount point ("/" included), else the last folder of the path (trailing '/' ignored).
  std::string LocationLabel() const;
  // Before the window closes: stops a running scan and waits, behind a small wait dialog owned
  // by the page, until the scan thread has ended; the finished scan is not reported.
  void OnExitRequested();
  // The last scan's groups of category k + 1 (0 Photo, 1 Video, 2 OfficeDoc, 3 Music, 4 Other),
  // copied. Any thread once the scan has finished and while no new one starts.
  void GetCategoryResults(int32_t k, CategoryMembers& members,
                          CategoryGroupSizes& groupSizes) const;

  ScanOptions& Options() { return session.Options(); }
  const ScanOptions& Options() const { return session.Options(); }
  const ScanSession& Session() const { return session; }
  const std::string& LocationPath() const { return locationPath; }
  void SetLocationPath(std::string path) { locationPath = std::move(path); }
  // From StartScan until ResetPage, or until a scan that found nothing was reported.
  bool IsScanning() const { return phase != Phase::Idle; }
  Layout CurrentLayout() const { return layout; }
  // 1 while item 101 (hidden files scanned) is the one shown, 0 while 102 is.
  int32_t HiddenToggle() const { return Options().keepHiddenFiles ? 1 : 0; }
  int32_t FrameNumber() const { return frameNumber; }
  float ProgressFraction() const { return progressFraction; }
  int64_t ExpectedByteTotal() const { return expectedByteTotal; }
  const CategoryLists& ExtensionLists() const { return extensionLists; }

 protected:
  // The 100 percent mark of a scan of `location` (MeasureScanTotal).
  virtual int64_t MeasureExpectedBytes(const std::string& location) const;
  // The folder the scan button scans (the folder picker), or nothing.
  virtual std::optional<std::string> PickFolder();

  // The pictures the page draws beyond its items, the blinking scan button, the idle layout.
  void OnCreateItems() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawForeground(ui::DeviceContext& dc) override;

 private:
  enum class Phase { Idle, Scanning, HandingOver };

  void OnCommand(int32_t id);
  void OnScanButton();
  void StartScanThread();
  void OnDrop(const ui::DropFiles* drop);
  bool AcceptsDrop() const;
  void OnScanFinished();
  void ShowNotFound();
  bool FoundDuplicates() const;
  void LoadCategoryLists();
  void StartBlinking();
  void OnBlinkTick();
  void ProgressTick();
  void ShowHiddenToggle();
  void EnableItem(int32_t id, bool enable);
  void DrawScanning(ui::DeviceContext& dc, const ui::Rect& client);

  ScanSession session;
  std::string locationPath;
  // The five lists the grouping reads, loaded at each scan's start.
  CategoryLists extensionLists;

  Phase phase = Phase::Idle;
  Layout layout = Layout::Idle;
  // StartScan has posted the command that starts the thread, which has not run yet.
  bool threadPending = false;
  // The stop button was pressed for this scan (kept for a thread that has not started yet).
  bool stopPressed = false;

  ui::Image background;
  ui::Image title;
  ui::Image driveIcon;
  ui::Image folderIcon;
  ui::Image scanButtonImages[2];
  int32_t scanButtonImage = 0;  // index into scanButtonImages
  std::map<int32_t, ui::Image> ProgressFrames;
  const ui::Image* currentFrame = nullptr;  // an entry of ProgressFrames; null: none yet
  int32_t frameNumber = 0;
  // Odd: scan_a.png; even: scan_b.png; runs from 1 to 10.
  int32_t blinkCounter = 1;

  // Set when the scanning layout is entered.
  bool driveRoot = false;
  std::string shownLocation;

  int64_t expectedByteTotal = 0;
  float progressFraction = 0.0f;
};

}  // namespace UiCtrl
