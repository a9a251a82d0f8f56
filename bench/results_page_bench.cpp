// The results page at the size of a large scan, and a large removal:
//   fill    100,000 duplicate groups of two files (300,000 rows in the category's tree and
//           300,000 more in the All Files tree): StartFill until ResultsListReady (rows built
//           on the worker, added in batches)
//   scroll  one line down in that All Files tree, every group expanded, and the repaint
//   purge   PurgeRemovedItems on an All Files tree of 300,000 rows after one file of each group
//           went: groups of two, so that every row goes, and groups of three, so that every
//           group stays and is counted again
//   trash   the remove button with 10,000 marked files of a real folder (5,000 groups of three,
//           auto-selected), through the real trash of a home of the benchmark's own, until the
//           list is refreshed; max_stall_ms is the longest the UI thread went without turning
//           its loop (seen by a 2 ms timer), max_frame_ms the longest a frame of the wait
//           dialog's spinner stayed up (it moves every 100 ms)
// Run by hand: build/bench/results_page_bench (offscreen unless SDL_VIDEODRIVER says otherwise).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/category_lists.h"
#include "engine/scan_session.h"
#include "platform/fs/program_directory.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "results/finish_dialog.h"
#include "results/results_state.h"
#include "results/scan_result_page_wnd.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/skin_resources.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int64_t kGroups = 100000;
constexpr int kTrashGroups = 5000;

// The benchmark's own home: the trash and the folder it empties, on disk. Set in main, before
// anything starts GLib, which reads XDG_DATA_HOME once.
fs::path benchHome;

// Records of a made-up scan, kept at fixed addresses: `groups` groups of `copies` photos.
struct Scan {
  std::deque<std::string> folders;
  std::deque<std::string> names;
  std::deque<FileRecord> records;
  CategoryResults results;

  explicit Scan(int64_t groups = kGroups, int copies = 2) {
    for (int f = 0; f < 500; ++f) {
      folders.push_back("/home/user/Pictures/Holidays " + std::to_string(f) + "/Camera/");
    }
    CategoryResult& photos = results[Category::Photo];
    for (int64_t g = 0; g < groups; ++g) {
      const std::string& name = names.emplace_back("IMG_" + std::to_string(100000 + g) + ".jpg");
      GroupKey key{g * 7919, 1000 + g};
      for (int copy = 0; copy < copies; ++copy) {
        FileRecord& record = records.emplace_back();
        record.name = name;
        record.folder = folders[static_cast<size_t>((g + copy * 150) % 500)];
        record.size = key.size;
        photos.members.emplace(key, &record);
        photos.groupSizes[key] = key.size;
        ++photos.totals.fileCount;
        photos.totals.byteTotal += key.size;
      }
    }
  }
};

class Host : public ui::Window {};

// The page in a window the size of the main window's client area.
struct PageWindow {
  ui::WindowSystem system;
  Host host;
  UiCtrl::ScanResultPageWnd page;

  PageWindow() {
    const char* bin = std::getenv("ZZ_BIN_DIR");
    platform::SetProgramDirectoryOverride(bin ? bin : ZZ_BIN_DIR);
    ui::LoadFontConfig(platform::ProgramDirectory() + "fonts.conf");
    SkinResources::Instance().SetLanguage(0, "English.dat");
    ui::CreateParams params;
    params.rect = {0, 0, 996, 607};
    params.style = ui::WS_VISIBLE;
    host.Create(params);
    page.Create(host.Handle(), params.rect, ui::WS_VISIBLE);
    ui::PumpUntilIdle();
  }

  void Fill(const CategoryResults& results) {
    page.StartFill(results, "/home/user");
    ui::RunLoopUntil([] { return ResultsListReady.load() != 0; });
    ui::PumpUntilIdle();
  }
};

