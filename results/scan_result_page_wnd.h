#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/dialogs/filter_file_type_wnd.h"
#include "engine/grouping.h"
#include "platform/ui/image.h"
#include "results/call_back.h"
#include "results/category_rows.h"
#include "results/file_tree_ctrl.h"
#include "results/pie_chart_wnd.h"
#include "results/removal.h"
#include "results/result_views.h"
#include "uikit/skin_scroll_wnd.h"
#include "uikit/ui_sdk_wnd_base.h"

namespace UiCtrl {

// The results page: the duplicate groups of the last scan in six trees (all files, and one per
// category) of which one is shown, the category ring chart and tabs on the left, and the
// buttons that mark files and move them to the trash. The main window creates it once, fills
// it after each scan (StartFill) and clears it when the user goes back (command 100 here,
// which then sends 201 to the parent).
//
// UI thread only. The page owns its trees and their models; the threads it starts (filling,
// removal) work on data of their own, hand their results over in batches and are joined before
// the page or that data goes.
class ScanResultPageWnd : public UiSdkWndBase, public ICallBack {
 public:
  // Items of the skin element "ScanResultPageWnd".
  static constexpr int32_t kBackId = 100;
  static constexpr int32_t kUnselectId = 101;
  static constexpr int32_t kRemoveId = 102;
  static constexpr int32_t kFilterId = 103;
  static constexpr int32_t kAutoSelectId = 104;
  static constexpr int32_t kFirstTabId = 105;  // category 1; 109 is category 5
  // Commands and messages the page takes.
  static constexpr int32_t kViewChosenCommand = kDropChoice;  // WM_COMMAND; lParam 200 + view
  static constexpr int32_t kViewChosenBase = 200;
  static constexpr uint32_t kMsgRemovalFinished = 9217;  // posted when a removal is done
  static constexpr uint32_t kMsgSliceClicked = 17408;    // wParam: the category
  static constexpr int32_t kSliceCommand = 17408;        // WM_COMMAND: the summary again
  // Sent to the parent when the user leaves the results (lParam: the page's handle).
  static constexpr int32_t kLeaveResultsCommand = 201;
  static constexpr int32_t kFirstTreeId = 1000;

  // Layout in client pixels.
  static constexpr ui::Rect kFrame{30, 18, 970, 538};
  static constexpr ui::Rect kRightHeading{336, 28, 970, 48};
  static constexpr ui::Rect kChartRect{32, 49, 337, 349};
  static constexpr ui::Rect kLeftColumn{32, 49, 337, 538};
  static constexpr ui::Rect kListRect{338, 49, 970, 537};
  static constexpr ui::Rect kSummaryFallback{100, 550, 700, 590};
  static constexpr ui::ColorRef kPageFill = 0x2e241e;
  static constexpr ui::ColorRef kHeadingFill = 0x281f1a;
  static constexpr ui::ColorRef kColumnFill = 0x2b211c;
  static constexpr ui::ColorRef kLineColor = 0x3a2e28;
  static constexpr ui::ColorRef kLocationColor = 0xd1897f;
  static constexpr ui::ColorRef kSummaryColor = 0xa27a70;
  static constexpr ui::ColorRef kMessageColor = 0xdbbaaf;

  ScanResultPageWnd();
  ~ScanResultPageWnd() override;

  // Makes the page, its items (from the skin element "ScanResultPageWnd"), trees and chart, in
  // the state the page starts in.
  bool Create(ui::WindowHandle parent, const ui::Rect& rect, uint32_t style = 0) override;
  int32_t ReloadLanguage() override;

  // --- Filling ---
  // Shows `results`, the grouping of the last scan: empties the page, sets the totals at once,
  // then builds the rows on a worker and adds them here in batches; ResultsListReady is 0
  // meanwhile and 1 once every row is in (the caller's wait dialog watches it). The records
  // the results point to must live until ClearResults (or the next fill).
  void StartFill(CategoryResults results, std::string locationText);
  bool IsFilling() const { return fillThread.joinable(); }

  // The fill's steps, for a caller that has the rows at hand: the totals and the ring's
  // slices; the groups of one category (1 to 5) in its tree and the All Files tree; the tab
  // captions from the counts; the location shown in the heading.
  void SetCategoryTotals(const std::map<int32_t, CategoryTotals>& totals);
  void AddCategoryGroups(int32_t category, const CategoryMembers& members,
                         const CategoryGroupSizes& groupSizes);
  void UpdateCategoryCaptions();
  void SetLocationText(std::string text);
  // Empties every tree and counter (a fill that runs is stopped first).
  void ClearResults();

