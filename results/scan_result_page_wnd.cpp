/*
 * Runs the results page: one FileTreeCtrl per view, the ring chart, and the flows that fill, mark,
 * remove and refresh. A fill builds rows on a worker thread, which queues FillBatch entries under
 * fillMutex and posts kMsgFillBatch once per batch. OnFillBatch adds one batch per message on the
 * UI thread, and the batch marked last leads to FinishFill, which joins the worker and sets
 * ResultsListReady. A removal runs RemoveOneFile on a second thread while a wait dialog blocks,
 * then applies the result to the tree. A posted kMsgRemovalFinished then shows the report and
 * starts a refresh that purges removed groups kPurgeGroupsPerStep at a time, one posted
 * kMsgRefreshStep per step, until refreshFinished is set and the counters are rebuilt from the
 * trees.
 */
#include "results/scan_result_page_wnd.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "engine/scan_state.h"
#include "engine/size_text.h"
#include "platform/shell/open_document.h"
#include "platform/ui/device_context.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "results/open_file_message.h"
#include "results/remove_file_finish_dlg.h"
#include "results/results_state.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/format_translated.h"
#include "uikit/kest_message_box.h"
#include "uikit/skin_resources.h"

namespace UiCtrl {
namespace {

// Private messages of the page to itself.
constexpr uint32_t kMsgFillBatch = ui::WM_APP + 1;
constexpr uint32_t kMsgRefreshStep = ui::WM_APP + 2;

constexpr std::string_view kElement = "ScanResultPageWnd";
constexpr int32_t kScrollSkinBitmap = 1008;
constexpr uint32_t kTreeStyle = ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT |
                                ui::TVS_SHOWSELALWAYS | ui::TVS_NOHSCROLL;
// About this many rows go from the fill's worker to the UI thread at a time: few enough that
// the wait dialog keeps animating between two batches, many enough that the hops cost little.
constexpr size_t kFillBatchRows = 3000;
// Groups purged between two turns of the loop while the refresh's wait dialog shows.
constexpr size_t kPurgeGroupsPerStep = 1000;
constexpr int32_t kTextHeight = 16;
constexpr uint32_t kMessageBoxIcon = MB_ICONQUESTION;

// The end-to-end tests close the program while the results are being built, which a small
// fixture fills too fast to catch: with this variable set, the fill's worker pauses that many
// milliseconds before each batch (a stop still ends the pause at once). Unset, nothing changes.
constexpr const char* kTestSlowFillVariable = "ZUDIROROZ_TEST_SLOW_FILL_MS";

// Unset gives 0, and negative values clamp to 0. Because atoi returns 0 for text that is not a
// number, such a value also means no pause.
int32_t TestFillPauseMs() {
  const char* value = std::getenv(kTestSlowFillVariable);
  return value ? std::max(0, std::atoi(value)) : 0;
}

// True once the program's close has begun: the removal's last steps then show nothing more.
bool Closing() {
  // Any non-zero value of the shared flag counts as closing.
  return ApplicationClosing.load() != 0;
}

SkinResources& Skin() {
  return SkinResources::Instance();
}

}  // namespace

ScanResultPageWnd::ScanResultPageWnd() : UiSdkWndBase(kElement, kElement) {}

// The fill worker is stopped and joined first, and removalStop lets a removal worker end early
// before its join, so neither thread still runs when the members below go.
ScanResultPageWnd::~ScanResultPageWnd() {
  StopFill();
  removalStop = true;
  if (removalThread.joinable()) removalThread.join();
  // The frames give their trees back before the trees go.
  for (auto& frame : scrollFrames) frame.reset();
  for (auto& tree : trees) tree.reset();
}

// Trees are made only on the first successful Create. A call made while the window already has a
// handle skips CreateTrees, so the trees are not made twice.
bool ScanResultPageWnd::Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style) {
  bool existed = !Handle().IsNull();
  if (!UiSdkWndBase::Create(parent, rect, style | ui::WS_CLIPCHILDREN)) return false;
  if (!existed) CreateTrees();
  return true;
}

void ScanResultPageWnd::OnCreateItems() {
  // The image drawn centred in the list area while the current tree is hidden.
  tips = SkinResources::LoadSkinImageFile("tips.png");
  ShowItem(kUnselectId, false);
  ShowItem(kAutoSelectId, true);
  if (UiItem* remove = GetItem(kRemoveId)) remove->Enable(true);
  SetFilterCaption(kAllFilesView);
  UpdateCategoryCaptions();
}

