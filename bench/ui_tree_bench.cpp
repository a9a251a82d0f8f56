// Paint + scroll cost of the tree control, the way the results page uses it: rows drawn by
// their owner (two texts, a fill, a line), root rows three item heights high, children two.
// The cost of one scroll step must follow the rows in view, not the rows in the tree, so the
// same step is measured on trees of 2,000, 20,000 and 200,000 rows, collapsed and expanded.
//
// Run by hand: build/bench/ui_tree_bench (offscreen unless SDL_VIDEODRIVER says otherwise).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/text_format.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace {

using namespace ui;

// The results list's size on the page.
constexpr Rect kTreeRect{0, 0, 632, 488};
constexpr int32_t kItemHeight = 20;

class Host : public Window {};

void PaintRow(DeviceContext& dc, const TreeRowPaint& row) {
  static const Font bold("Arial", 16, 700);
  static const Font normal("Arial", 14, 400);
  bool header = row.level == 0;
  dc.FillRect(row.row, header ? (row.item.value % 2 ? 0x241c17 : 0x2b211c) : 0x2a1816);
  Rect first{row.text.left + 40, row.row.top + 6, row.row.right - 60, row.row.top + 26};
  Rect second{row.text.left + 40, row.row.top + 28, row.row.right - 60, row.row.bottom};
  {
    FontScope scope(dc, bold, header ? 0xf6c5c4 : 0xdb9d94);
    dc.DrawText(header ? "IMG_20240512_101112.jpg" : "holiday-photo-copy.jpg", first,
                DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  FontScope scope(dc, normal, 0xb0887e);
  dc.DrawText("/home/user/Pictures/2024/Holidays/Beach/IMG_20240512_101112.jpg", second,
              DT_SINGLELINE | DT_END_ELLIPSIS);
  if (!header && row.item.value % 3 == 0) {
    dc.DrawLine({first.left, (first.top + first.bottom) / 2},
                {first.right, (first.top + first.bottom) / 2}, 0xc8887e);
  }
}

struct Fixture {
  WindowSystem system;
  Host host;
  TreeCtrl tree;
  int rows = 0;

  Fixture(int totalRows, bool expanded) : rows(totalRows) {
    CreateParams params;
    params.rect = {0, 0, kTreeRect.Width(), kTreeRect.Height()};
    params.style = WS_VISIBLE;
    host.Create(params);
    tree.Create(host.Handle(), kTreeRect, WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 1000);
    tree.SetItemHeight(kItemHeight);
    tree.SetIndent(30);
    tree.SetRowPainter(PaintRow);
    tree.SetRedraw(false);
    for (int made = 0; made < totalRows;) {
      TreeItem header = tree.InsertItem("0000000000000000000000000000000000000000");
      tree.SetItemIntegral(header, 60 / kItemHeight);
      ++made;
      for (int f = 0; f < 2 && made < totalRows; ++f, ++made) {
        TreeItem file = tree.InsertItem("00000000000000000000000000000000", header);
        tree.SetItemIntegral(file, 40 / kItemHeight);
      }
      if (expanded) tree.Expand(header, TVE_EXPAND);
    }
    tree.SetRedraw(true);
    PumpUntilIdle();
  }
};

// One step: a line down (back to the top at the end), then the repaint it causes.
void BM_TreeScrollStep(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)), state.range(1) != 0);
  WindowHandle tree = fixture.tree.Handle();
  ScrollInfo info = GetScrollInfo(tree, SB_VERT);
  for (auto _ : state) {
    if (GetScrollInfo(tree, SB_VERT).position + info.page > info.max) {
      SendMessage(tree, WM_VSCROLL, MakeScrollWParam(SB_TOP, 0));
    }
    SendMessage(tree, WM_VSCROLL, MakeScrollWParam(SB_LINEDOWN, 0));
    UpdateWindow(tree);
  }
  state.counters["rows_in_tree"] = static_cast<double>(fixture.rows);
}
BENCHMARK(BM_TreeScrollStep)
    ->ArgNames({"rows", "expanded"})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({200000, 0})
    ->Args({2000, 1})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond);

// A jump of the thumb to a random place in an expanded 200,000-row tree, then the repaint.
void BM_TreeThumbJump(benchmark::State& state) {
  Fixture fixture(200000, true);
  WindowHandle tree = fixture.tree.Handle();
  ScrollInfo info = GetScrollInfo(tree, SB_VERT);
  uint32_t seed = 12345;
  for (auto _ : state) {
    seed = seed * 1664525 + 1013904223;
    auto position = static_cast<int32_t>(seed % static_cast<uint32_t>(info.max));
    SendMessage(tree, WM_VSCROLL, MakeScrollWParam(SB_THUMBTRACK, position));
    UpdateWindow(tree);
  }
}
BENCHMARK(BM_TreeThumbJump)->Unit(benchmark::kMillisecond);

// Expanding one group of an expanded 200,000-row tree: the row list is rebuilt once.
void BM_TreeExpandToggle(benchmark::State& state) {
  Fixture fixture(200000, true);
  TreeItem middle = fixture.tree.GetRootItem();
  for (int i = 0; i < 30000; ++i) middle = fixture.tree.GetNextSiblingItem(middle);
  fixture.tree.SelectSetFirstVisible(middle);
  for (auto _ : state) {
    fixture.tree.Expand(middle, TVE_TOGGLE);
    UpdateWindow(fixture.tree.Handle());
  }
}
BENCHMARK(BM_TreeExpandToggle)->Unit(benchmark::kMillisecond);

// Filling 200,000 rows from a worker thread with sent messages while the UI thread runs its
// loop, as the results page is filled behind its wait dialog: the cost of one round trip.
void BM_TreeFillFromWorker(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Fixture fixture(0, false);
    state.ResumeTiming();
    std::atomic<bool> done{false};
    std::thread worker([&] {
      for (int made = 0; made < 200000;) {
        TreeItem header = fixture.tree.InsertItem("group");
        fixture.tree.SetItemIntegral(header, 3);
        ++made;
        for (int f = 0; f < 2; ++f, ++made) {
          fixture.tree.SetItemIntegral(fixture.tree.InsertItem("file", header), 2);
        }
      }
      done = true;
      PostMessage({}, WM_NULL);
    });
    RunLoopUntil([&] { return done.load(); });
    worker.join();
  }
  state.counters["sends"] = 400000;
}
BENCHMARK(BM_TreeFillFromWorker)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
