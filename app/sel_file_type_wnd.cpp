#include "app/sel_file_type_wnd.h"

#include <algorithm>
#include <string_view>

#include "app/location_queries.h"
#include "engine/dialogs/filter_file_size_dlg.h"
#include "engine/dialogs/filter_file_type_dlg.h"
#include "engine/scan_state.h"
#include "platform/fs/file_status.h"
#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "results/not_find_file_dlg.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/format_translated.h"
#include "uikit/language_config.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {

namespace {

constexpr std::string_view kElement = "SelFileType";
constexpr int32_t kBlinkCounterEnd = 10;
// Used as the 100 percent mark when the expected total is unknown.
constexpr int64_t kUnknownTotal = 1000;

// Where the scanning layout draws, in client pixels: the animation beside the scan button's
// corner, the location icon, and the texts centred under it.
constexpr ui::Point kFrameOffset{4, 10};
constexpr ui::Point kIconPlace{454, 139};
constexpr int32_t kFolderIconGap = 5;
constexpr int32_t kLabelLineHeight = 24;
constexpr int32_t kLabelLeft = 434;
constexpr int32_t kProgressLeft = 427;
constexpr int32_t kTextRight = 579;
constexpr int32_t kCountTop = 408;
constexpr int32_t kCountBottom = 428;
constexpr ui::ColorRef kLabelColor = 0xFF8B89;
constexpr ui::ColorRef kProgressColor = 0xAC5654;
constexpr ui::ColorRef kCountColor = 0xC17E6C;
constexpr uint32_t kCentredWithEllipsis = ui::DT_END_ELLIPSIS | ui::DT_VCENTER | ui::DT_CENTER;
constexpr uint32_t kCentred = ui::DT_VCENTER | ui::DT_CENTER;
// The title picture sits this far from the client area's left and bottom edges.
constexpr int32_t kTitleLeft = 150;
constexpr int32_t kTitleBottom = 205;

// `path` without its trailing '/' ("/" stays "/").
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

SelFileTypeWnd::SelFileTypeWnd() : UiSdkWndBase("SelFileTypeWnd", kElement) {}

// The session, a member, stops and joins the scan thread before the base class destroys the
// window the thread posts to.
SelFileTypeWnd::~SelFileTypeWnd() = default;

bool SelFileTypeWnd::Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style) {
  bool created = !Handle();
  if (!UiSdkWndBase::Create(parent, rect, style)) return false;
  if (created) ui::DragAcceptFiles(Handle(), true);
  return true;
}

void SelFileTypeWnd::OnCreateItems() {
  background = SkinResources::LoadSkinImageFile("index_bg.png");
  title = SkinResources::LoadSkinImageFile("index_text.png");
  driveIcon = SkinResources::LoadSkinImageFile("icon_disk.png");
  folderIcon = SkinResources::LoadSkinImageFile("icon_forder.png");
  scanButtonImages[0] = SkinResources::LoadSkinImageFile("scan_a.png");
  scanButtonImages[1] = SkinResources::LoadSkinImageFile("scan_b.png");
  scanButtonImage = 0;
  for (int32_t number = 1; number <= kProgressFrameCount; ++number) {
    ProgressFrames[number] =
        SkinResources::LoadSkinImageFile("progress" + std::to_string(number) + ".png");
  }
  currentFrame = nullptr;
  StartBlinking();
  ResetPage();
}

int32_t SelFileTypeWnd::ReloadLanguage() {
  int32_t translated = ReloadItemCaptions();
  if (layout == Layout::Scanning) shownLocation = LocationLabel();
  Repaint();
  return translated;
}

// --- Items ---

void SelFileTypeWnd::EnableItem(int32_t id, bool enable) {
  if (UiItem* item = GetItem(id)) item->Enable(enable);
}

void SelFileTypeWnd::ShowHiddenToggle() {
  bool kept = Options().keepHiddenFiles;
  ShowItem(kHiddenKeptId, kept);
  ShowItem(kHiddenLeftOutId, !kept);
}