void ScanResultPageWnd::CreateTrees() {
  std::shared_ptr<const ui::Image> scrollSkin =
      Skin().LoadBitmapResource(SkinResources::kBitmapType, kScrollSkinBitmap);
  std::string unconfirmed = Skin().TranslateCaption("Unconfirmed");
  // Views run from 0 to kViewCount - 1, and each tree gets id kFirstTreeId + view, so view 2 gets
  // 1002.
  for (int32_t view = 0; view < kViewCount; ++view) {
    auto tree = std::make_unique<FileTreeCtrl>();
    tree->Create(Handle(), kListRect, kTreeStyle, kFirstTreeId + view);
    tree->SetCallBack(this);
    tree->SetFileOpener([this](const FileRecord& file) { OpenFile(file); });
    tree->SetUnconfirmedNote(unconfirmed);
    // Each tree gets a skinned scroll frame built around its handle; the destructor resets these
    // frames before the trees.
    scrollFrames[static_cast<size_t>(view)] = SkinWndScroll(tree->Handle(), scrollSkin);
    trees[static_cast<size_t>(view)] = std::move(tree);
  }
  pieChart.Create(Handle(), kChartRect, kChartId);
  pieChart.SetBackgroundColor(kColumnFill);
  filterWindow.Create(Handle(), {});
  // With no rows yet, every tree stays hidden here.
  ShowCurrentTree();
}

int32_t ScanResultPageWnd::ReloadLanguage() {
  // Returns the sum of what the item captions and the filter pop-up report, after every tree's
  // note and header, the tab captions and the summary are translated again.
  int32_t translated = ReloadItemCaptions() + filterWindow.ReloadLanguage();
  std::string unconfirmed = Skin().TranslateCaption("Unconfirmed");
  for (auto& tree : trees) {
    tree->SetUnconfirmedNote(unconfirmed);
    tree->UpdateHeaderTexts();
  }
  SetFilterCaption(currentView);
  UpdateCategoryCaptions();
  OnSelectionChanged();
  return translated;
}

const std::string& ScanResultPageWnd::CategoryCaption(int32_t category) const {
  static const std::string none;
  // Categories start at 1, so category 1 reads captions[0]. Any other number gets the function's
  // static empty string, which stays valid after return.
  return IsCategory(category) ? captions[static_cast<size_t>(category - 1)] : none;
}

// --- Filling ---

void ScanResultPageWnd::SetCategoryTotals(const std::map<int32_t, CategoryTotals>& totals) {
  // The grand totals sum every entry in totals, including keys that are not categories; only valid
  // categories get a slice.
  totalFileCount = 0;
  totalBytes = 0;
  for (const auto& [category, total] : totals) {
    totalFileCount += total.fileCount;
    totalBytes += total.byteTotal;
  }
  // The ring's centre starts at the scan's full count, and RecountCategories later lowers it to
  // what is left.
  foundFileCount = totalFileCount;
  std::array<int32_t, kCategoryCount> files{};
  for (const auto& [category, total] : totals) {
    if (IsCategory(category)) files[static_cast<size_t>(category - 1)] = total.fileCount;
  }
  ShowSlices(files, totalBytes);
}

// The header is copied into the category's tree and then moved into the All Files tree, so the
// copy must come first; each file follows the same order. When AddItem gives a null header, that
// tree gets none of the group's files, but the counters still advance.
void ScanResultPageWnd::AddGroupRows(int32_t category, GroupRows& group) {
  FileTreeCtrl& own = Tree(category);
  FileTreeCtrl& all = Tree(kAllFilesView);
  ui::TreeItem ownHeader = own.AddItem(ui::TVI_ROOT, group.header);
  ui::TreeItem allHeader = all.AddItem(ui::TVI_ROOT, std::move(group.header));
  categoryByteTotals[category] += group.bytes;
  for (TreeItemInfo& file : group.files) {
    if (ownHeader) own.AddItem(ownHeader, file);
    if (allHeader) all.AddItem(allHeader, std::move(file));
    ++categoryFileCounts[category];
  }
}

