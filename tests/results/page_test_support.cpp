/*
 * Helpers for the results-page tests. ScannedFolder runs a real scan over a temporary tree, and
 * TrashedFrom reads the original paths back out of the test home's trash records. DialogResponder
 * ends modal dialogs from a timer on a small window of its own. PageTest hosts a ScanResultPageWnd
 * and drives it by fills, clicks and posted commands; it makes the page before the responder and
 * tears them down in the reverse order, before its base class. Fill waits for ResultsListReady to
 * turn nonzero, so it returns only after the page's fill has set that flag.
 */
#include "page_test_support.h"

#include <algorithm>
#include <chrono>

#include "engine/category_lists.h"
#include "platform/fs/program_directory.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "results/finish_dialog.h"
#include "results/results_state.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/home_base_dialog.h"
#include "uikit/kest_message_box.h"

CategoryResults ScannedFolder::Scan() {
  // Both category lists are read from the same English.dat in ZZ_BIN_DIR, and the session keeps
  // the records that the returned results point into.
  std::string bin = std::string(ZZ_BIN_DIR) + "/";
  session.Start(tree.Root(), LoadCategoryLists(bin + "English.dat", bin + "English.dat"));
  session.WaitFor(std::chrono::seconds(20));
  return session.Results();
}

std::vector<std::string> TrashedFrom(const TrashTestHome& home) {
  std::vector<std::string> paths;
  for (const std::string& name : home.Trashed()) {
    std::optional<std::string> info = home.Info(name);
    if (!info) continue;
    size_t start = info->find("\nPath=");
    if (start == std::string::npos) continue;
    // Six is the length of "\nPath=", so start lands on the value. The value runs to the next
    // newline, or to the end of the record when no newline follows.
    start += 6;
    std::string escaped = info->substr(start, info->find('\n', start) - start);
    // The record escapes the path as a URI does.
    std::string path;
    for (size_t i = 0; i < escaped.size(); ++i) {
      // A '%' with two characters after it is read as a hex byte, so "My%20Files" becomes "My
      // Files". A '%' in the last two places is copied as it is.
      if (escaped[i] == '%' && i + 2 < escaped.size()) {
        path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        path += escaped[i];
      }
    }
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

DialogResponder::DialogResponder() {
  window.CreateAt({}, {0, 0, 10, 10}, 0);
  window.hook = [this](uint32_t message, ui::WParam, ui::LParam) -> std::optional<ui::LResult> {
    if (message != ui::WM_TIMER) return std::nullopt;
    Poll();
    return 0;
  };
  // Timer 1 fires every 5 ms, so dialogs are answered from within whichever message loop is
  // pumping, including a modal dialog's.
  ui::SetTimer(window.Handle(), 1, 5);
}

DialogResponder::~DialogResponder() {
  if (window.Handle()) ui::DestroyWindow(window.Handle());
}

void DialogResponder::Poll() {
  auto* dialog = dynamic_cast<ui::Dialog*>(ui::Window::FromHandle(ui::GetActiveWindow()));
  if (!dialog || !dialog->IsRunning()) return;
  // The main window a test runs the page in is never answered.
  if (auto* skinned = dynamic_cast<HomeBaseDialog*>(dialog); skinned && skinned->IsHome()) return;
  if (dynamic_cast<CommonTipDlg*>(dialog)) {
    // A wait dialog is recorded once per window, however many ticks it stays up, and is left to
    // end itself.
    if (dialog->Handle() != lastWait) seen.push_back({"wait", {}, {}});
    lastWait = dialog->Handle();
    return;
  }
  // Ended, a dialog stays active until its loop returns.
  if (dialog->Handle() == lastAnswered) return;
  lastAnswered = dialog->Handle();
  // Pumping first lets the dialog handle its pending messages, painting among them, before
  // onDialog sees it. This matters when onDialog saves a picture.
  ui::PumpUntilIdle();
  if (onDialog) onDialog(*dialog);
  if (auto* box = dynamic_cast<KestMessageBox*>(dialog)) {
    seen.push_back({"message", box->Message(), {}});
  } else if (auto* finish = dynamic_cast<FinishDialog*>(dialog)) {
    seen.push_back({"finish", finish->Message(), finish->Notes()});
  } else {
    seen.push_back({"other", {}, {}});
  }
  // Queued answers are used first in, first out, and 2 is the answer when the queue is empty.
  intptr_t answer = 2;
  if (!answers.empty()) {
    answer = answers.front();
    answers.erase(answers.begin());
  }
  dialog->EndDialog(answer);
}

void PageTest::SetUp() {
  ResultsUiTest::SetUp();
  ui::MoveWindow(host.Handle(), {100, 100, 100 + kPageRect.Width(), 100 + kPageRect.Height()});
  page = std::make_unique<UiCtrl::ScanResultPageWnd>();
  ASSERT_TRUE(page->Create(host.Handle(), kPageRect, ui::WS_VISIBLE));
  responder = std::make_unique<DialogResponder>();
  ui::PumpUntilIdle();
}

void PageTest::TearDown() {
  responder.reset();
  page.reset();
  ResultsUiTest::TearDown();
}

void PageTest::Fill(CategoryResults results, const std::string& location) {
  page->StartFill(std::move(results), location);
  ui::RunLoopUntil([] { return ResultsListReady.load() != 0; });
  ui::PumpUntilIdle();
}

void PageTest::ClickItem(int32_t id) {
  UiCtrl::UiItem* item = page->GetItem(id);
  ASSERT_NE(item, nullptr) << id;
  ui::Rect rect = item->GetRect();
  ui::inject::Click(page->Handle(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  ui::PumpUntilIdle();
}

void PageTest::Command(int32_t id, ui::LParam value) {
  // The command is posted rather than sent, so it is handled from the queue during PumpUntilIdle.
  ui::PostMessage(page->Handle(), ui::WM_COMMAND, static_cast<ui::WParam>(id), value);
  ui::PumpUntilIdle();
}

std::vector<ui::TreeItem> PageTest::FileRows(int32_t view) {
  std::vector<ui::TreeItem> rows;
  FileTreeCtrl& tree = page->Tree(view);
  // Root items are the group headers. Only their child rows are collected, so headers never appear
  // in the result.
  for (ui::TreeItem header = tree.GetRootItem(); header; header = tree.GetNextSiblingItem(header)) {
    for (ui::TreeItem row : tree.ChildRows(header)) rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> PageTest::ShownPaths(int32_t view) {
  std::vector<std::string> paths;
  for (ui::TreeItem row : FileRows(view)) {
    paths.push_back(page->Tree(view).GetItemInfo(row).file->FullPath());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