  // --- Views, marks, removal ---
  // Shows view 0 to 5; other numbers are ignored.
  void SwitchView(int32_t view);
  int32_t CurrentView() const { return currentView; }
  FileTreeCtrl& Tree(int32_t view) { return *trees[static_cast<size_t>(view)]; }
  // The remove button: the marks of the current view go to the trash.
  void DeleteSelected();
  void OnSelectionChanged() override;

  // What the page shows, for the main window and tests.
  const std::string& SelectionSummaryText() const { return selectionSummary; }
  const std::map<int32_t, int32_t>& CategoryFileCounts() const { return categoryFileCounts; }
  const std::map<int32_t, int64_t>& CategoryByteTotals() const { return categoryByteTotals; }
  int32_t TotalFileCount() const { return totalFileCount; }
  int64_t TotalBytes() const { return totalBytes; }
  int32_t FoundFileCount() const { return foundFileCount; }
  // The caption of category 1 to 5's tab.
  const std::string& CategoryCaption(int32_t category) const;
  const std::string& LocationText() const { return locationText; }
  // The outcome of the last removal.
  const RemovalReport& LastRemovalReport() const { return lastReport; }

  CPieChartWnd& PieChart() { return pieChart; }
  FilterFileTypeWnd& FilterWindow() { return filterWindow; }

 protected:
  void OnCreateItems() override;
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override;
  void DrawBackground(ui::DeviceContext& dc) override;
  void DrawForeground(ui::DeviceContext& dc) override;

 private:
  // A batch of rows from the fill's worker.
  struct FillBatch {
    int32_t category = 0;
    std::vector<GroupRows> groups;
    bool last = false;
  };

  void CreateTrees();
  void OnCommand(int32_t id, ui::LParam lParam);
  // Shows the current tree when it has rows (else the list shows "tips.png") and hides the rest.
  void ShowCurrentTree();
  void SetFilterCaption(int32_t view);
  void Back();
  void AutoSelectAll();
  void UnselectAllViews();

  void AddGroupRows(int32_t category, GroupRows& group);
  void OnFillBatch();
  void FinishFill();
  void StopFill();

  void StartRemoval(FileTreeCtrl& tree);
  void OnRemovalFinished();
  void ShowRemovalFinished(const RemovalReport& report);
  void OnRefreshStep();
  void FinishRefresh();
  // The counts, captions, ring and centre number from the rows that are left.
  void RecountCategories();
  // The ring: a slice per category with files (an even placeholder ring when there are no
  // bytes at all), and foundFileCount in the middle.
  void ShowSlices(const std::array<int32_t, kCategoryCount>& files, int64_t bytes);
  void OpenFile(const FileRecord& file);

  static constexpr int32_t kChartId = 1;

  std::array<std::unique_ptr<FileTreeCtrl>, kViewCount> trees;
  std::array<std::unique_ptr<CSkinScrollWnd>, kViewCount> scrollFrames;
  int32_t currentView = kAllFilesView;

  // Per category: file rows added, and bytes of the groups shown. A category has an entry once
  // it has a file row.
  std::map<int32_t, int32_t> categoryFileCounts;
  std::map<int32_t, int64_t> categoryByteTotals;
  int32_t totalFileCount = 0;
  int64_t totalBytes = 0;
  // The number in the middle of the ring: the duplicate files found, then those left.
  int32_t foundFileCount = 0;
  std::array<std::string, kLastCategory> captions;
  std::string selectionSummary;
  std::string locationText;
  ui::Image tips;
  CPieChartWnd pieChart;
  FilterFileTypeWnd filterWindow;  // the view drop-down of item 103, a pop-up of the page

  // The fill: the worker queues batches and posts one message per batch.
  std::thread fillThread;
  std::atomic<bool> fillStop{false};
  std::mutex fillMutex;
  std::deque<FillBatch> fillQueue;  // guarded by fillMutex
  std::string fillLocation;

  // The removal: the worker of the current removal, joined before its outcome is used.
  std::thread removalThread;
  std::atomic<bool> removalStop{false};
  RemovalReport lastReport;

  // The refresh after a removal: the views still to purge, the next group of the first one.
  std::atomic<int32_t> refreshFinished{1};
  std::vector<int32_t> refreshViews;
  ui::TreeItem refreshCursor;
};

}  // namespace UiCtrl