void ScanResultPageWnd::AddCategoryGroups(int32_t category, const CategoryMembers& members,
                                          const CategoryGroupSizes& groupSizes) {
  // An invalid category or empty input does nothing and leaves that category's earlier counts
  // alone.
  if (!IsCategory(category) || members.empty() || groupSizes.empty()) return;
  // Resets only this category's bytes; its file count keeps adding to what was already there.
  categoryByteTotals[category] = 0;
  std::vector<GroupRows> groups =
      BuildCategoryRows(category, members, groupSizes, Skin().TranslateCaption("Items"));
  for (GroupRows& group : groups) AddGroupRows(category, group);
  for (int32_t view : {category, kAllFilesView}) {
    // Scrolls both touched trees back to their first root row.
    if (ui::TreeItem first = Tree(view).GetRootItem()) Tree(view).SelectSetFirstVisible(first);
  }
  ShowCurrentTree();
}

void ScanResultPageWnd::UpdateCategoryCaptions() {
  SkinResources& skin = Skin();
  std::string items = skin.TranslateCaption("Items");
  for (int32_t category = kFirstCategory; category <= kLastCategory; ++category) {
    std::string name = skin.TranslateCaption(CategoryCaptionKey(category));
    auto files = categoryFileCounts.find(category);
    std::string& caption = captions[static_cast<size_t>(category - 1)];
    if (files != categoryFileCounts.end()) {
      // A category with an entry in categoryFileCounts shows its count and the SizeText of its
      // bytes; the others show zero.
      caption = FormatTranslated("%s (%d %s - %s)", name, files->second, items,
                                 SizeText(categoryByteTotals[category]));
    } else {
      caption = FormatTranslated("%s (0 %s - 0 KB)", name, items);
    }
    // Tab ids start at kFirstTabId for category 1, so category 3 is kFirstTabId + 2.
    if (UiItem* tab = GetItem(kFirstTabId + category - 1)) tab->SetShownCaption(caption);
  }
  Repaint();
}

void ScanResultPageWnd::SetLocationText(std::string text) {
  locationText = std::move(text);
  Repaint();
}

void ScanResultPageWnd::StartFill(CategoryResults results, std::string location) {
  // ClearResults also stops and joins an earlier fill's worker, so two workers never share
  // fillQueue.
  ClearResults();
  // Set after ClearResults, whose StopFill may have set it to 1; the caller's wait then sees 0
  // until FinishFill or a stop.
  ResultsListReady.store(0, std::memory_order_release);
  std::map<int32_t, CategoryTotals> totals;
  for (int32_t category = kFirstCategory; category <= kLastCategory; ++category) {
    const CategoryResult& result = results[static_cast<Category>(category)];
    totals[category] = result.totals;
    // Only categories with rows get a byte entry, at 0, and AddGroupRows then grows it batch by
    // batch.
    if (!result.members.empty() && !result.groupSizes.empty()) {
      categoryByteTotals[category] = 0;
    }
  }
  SetCategoryTotals(totals);
  fillLocation = std::move(location);
  // Redraw stays off for every tree until FinishFill or StopFill turns it back on, so the batches
  // do not repaint row by row.
  for (auto& tree : trees) tree->SetRedraw(false);

  // Cleared before the worker starts, so a stop left over from a previous fill does not end this
  // one at once.
  fillStop = false;
  ui::WindowHandle page = Handle();
  std::string items = Skin().TranslateCaption("Items");
  // Read once here, so the worker never calls getenv.
  int32_t pauseMs = TestFillPauseMs();
  // The worker owns the results; it reads the records (which nothing writes meanwhile) and
  // touches nothing of the page but the queue.
  fillThread = std::thread([this, page, items, pauseMs, results = std::move(results)] {
    auto queue = [&](FillBatch batch) {
      constexpr int32_t kStepMs = 10;
      // The pause sleeps in 10 ms steps and checks fillStop before each one, so a stop waits at
      // most one step; e.g. 25 ms gives sleeps starting at 0, 10 and 20.
      for (int32_t paused = 0; paused < pauseMs && !fillStop.load(); paused += kStepMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
      }
      {
        std::lock_guard lock(fillMutex);
        fillQueue.push_back(std::move(batch));
      }
      // One post per queued batch: OnFillBatch takes exactly one batch per message, which keeps
      // the queue and the messages in step.
      ui::PostMessage(page, kMsgFillBatch);
    };
    for (int32_t category = kFirstCategory; category <= kLastCategory; ++category) {
      const CategoryResult& result = results[static_cast<Category>(category)];
      // The chunk callback returns false once fillStop is set. When the build then reports false,
      // the worker returns without queueing the last batch.
      bool going = BuildCategoryRows(
          category, result.members, result.groupSizes, items, kFillBatchRows,
          [&](std::vector<GroupRows>&& groups) {
            if (fillStop.load()) return false;
            queue({category, std::move(groups), false});
            return true;
          },
          [&](const GroupKey& key) { return result.IsConfirmed(key); });
      if (!going) return;
    }
    // The empty batch marked last is queued after every category, so FinishFill runs only after
    // all rows are in.
    queue({0, {}, true});
  });
}