void SelFileTypeWnd::SetScanningUi(Layout newLayout) {
  layout = newLayout;
  bool scanning = layout == Layout::Scanning;
  for (int32_t id : {kFileTypesId, kFileSizeId}) ShowItem(id, !scanning);
  if (scanning) {
    ShowItem(kHiddenKeptId, false);
    ShowItem(kHiddenLeftOutId, false);
    driveRoot = MountedVolumeName(WithoutTrailingSeparators(locationPath)).has_value();
    shownLocation = LocationLabel();
    frameNumber = 0;
    currentFrame = nullptr;
  } else {
    ShowHiddenToggle();
    progressFraction = 0.0f;
  }
  ShowItem(kStopId, scanning);
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
}

void SelFileTypeWnd::ResetPage() {
  phase = Phase::Idle;
  SetScanningUi(Layout::Idle);
}

std::string SelFileTypeWnd::LocationLabel() const {
  std::string path = WithoutTrailingSeparators(locationPath);
  if (path.empty()) return {};
  if (std::optional<std::string> volume = MountedVolumeName(path)) {
    return FormatTranslated(SkinResources::Instance().TranslateCaption("Localdisk"), *volume);
  }
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SelFileTypeWnd::GetCategoryResults(int32_t k, CategoryMembers& members,
                                        CategoryGroupSizes& groupSizes) const {
  if (k < 0 || k >= kCategoryCount) return;
  const CategoryResult& result = session.Results()[static_cast<Category>(k + 1)];
  members = result.members;
  groupSizes = result.groupSizes;
}

// --- Starting and running a scan ---

bool SelFileTypeWnd::StartScan() {
  // Set before anything else happens, so that no second start, command or drop gets through.
  if (phase != Phase::Idle || session.IsRunning()) return false;
  // "/" is a whole drive here, one character long.
  if (locationPath.empty()) return false;
  phase = Phase::Scanning;
  threadPending = true;
  stopPressed = false;
  EnableItem(kStopId, true);
  SetScanningUi(Layout::Scanning);
  expectedByteTotal = MeasureExpectedBytes(locationPath);
  if (expectedByteTotal <= 0) expectedByteTotal = kUnknownTotal;
  progressFraction = 0.0f;
  ui::SetTimer(Handle(), kPageTimerId, kProgressMs);
  EnableItem(kScanId, false);
  ui::PostMessage(Handle(), ui::WM_COMMAND, kStartScanCommand, 0);
  return true;
}

void SelFileTypeWnd::StartScanThread() {
  // Only the command StartScan posted starts a thread, and only once.
  if (!threadPending || phase != Phase::Scanning) return;
  threadPending = false;
  if (ApplicationClosing.load() != 0) return;
  LoadCategoryLists();
  ui::WindowHandle self = Handle();
  bool started = session.Start(locationPath, extensionLists, [self] {
    // The scan thread: a message is all it may send the page, and none once the window is
    // closing (the page may be gone by the time it would arrive).
    if (ApplicationClosing.load() == 0) ui::PostMessage(self, MSG_SCAN_FINISHED);
  });
  if (!started) {
    // Cannot happen while this page is the only one to start scans; never stay stuck in the
    // scanning layout all the same.
    EnableItem(kScanId, true);
    StartBlinking();
    ResetPage();
    return;
  }
  // A stop pressed before the thread began: the start has just reset the stop flag.
  if (stopPressed) session.RequestStop();
}

void SelFileTypeWnd::LoadCategoryLists() {
  extensionLists =
      ::LoadCategoryLists(SkinResources::Instance().LanguageFilePath(), UserTextFile().UserPath());
}

int64_t SelFileTypeWnd::MeasureExpectedBytes(const std::string& location) const {
  return MeasureScanTotal(location);
}

std::optional<std::string> SelFileTypeWnd::PickFolder() {
  return PickScanFolder(Handle());
}

void SelFileTypeWnd::OnScanButton() {
  if (phase != Phase::Idle) return;
  std::optional<std::string> picked = PickFolder();
  if (!picked) return;
  locationPath = std::move(*picked);
  StartScan();
}

bool SelFileTypeWnd::AcceptsDrop() const {
  // A dialog over the page disables its top-level; a hidden page is behind the results page,
  // whose trees point into the records a new scan would free.
  return phase == Phase::Idle && !session.IsRunning() && ui::IsWindowVisible(Handle()) &&
         ui::IsWindowEnabled(ui::GetTopLevel(Handle()));
}

void SelFileTypeWnd::OnDrop(const ui::DropFiles* drop) {
  if (!drop || drop->paths.empty() || !AcceptsDrop()) return;
  const std::string& first = drop->paths.front();
  std::optional<platform::FileStatus> status =
      platform::GetFileStatus(first, platform::Links::Follow);
  if (!status || status->type != platform::FileType::Folder) return;
  locationPath = first;
  // At once rather than by a posted start: a second drop queued behind this one then finds the
  // page busy instead of changing the location first.
  StartScan();
}

void SelFileTypeWnd::OnScanFinished() {
  if (phase != Phase::Scanning || session.IsRunning()) return;
  EnableItem(kScanId, true);
  StartBlinking();
  ui::WindowHandle parent = ui::GetParent(Handle());
  ui::PostMessage(parent, MSG_TASKBAR_PROGRESS, 0, 0);
  if (FoundDuplicates()) {
    // The parent builds the results page from the records; they must stay as they are until
    // it gives the page back (ResetPage).
    phase = Phase::HandingOver;
    ui::PostMessage(parent, ui::WM_COMMAND, kFoundCommand,
                    static_cast<ui::LParam>(Handle().Value()));
    return;
  }
  SetScanningUi(Layout::Idle);
  ShowNotFound();
  phase = Phase::Idle;
}

bool SelFileTypeWnd::FoundDuplicates() const {
  // Files that matched a bucket but not a group count as candidates; only groups are shown.
  for (const CategoryResult& category : session.Results().categories) {
    if (category.totals.fileCount > 0) return true;
  }
  return false;
}

void SelFileTypeWnd::ShowNotFound() {
  NotFindFileDlg(Handle()).DoModal();
}

void SelFileTypeWnd::OnExitRequested() {
  ApplicationClosing = 1;
  session.RequestStop();
  ui::KillTimer(Handle(), kPageTimerId);
  if (session.IsRunning()) {
    std::string text = SkinResources::Instance().TranslateCaption("ExitWait");
    if (text.empty()) text = "Exiting program, please wait...";
    CommonTipDlg::Wait(Handle(), text, &session.IdleFlag());
  }
  // The thread has set the idle flag; what is left of it is its return.
  session.WaitFor(std::chrono::seconds(2));
}

// --- Timer ---

void SelFileTypeWnd::StartBlinking() {
  ui::SetTimer(Handle(), kPageTimerId, kBlinkMs);
}

void SelFileTypeWnd::OnBlinkTick() {
  scanButtonImage = blinkCounter % 2 == 1 ? 0 : 1;
  if (++blinkCounter > kBlinkCounterEnd) blinkCounter = 1;
  Repaint();
}

void SelFileTypeWnd::ProgressTick() {
  // The animation runs until the scan has reported its end, through the content check after
  // the walk as well.
  frameNumber = frameNumber > kProgressFrameCount ? 0 : frameNumber + 1;
  // The walk's share of the used space, then the content check's share of what is left.
  progressFraction = static_cast<float>(ScanProgressFraction(expectedByteTotal));
  ui::SendMessage(ui::GetParent(Handle()), MSG_TASKBAR_PROGRESS,
                  static_cast<ui::WParam>(progressFraction * 100.0f), 100);
  auto frame = ProgressFrames.find(frameNumber);
  currentFrame = frame == ProgressFrames.end() ? nullptr : &frame->second;
  Repaint();
  if (frameNumber == kProgressFrameCount) frameNumber = 0;
}

// --- Messages ---

void SelFileTypeWnd::OnCommand(int32_t id) {
  switch (id) {
    case kFileTypesId:
      if (phase == Phase::Idle) FilterFileTypeDlg(&Options(), Handle()).DoModal();
      break;
    case kHiddenKeptId:
    case kHiddenLeftOutId:
      // Each press flips what is scanned; the button shown always says what is.
      if (phase == Phase::Idle) {
        Options().keepHiddenFiles = !Options().keepHiddenFiles;
        ShowHiddenToggle();
      }
      break;
    case kFileSizeId:
      if (phase == Phase::Idle) FilterFileSizeDlg(&Options(), Handle()).DoModal();
      break;
    case kScanId:
      OnScanButton();
      break;
    case kStartScanCommand:
      StartScanThread();
      break;
    case kStopId:
      if (phase == Phase::Scanning) {
        stopPressed = true;
        session.RequestStop();
        EnableItem(kStopId, false);
      }
      break;
    default:
      break;
  }
  Repaint();
}

ui::LResult SelFileTypeWnd::WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) {
  ui::LResult result = UiSdkWndBase::WindowProc(message, wParam, lParam);
  switch (message) {
    case ui::WM_COMMAND:
      OnCommand(ui::LoWord(wParam));
      break;
    case ui::WM_TIMER:
      if (wParam != kPageTimerId) break;
      if (phase == Phase::Scanning) {
        ProgressTick();
      } else {
        OnBlinkTick();
      }
      break;
    case ui::WM_DROPFILES:
      OnDrop(reinterpret_cast<const ui::DropFiles*>(wParam));
      break;
    case MSG_SCAN_FINISHED:
      OnScanFinished();
      break;
    case MSG_START_SCAN:
      StartScan();
      break;
    default:
      break;
  }
  return result;
}

