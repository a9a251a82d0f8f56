// The cost of the skinned scroll frame around the results tree: a tree filled with 200,000 rows
// from a worker thread with sent messages, bare and wrapped in CSkinScrollWnd, whose bars follow
// the messages the tree sees; once in a hidden page (as the results page is filled behind its
// wait dialog) and once shown. Then one wheel step of a wrapped tree, with the bars kept in
// step and painted. Each bare fill is the baseline of the wrapped one beside it: read them as a
// ratio, measured in the same run.
//
// Run by hand: build/bench/skin_scroll_wnd_bench (offscreen unless SDL_VIDEODRIVER says
// otherwise).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/ui/embedded_bitmaps.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_scroll_wnd.h"

namespace {

using namespace ui;

// The results list's place on the page.
constexpr Rect kTreeRect{338, 49, 970, 537};
constexpr int kRows = 200000;

class Host : public Window {};

struct Fixture {
  WindowSystem system;
  Host host;
  Host page;
  TreeCtrl tree;
  std::unique_ptr<CSkinScrollWnd> frame;

  Fixture(bool skinned, bool shown) {
    CreateParams params;
    params.rect = {0, 0, 1000, 600};
    params.style = WS_VISIBLE;
    host.Create(params);
    params.parent = host.Handle();
    params.style = WS_CHILD | (shown ? WS_VISIBLE : 0);
    page.Create(params);
    tree.Create(page.Handle(), kTreeRect, TVS_HASBUTTONS, 1000);
    tree.SetItemHeight(20);
    ShowWindow(tree.Handle(), SW_SHOW);
    if (skinned) {
      auto skin = std::make_shared<const Image>(LoadEmbeddedBitmap(ProgramBitmaps(), 1008));
      frame = SkinWndScroll(tree.Handle(), skin);
    }
    PumpUntilIdle();
  }

  void FillFromWorker() {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      for (int made = 0; made < kRows;) {
        TreeItem header = tree.InsertItem("group");
        tree.SetItemIntegral(header, 3);
        ++made;
        for (int f = 0; f < 2; ++f, ++made)
          tree.SetItemIntegral(tree.InsertItem("file", header), 2);
      }
      done = true;
      PostMessage({}, WM_NULL);
    });
    RunLoopUntil([&] { return done.load(); });
    worker.join();
    PumpUntilIdle();
  }
};

// Arguments: shown (0 in a hidden page), skinned (0: the bare baseline).
void BM_FillFromWorker(benchmark::State& state) {
  bool shown = state.range(0) != 0;
  bool skinned = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fixture fixture(skinned, shown);
    state.ResumeTiming();
    fixture.FillFromWorker();
    if (!shown) {
      // The page shows when the fill is done; the bars are there by the first paint after.
      ShowWindow(fixture.page.Handle(), SW_SHOW);
      PumpUntilIdle();
    }
  }
  state.SetLabel(std::string(shown ? "shown, " : "hidden page, ") +
                 (skinned ? "wrapped in the skinned frame" : "bare tree (baseline)"));
}
BENCHMARK(BM_FillFromWorker)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_WheelStepWrapped(benchmark::State& state) {
  Fixture fixture(true, true);
  fixture.FillFromWorker();
  int direction = -1;
  for (auto _ : state) {
    SendMessage(fixture.tree.Handle(), WM_MOUSEWHEEL,
                MakeWParam(0, static_cast<uint16_t>(direction * WHEEL_DELTA)), 0);
    PumpUntilIdle();
    direction = -direction;
  }
}
BENCHMARK(BM_WheelStepWrapped)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