void ScanResultPageWnd::OnFillBatch() {
  FillBatch batch;
  {
    std::lock_guard lock(fillMutex);
    // An empty queue means StopFill already cleared it while a message was still pending.
    if (fillQueue.empty()) return;
    batch = std::move(fillQueue.front());
    fillQueue.pop_front();
  }
  for (GroupRows& group : batch.groups) AddGroupRows(batch.category, group);
  if (batch.last) FinishFill();
}

void ScanResultPageWnd::FinishFill() {
  // The batch that says so is the worker's last act.
  if (fillThread.joinable()) fillThread.join();
  for (auto& tree : trees) {
    tree->SetRedraw(true);
    if (ui::TreeItem first = tree->GetRootItem()) tree->SelectSetFirstVisible(first);
  }
  UpdateCategoryCaptions();
  SetLocationText(std::move(fillLocation));
  // fillLocation has been moved from, and clearing it leaves a known empty string for the next
  // fill.
  fillLocation.clear();
  ShowCurrentTree();
  OnSelectionChanged();
  // Set last, so a waiter that sees 1 finds the trees and captions complete.
  ResultsListReady.store(1, std::memory_order_release);
}

void ScanResultPageWnd::StopFill() {
  // With no worker running there is nothing to stop, and ResultsListReady is left as it is.
  if (!fillThread.joinable()) return;
  fillStop = true;
  // The join comes before the queue is cleared, so the worker cannot push a batch afterwards.
  fillThread.join();
  {
    std::lock_guard lock(fillMutex);
    fillQueue.clear();
  }
  for (auto& tree : trees) {
    // A tree may be null here when the destructor runs on a page whose trees were never created.
    if (tree) tree->SetRedraw(true);
  }
  // Nobody may wait for a fill that will not end.
  ResultsListReady.store(1, std::memory_order_release);
}

void ScanResultPageWnd::ClearResults() {
  StopFill();
  // Drops any refresh in progress and marks it finished, which releases a wait on refreshFinished.
  refreshViews.clear();
  refreshCursor = {};
  refreshFinished = 1;
  categoryFileCounts.clear();
  categoryByteTotals.clear();
  totalFileCount = 0;
  totalBytes = 0;
  foundFileCount = 0;
  for (auto& tree : trees) tree->ResetItems();
  selectionSummary.clear();
  pieChart.Clear();
  UpdateCategoryCaptions();
  ShowCurrentTree();
}

// --- Views ---

void ScanResultPageWnd::ShowCurrentTree() {
  for (int32_t view = 0; view < kViewCount; ++view) {
    FileTreeCtrl& tree = Tree(view);
    // An empty tree stays hidden even when it is current, which uncovers the tips image drawn
    // beneath it.
    bool show = view == currentView && tree.HasRootRow();
    ui::ShowWindow(tree.Handle(), show ? ui::SW_SHOW : ui::SW_HIDE);
  }
}

void ScanResultPageWnd::SetFilterCaption(int32_t view) {
  // The drop-down ticks the view shown, however it was chosen.
  if (filterWindow.Handle()) filterWindow.SetChoice(FilterFileTypeWnd::kAllFilesEntry + view);
  UiItem* filter = GetItem(kFilterId);
  if (!filter) return;
  std::string_view name = ViewFilterName(view);
  filter->SetText(name);
  SkinResources& skin = Skin();
  filter->SetShownCaption(
      FormatTranslated(skin.TranslateCaption("FilterName"), skin.TranslateCaption(name)));
}

void ScanResultPageWnd::SwitchView(int32_t view) {
  if (!IsView(view)) return;
  currentView = view;
  // RecountRemoved runs on the tree about to be shown, before the summary is rebuilt from it.
  Tree(view).RecountRemoved();
  ShowCurrentTree();
  SetFilterCaption(view);
  OnSelectionChanged();
  ui::InvalidateRect(Handle(), ui::Erase::Yes);
}

