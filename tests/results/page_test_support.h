#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/grouping.h"
#include "engine/scan_session.h"
#include "platform/ui/dialog.h"
#include "results/scan_result_page_wnd.h"
#include "results_test_support.h"
#include "tests/engine/temp_tree.h"
#include "tests/platform/shell/trash_test_home.h"

// A folder of files on disk and a real scan of it, with the records it found kept alive.
class ScannedFolder {
 public:
  // Writes `content` under `relative` (folders made as needed); returns the full path.
  std::string Write(const std::string& relative, const std::string& content) {
    return tree.Write(relative, content);
  }
  // Scans the folder with the program's category lists and returns the grouping result; its
  // records live as long as this object.
  CategoryResults Scan();
  std::string Root() const { return tree.Root(); }

 private:
  TempTree tree;
  ScanSession session;
};

// The original paths of the files in `home`'s trash that have their record there, sorted.
std::vector<std::string> TrashedFrom(const TrashTestHome& home);

// Answers the modal dialogs that open while a test drives the page: each message box or
// finish dialog is recorded and ended with the next queued answer (2 when none is queued);
// wait dialogs end themselves and are only recorded. The main window a test runs is left alone.
class DialogResponder {
 public:
  struct Seen {
    std::string kind;                // "message", "finish", "wait" or "other"
    std::string message;             // a message box's or finish dialog's text
    std::vector<std::string> notes;  // a finish dialog's lines about files left in place
  };

  DialogResponder();
  ~DialogResponder();

  void Queue(intptr_t answer) { answers.push_back(answer); }
  // Called with each dialog before it is answered (a picture of it, for one).
  std::function<void(ui::Dialog&)> onDialog;
  std::vector<Seen> seen;

 private:
  void Poll();

  ui::testing::RecordingWindow window;
  std::vector<intptr_t> answers;
  ui::WindowHandle lastWait;
  ui::WindowHandle lastAnswered;
};

// The results page in a top-level window the size of the main window's client area.
class PageTest : public ResultsUiTest {
 protected:
  static constexpr ui::Rect kPageRect{0, 0, 996, 607};

  void SetUp() override;
  void TearDown() override;

  // Fills the page from `results` and pumps until every row is in.
  void Fill(CategoryResults results, const std::string& location = "/home/me");
  // Clicks the middle of an item of the page.
  void ClickItem(int32_t id);
  // Posts a command to the page and handles it.
  void Command(int32_t id, ui::LParam value = 0);
  // The file rows of a view's tree.
  std::vector<ui::TreeItem> FileRows(int32_t view);
  // Every file path the rows of a view show, sorted.
  std::vector<std::string> ShownPaths(int32_t view);
  bool TreeShown(int32_t view) { return ui::IsWindowVisible(page->Tree(view).Handle()); }

  std::unique_ptr<UiCtrl::ScanResultPageWnd> page;
  std::unique_ptr<DialogResponder> responder;
};