// --- Drawing ---

void SelFileTypeWnd::DrawForeground(ui::DeviceContext& dc) {
  ui::Rect client = ui::GetClientRect(Handle());
  SkinResources::DrawSkinImage(background, dc, client.left, client.top);
  if (layout == Layout::Scanning) {
    DrawScanning(dc, client);
    return;
  }
  SkinResources::DrawSkinImage(title, dc, client.left + kTitleLeft, client.bottom - kTitleBottom);
  for (int32_t id : {kFileTypesId, kHiddenKeptId, kHiddenLeftOutId, kFileSizeId}) {
    DrawItem(id, dc);
  }
  if (UiItem* scan = GetItem(kScanId)) {
    ui::Rect at = scan->GetRect();
    SkinResources::DrawSkinImage(scanButtonImages[scanButtonImage], dc, at.left, at.top);
  }
}

void SelFileTypeWnd::DrawScanning(ui::DeviceContext& dc, const ui::Rect& client) {
  SkinResources& skin = SkinResources::Instance();
  if (UiItem* scan = GetItem(kScanId); scan && currentFrame) {
    ui::Rect at = scan->GetRect();
    SkinResources::DrawSkinImage(*currentFrame, dc, at.left + kFrameOffset.x,
                                 at.top + kFrameOffset.y);
  }
  const ui::Image& icon = driveRoot ? driveIcon : folderIcon;
  SkinResources::DrawSkinImage(icon, dc, kIconPlace.x, kIconPlace.y);
  int32_t y = kIconPlace.y + icon.Height() + (driveRoot ? 0 : kFolderIconGap) + kLabelLineHeight;
  skin.DrawSkinText(dc, shownLocation, kLabelColor, 18, 400,
                    {kLabelLeft, y - kLabelLineHeight, kTextRight, y}, kCentredWithEllipsis);
  skin.DrawSkinText(dc,
                    FormatTranslated(skin.TranslateCaption("Scanning"),
                                     static_cast<double>(progressFraction) * 100.0),
                    kProgressColor, 16, 400, {kProgressLeft, y - 3, kTextRight, y + 17},
                    kCentredWithEllipsis);
  // Centred on the same axis as the ring, the texts above and the stop button, which the
  // artwork puts a little right of the page's middle.
  int32_t axis = (client.left + client.right) / 2;
  if (UiItem* stop = GetItem(kStopId)) axis = (stop->GetRect().left + stop->GetRect().right) / 2;
  int32_t halfWidth = std::min(axis - client.left, client.right - axis);
  auto candidates = static_cast<int32_t>(session.Progress().candidateFiles);
  skin.DrawSkinText(dc, FormatTranslated(skin.TranslateCaption("Analysis"), candidates),
                    kCountColor, 20, 400,
                    {axis - halfWidth, kCountTop, axis + halfWidth, kCountBottom}, kCentred);
  DrawItem(kStopId, dc);
}

}  // namespace UiCtrl