void ScanResultPageWnd::OnSelectionChanged() {
  selectionSummary = Tree(currentView).SelectionSummary();
  Repaint();
}

void ScanResultPageWnd::Back() {
  // currentView is reset before ClearResults, so the tree shown afterwards is All Files.
  currentView = kAllFilesView;
  Tree(kAllFilesView).RecountRemoved();
  ClearResults();
  // The page as it was made: the filter on all files, the auto-select button back.
  SetFilterCaption(kAllFilesView);
  ShowItem(kAutoSelectId, true);
  ShowItem(kUnselectId, false);
  ShowCurrentTree();
  Repaint();
  // Posted rather than sent, so the parent handles the leave after this handler returns.
  ui::PostMessage(ui::GetParent(Handle()), ui::WM_COMMAND, kLeaveResultsCommand,
                  ui::ToLParam(Handle()));
}

void ScanResultPageWnd::AutoSelectAll() {
  for (auto& tree : trees) tree->AutoSelect();
  ShowItem(kAutoSelectId, false);
  ShowItem(kUnselectId, true);
  OnSelectionChanged();
}

void ScanResultPageWnd::UnselectAllViews() {
  Tree(currentView).UnselectAll();
  selectionSummary.clear();
  ShowItem(kAutoSelectId, true);
  ShowItem(kUnselectId, false);
  for (auto& tree : trees) tree->UnselectAll();
  Repaint();
}

// --- Messages ---

ui::LResult ScanResultPageWnd::WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) {
  // The base handles each message first, and the page's own handling follows; the base's result is
  // returned either way.
  ui::LResult result = UiSdkWndBase::WindowProc(message, wParam, lParam);
  switch (message) {
    case ui::WM_COMMAND:
      OnCommand(ui::LoWord(wParam), lParam);
      break;
    case kMsgRemovalFinished:
      OnRemovalFinished();
      break;
    case kMsgSliceClicked: {
      auto view = static_cast<int32_t>(wParam);
      // A slice click switches the view only for a valid category, but the summary is rebuilt in
      // every case.
      if (IsCategory(view)) SwitchView(view);
      OnSelectionChanged();
      break;
    }
    case kMsgFillBatch:
      OnFillBatch();
      break;
    case kMsgRefreshStep:
      OnRefreshStep();
      break;
    default:
      break;
  }
  return result;
}

void ScanResultPageWnd::OnCommand(int32_t id, ui::LParam lParam) {
  switch (id) {
    case kBackId:
      Back();
      break;
    case kUnselectId:
      UnselectAllViews();
      break;
    case kRemoveId:
      DeleteSelected();
      break;
    case kFilterId: {
      ui::Rect filter = ItemRect(kFilterId);
      // The drop-down opens 5 pixels right of and 4 below the filter button's bottom-left corner,
      // in screen coordinates.
      filterWindow.ShowAt(ui::ClientToScreen(Handle(), {filter.left + 5, filter.bottom + 4}));
      break;
    }
    case kAutoSelectId:
      AutoSelectAll();
      break;
    case kViewChosenCommand:
      // lParam carries kViewChosenBase + view, so 203 picks view 3; SwitchView ignores numbers
      // that are not views.
      SwitchView(static_cast<int32_t>(lParam) - kViewChosenBase);
      break;
    case kSliceCommand:
      OnSelectionChanged();
      break;
    default:
      // Tab ids map to categories in order from kFirstCategory, so kFirstTabId + 1 selects
      // kFirstCategory + 1.
      if (id >= kFirstTabId && id < kFirstTabId + kLastCategory) {
        SwitchView(id - kFirstTabId + kFirstCategory);
      }
      break;
  }
}

// --- Removal ---

