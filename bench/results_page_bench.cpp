// The results page at the size of a large scan: 100,000 duplicate groups of two files, that is
// 300,000 rows in the category's tree and 300,000 more in the All Files tree.
//   fill    StartFill until ResultsListReady (rows built on the worker, added in batches)
//   scroll  one line down in the All Files tree, every group expanded, and the repaint
//   purge   PurgeRemovedItems on the All Files tree after one file of each group went, so
//           every row goes (the most a purge can have to do)
// Run by hand: build/bench/results_page_bench (offscreen unless SDL_VIDEODRIVER says otherwise).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "platform/fs/program_directory.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "results/results_state.h"
#include "results/scan_result_page_wnd.h"
#include "uikit/skin_resources.h"

namespace {

constexpr int64_t kGroups = 100000;

// Records of a made-up scan, kept at fixed addresses.
struct Scan {
  std::deque<std::string> folders;
  std::deque<std::string> names;
  std::deque<FileRecord> records;
  CategoryResults results;

  Scan() {
    for (int f = 0; f < 500; ++f) {
      folders.push_back("/home/user/Pictures/Holidays " + std::to_string(f) + "/Camera/");
    }
    CategoryResult& photos = results[Category::Photo];
    for (int64_t g = 0; g < kGroups; ++g) {
      const std::string& name = names.emplace_back("IMG_" + std::to_string(100000 + g) + ".jpg");
      GroupKey key{g * 7919, 1000 + g};
      for (int copy = 0; copy < 2; ++copy) {
        FileRecord& record = records.emplace_back();
        record.name = name;
        record.folder = folders[static_cast<size_t>((g + copy * 250) % 500)];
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

struct Fixture {
  ui::WindowSystem system;
  Host host;
  UiCtrl::ScanResultPageWnd page;
  Scan scan;

  Fixture() {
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

  void Fill() {
    page.StartFill(scan.results, "/home/user");
    ui::RunLoopUntil([] { return ResultsListReady.load() != 0; });
  }
};

void BM_Fill(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    fixture.Fill();
    ui::PumpUntilIdle();
  }
  state.counters["rows"] =
      static_cast<double>(fixture.page.Tree(0).GetCount() + fixture.page.Tree(1).GetCount());
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollStep(benchmark::State& state) {
  Fixture fixture;
  fixture.Fill();
  FileTreeCtrl& tree = fixture.page.Tree(0);
  tree.SetRedraw(false);
  for (ui::TreeItem h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
    tree.Expand(h, ui::TVE_EXPAND);
  }
  tree.SetRedraw(true);
  ui::PumpUntilIdle();
  ui::WindowHandle window = tree.Handle();
  for (auto _ : state) {
    ui::SendMessage(window, ui::WM_VSCROLL, ui::MakeScrollWParam(ui::SB_LINEDOWN, 0));
    ui::UpdateWindow(window);
  }
  state.counters["rows"] = static_cast<double>(tree.GetCount());
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_Purge(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    state.PauseTiming();
    for (FileRecord& record : fixture.scan.records) record.flags = 0;
    fixture.Fill();
    ui::PumpUntilIdle();
    for (size_t i = 0; i < fixture.scan.records.size(); i += 2) {
      fixture.scan.records[i].flags |= kRecordRemoved;
    }
    state.ResumeTiming();
    fixture.page.Tree(0).PurgeRemovedItems();
  }
  state.counters["rows"] = 300000;
}
BENCHMARK(BM_Purge)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