void BM_Fill(benchmark::State& state) {
  PageWindow window;
  Scan scan;
  for (auto _ : state) {
    // The page's own copy of the result, and an empty page, as after the user went back.
    state.PauseTiming();
    window.page.ClearResults();
    CategoryResults copy = scan.results;
    state.ResumeTiming();
    window.page.StartFill(std::move(copy), "/home/user");
    ui::RunLoopUntil([] { return ResultsListReady.load() != 0; });
    ui::PumpUntilIdle();
  }
  state.counters["rows"] =
      static_cast<double>(window.page.Tree(0).GetCount() + window.page.Tree(1).GetCount());
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollStep(benchmark::State& state) {
  PageWindow window;
  Scan scan;
  window.Fill(scan.results);
  FileTreeCtrl& tree = window.page.Tree(0);
  tree.SetRedraw(false);
  for (ui::TreeItem h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
    tree.Expand(h, ui::TVE_EXPAND);
  }
  tree.SetRedraw(true);
  ui::PumpUntilIdle();
  for (auto _ : state) {
    ui::SendMessage(tree.Handle(), ui::WM_VSCROLL, ui::MakeScrollWParam(ui::SB_LINEDOWN, 0));
    ui::UpdateWindow(tree.Handle());
  }
  state.counters["rows"] = static_cast<double>(tree.GetCount());
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_Purge(benchmark::State& state) {
  auto copies = static_cast<int>(state.range(0));
  PageWindow window;
  // 300,000 rows either way: a header and its files per group.
  Scan scan(kGroups * 3 / (copies + 1), copies);
  for (auto _ : state) {
    state.PauseTiming();
    for (FileRecord& record : scan.records) record.flags = 0;
    window.Fill(scan.results);
    for (size_t i = 0; i < scan.records.size(); i += static_cast<size_t>(copies)) {
      scan.records[i].flags |= kRecordRemoved;
    }
    state.ResumeTiming();
    window.page.Tree(0).PurgeRemovedItems();
  }
  state.counters["rows"] = static_cast<double>(kGroups * 3);
  state.counters["rows_left"] = static_cast<double>(window.page.Tree(0).GetCount());
}
BENCHMARK(BM_Purge)
    ->ArgName("copies")
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Watches the loop while a removal runs: a 2 ms timer notes how long each turn took and
// which spinner frame the wait dialog shows, and closes the finish dialog.
class Watcher : public ui::Window {
 public:
  Watcher() {
    ui::CreateParams params;
    params.rect = {0, 0, 10, 10};
    Create(params);
    ui::SetTimer(Handle(), 1, 2);
  }
  ~Watcher() override {
    if (Handle()) ui::DestroyWindow(Handle());
  }

  double maxStallMs = 0;
  double maxFrameMs = 0;

 protected:
  ui::LResult WindowProc(uint32_t message, ui::WParam wParam, ui::LParam lParam) override {
    if (message != ui::WM_TIMER) return Window::WindowProc(message, wParam, lParam);
    Clock::time_point now = Clock::now();
    if (last) maxStallMs = std::max(maxStallMs, Ms(now - *last));
    last = now;
    auto* dialog = dynamic_cast<ui::Dialog*>(ui::Window::FromHandle(ui::GetActiveWindow()));
    if (auto* wait = dynamic_cast<CommonTipDlg*>(dialog)) {
      if (wait->Handle() != waitShown || wait->CurrentFrame() != frame) {
        if (wait->Handle() == waitShown) maxFrameMs = std::max(maxFrameMs, Ms(now - frameSince));
        waitShown = wait->Handle();
        frame = wait->CurrentFrame();
        frameSince = now;
      }
    } else if (auto* finish = dynamic_cast<FinishDialog*>(dialog)) {
      if (finish->IsRunning()) finish->EndDialog(2);
    }
    return 0;
  }

 private:
  static double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
  }

  std::optional<Clock::time_point> last;
  ui::WindowHandle waitShown;
  int32_t frame = -1;
  Clock::time_point frameSince;
};

void BM_Trash(benchmark::State& state) {
  PageWindow window;
  std::string bin = platform::ProgramDirectory();
  CategoryLists lists = LoadCategoryLists(bin + "English.dat", bin + "English.dat");
  fs::path folder = benchHome / "files";
  double maxStall = 0;
  double maxFrame = 0;
  int32_t trashed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    for (int g = 0; g < kTrashGroups; ++g) {
      // A size of its own per group, so that the groups the scan finds are these.
      std::string content(static_cast<size_t>(100 + g), static_cast<char>('a' + g % 26));
      for (int copy = 0; copy < 3; ++copy) {
        fs::path place = folder / ("copy" + std::to_string(copy)) / std::to_string(g % 50);
        fs::create_directories(place);
        std::ofstream(place / ("file" + std::to_string(g) + ".txt")) << content;
      }
    }
    {
      ScanSession session;
      session.Start(folder.string(), lists);
      session.WaitFor(std::chrono::minutes(5));
      window.Fill(session.Results());
      ui::PostMessage(window.page.Handle(), ui::WM_COMMAND,
                      UiCtrl::ScanResultPageWnd::kAutoSelectId);
      ui::PumpUntilIdle();
      Watcher watcher;
      state.ResumeTiming();
      ui::PostMessage(window.page.Handle(), ui::WM_COMMAND, UiCtrl::ScanResultPageWnd::kRemoveId);
      ui::PumpUntilIdle();  // returns once the removal and its refresh are through
      state.PauseTiming();
      maxStall = std::max(maxStall, watcher.maxStallMs);
      maxFrame = std::max(maxFrame, watcher.maxFrameMs);
      trashed = RemovedFileCount.load();
      window.page.ClearResults();
    }
    fs::remove_all(benchHome / "data" / "Trash");
    state.ResumeTiming();
  }
  state.counters["trashed"] = trashed;
  state.counters["max_stall_ms"] = maxStall;
  state.counters["max_frame_ms"] = maxFrame;
}
BENCHMARK(BM_Trash)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string home = (fs::temp_directory_path() / "zz-results-bench-XXXXXX").string();
  if (!mkdtemp(home.data())) return 1;
  benchHome = home;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (benchHome / "data").c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(benchHome, ignored);
  return 0;
}