void ScanResultPageWnd::DeleteSelected() {
  // One removal at a time: its wait dialogs keep the user out, but a command can be queued.
  if (removalThread.joinable() || !refreshViews.empty()) return;
  FileTreeCtrl& tree = Tree(currentView);
  SkinResources& skin = Skin();
  if (tree.CheckedItems().Empty()) {
    KestMessageBox::Show(Handle(), skin.TranslateCaption("SelectFirst"),
                         skin.TranslateCaption("caption"), MB_OK | kMessageBoxIcon, kMessageColor);
    return;
  }
  // The fingerprint only samples a file, and the user may tick every box of a group by hand:
  // trashing every copy of something is asked about first.
  if (int32_t groups = tree.GroupsLosingAllCopies(); groups > 0) {
    intptr_t answer = KestMessageBox::Show(
        Handle(), FormatTranslated(skin.TranslateCaption("AllCopiesMarked"), groups),
        skin.TranslateCaption("caption"), MB_YESNO | kMessageBoxIcon, kMessageColor);
    // Any answer other than 1 ends here with nothing removed.
    if (answer != 1) return;
  }
  RemovedFileCount = 0;
  // StartRemoval blocks in its wait dialog until the worker finishes or the program closes, so the
  // post below follows a completed removal.
  StartRemoval(tree);
  // A close during the removal ended its wait: the program is going, and the finish dialog and
  // the refresh would only open over it.
  if (!Closing()) ui::PostMessage(Handle(), kMsgRemovalFinished);
}

void ScanResultPageWnd::StartRemoval(FileTreeCtrl& tree) {
  // Reset before the worker starts, so the wait dialog does not end at once on a flag left at 1 by
  // a previous removal.
  tree.RemovalDone = 0;
  removalStop = false;
  // Joined below, before this frame ends: the worker may use the items in place.
  std::vector<RemovalItem> items = CollectRemoval(tree);
  std::atomic<int32_t>& done = tree.RemovalDone;
  // items and done are captured by reference; both outlive the thread because it is joined before
  // this function returns.
  removalThread = std::thread([this, &items, &done] {
    RunRemoval(items, RemoveOneFile, removalStop);
    // Setting done ends the wait dialog that watches it.
    done.store(1, std::memory_order_release);
  });
  CommonTipDlg::Wait(tree.Handle(), Skin().TranslateCaption("Cleaning"), &done);
  // The dialog ends early only when the program quits: the files not reached stay.
  removalStop = true;
  removalThread.join();
  // ApplyRemoval runs on the UI thread after the join, so it reads items that the worker no longer
  // touches.
  lastReport = ApplyRemoval(tree, items);
  OnSelectionChanged();
}

void ScanResultPageWnd::OnRemovalFinished() {
  if (Closing()) return;
  ShowRemovalFinished(lastReport);
  // Closed while the finish dialog showed.
  if (Closing()) return;
  // Lowered to 0 before the first step is posted, so the wait below holds until FinishRefresh sets
  // it to 1.
  refreshFinished = 0;
  refreshViews.clear();
  // From All Files every view is purged. From one category, only that tree and All Files are
  // purged, since AddGroupRows put that category's rows only in those two.
  if (currentView == kAllFilesView) {
    for (int32_t view = 0; view < kViewCount; ++view) refreshViews.push_back(view);
  } else {
    refreshViews = {currentView, kAllFilesView};
  }
  refreshCursor = Tree(refreshViews.front()).GetRootItem();
  // The first step is posted before the wait starts, and the following steps run while the wait
  // dialog is showing.
  ui::PostMessage(Handle(), kMsgRefreshStep);
  CommonTipDlg::Wait(Handle(), Skin().TranslateCaption("Refreshing"), &refreshFinished);
}

void ScanResultPageWnd::ShowRemovalFinished(const RemovalReport& report) {
  RemoveFileFinishDlg finished(Handle());
  finished.SetReport(report);
  finished.DoModal();
}

void ScanResultPageWnd::OnRefreshStep() {
  if (refreshViews.empty()) return;
  FileTreeCtrl& tree = Tree(refreshViews.front());
  // Walks at most kPurgeGroupsPerStep groups from the cursor and returns the place to resume,
  // which is null at the end of the tree.
  refreshCursor = tree.PurgeRemovedGroups(refreshCursor, kPurgeGroupsPerStep);
  if (refreshCursor.IsNull()) {
    tree.FinishPurge();
    // The finished view is dropped from the front, and the next view starts at its root.
    refreshViews.erase(refreshViews.begin());
    if (refreshViews.empty()) {
      FinishRefresh();
      return;
    }
    refreshCursor = Tree(refreshViews.front()).GetRootItem();
  }
  // Each step posts the next one, so other messages and repaints run between steps.
  ui::PostMessage(Handle(), kMsgRefreshStep);
}

void ScanResultPageWnd::FinishRefresh() {
  ShowCurrentTree();
  RecountCategories();
  // Set after the recount, so the closing wait returns to a page whose counts are current.
  refreshFinished.store(1, std::memory_order_release);
  Repaint();
}

void ScanResultPageWnd::RecountCategories() {
  // The counts are rebuilt from the category trees only; All Files is not read, since it repeats
  // their rows.
  categoryFileCounts.clear();
  categoryByteTotals.clear();
  foundFileCount = 0;
  std::array<int32_t, kCategoryCount> counts{};
  int64_t bytesLeft = 0;
  for (int32_t category = kFirstCategory; category <= kLastCategory; ++category) {
    int32_t files = 0;
    int64_t bytes = 0;
    Tree(category).ItemInfos().ForEach([&](ui::TreeItem, const TreeItemInfo& info) {
      // Headers and rows without a file record count neither as files nor as bytes.
      if (info.isHeader || !info.file) return;
      ++files;
      bytes += info.file->size;
    });
    // A category with no file rows left gets no map entry, so its caption shows zero.
    if (files > 0) {
      categoryFileCounts[category] = files;
      categoryByteTotals[category] = bytes;
    }
    // Zero-file categories still write 0, so their slice disappears.
    counts[static_cast<size_t>(category - 1)] = files;
    bytesLeft += bytes;
    foundFileCount += files;
  }
  UpdateCategoryCaptions();
  ShowSlices(counts, bytesLeft);
}

void ScanResultPageWnd::ShowSlices(const std::array<int32_t, kCategoryCount>& files,
                                   int64_t bytes) {
  // The slices are rebuilt from scratch on every call.
  pieChart.Clear();
  AddCategorySlices(pieChart, files, bytes);
  pieChart.SetFoundFileCount(foundFileCount);
}

void ScanResultPageWnd::OpenFile(const FileRecord& file) {
  platform::OpenFileResult result = platform::OpenFileWithDefaultApp(file.FullPath());
  // Only an open that fails shows a message, and its text comes from the result.
  if (result == platform::OpenFileResult::Opened) return;
  KestMessageBox::Show(Handle(), OpenFileMessage(result), Skin().TranslateCaption("caption"), MB_OK,
                       kMessageColor);
}

// --- Drawing ---

void ScanResultPageWnd::DrawBackground(ui::DeviceContext& dc) {
  dc.FillRect(ui::GetClientRect(Handle()), kPageFill);
  // The heading band fills 31 rows inside the frame's top border, from y = 19 to 50.
  dc.FillRect({kFrame.left + 1, kFrame.top + 1, kFrame.right - 1, kFrame.top + 32}, kHeadingFill);
  dc.FillRect(kLeftColumn, kColumnFill);
  // Centred in the list rectangle, where it shows whenever the current tree is hidden.
  SkinResources::DrawSkinImage(tips, dc, kListRect.left + (kListRect.Width() - tips.Width()) / 2,
                               kListRect.top + (kListRect.Height() - tips.Height()) / 2);
}

void ScanResultPageWnd::DrawForeground(ui::DeviceContext& dc) {
  dc.FrameRect(kFrame, kLineColor);
  dc.DrawLine({kFrame.left, 48}, {kFrame.right, 48}, kLineColor);
  // x = 336 is kRightHeading.left and splits the left column from the list; y = 48 above is that
  // heading's bottom.
  dc.DrawLine({336, kFrame.top}, {336, kFrame.bottom}, kLineColor);
  SkinResources& skin = Skin();
  // A long location ends in an ellipsis before the filter button that shares its band.
  int32_t locationRight = kRightHeading.right;
  // When the filter button is present, it cuts the location text off 10 pixels before its left
  // edge.
  if (GetItem(kFilterId)) locationRight = std::min(locationRight, ItemRect(kFilterId).left - 10);
  skin.DrawSkinText(dc, FormatTranslated(skin.TranslateCaption("Location"), locationText),
                    kLocationColor, kTextHeight, 400,
                    {kRightHeading.left + 13, 26, locationRight, 46},
                    ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
  ui::Rect summary = kSummaryFallback;
  if (GetItem(kUnselectId)) {
    ui::Rect item = ItemRect(kUnselectId);
    // The summary is right-aligned between x = 100 and 30 pixels left of the unselect button,
    // starting 10 pixels below that button's top.
    summary = {100, item.top + 10, item.left - 30, item.bottom};
  }
  skin.DrawSkinText(dc, selectionSummary, kSummaryColor, kTextHeight, 400, summary,
                    ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_RIGHT);
}

}  // namespace UiCtrl
