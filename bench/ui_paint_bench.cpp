// A full repaint of a page the size of the main window (1000 x 647) with 60 drawn items, the
// way a skinned page paints: fill and frame the off-screen buffer, draw the background
// picture, every item (pictures at own size, keyed and scaled pictures, sliced wide buttons,
// captions in both faces), then copy the buffer into the window's surface.
//
// BM_CopyWindow, one copy of the whole buffer, is the baseline measured in the same run:
// compare the repaint as a ratio to it, since the machine is shared. Goal: a full repaint
// under 4 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/device_context.h"
#include "platform/ui/image.h"

namespace ui {
namespace {

constexpr Size kWindow{1000, 647};

// Pictures like the skin's, drawn here and decoded through the same path as the skin's files.
Image MakePicture(Size size, ColorRef base, bool withKeyBorder) {
  Surface surface(size.width, size.height);
  {
    DeviceContext dc(surface);
    if (withKeyBorder) dc.FillRect({0, 0, size.width, size.height}, Rgb(255, 255, 255));
    dc.GradientFillVertical({2, 2, size.width - 2, size.height - 2}, base, 0x2B1E17);
    dc.FillEllipse(RectF{4.0, 4.0, size.height - 4.0, size.height - 4.0}, Brush::Color(0xC0FFFFFF));
  }
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zz_paint_bench_" + std::to_string(base) + ".png");
  surface.SavePng(path.string());
  Image image = Image::FromFile(path.string());
  std::error_code error;
  std::filesystem::remove(path, error);
  return image;
}

struct Page {
  Image background = MakePicture({1000, 600}, 0x32241D, false);
  Image button = MakePicture({120, 36}, 0xF74E4B, false);
  Image icon = MakePicture({48, 48}, 0x3A6F2, false);
  Image keyed = MakePicture({60, 30}, 0x75B200, true);
  Font title{"Arial", 15, 500};
  Font caption{"Arial", 16, 400};
  Font bold{"Arial", 16, 700};
  Font japanese{"Meiryo UI", 16, 400};
  Font link{"Arial", 16, 500, Underline::Yes};
  std::vector<std::string> captions;

  explicit Page(const std::string& salt = {}) {
    for (int32_t i = 0; i < 20; ++i) {
      captions.push_back("Duplicate photos in folder " + std::to_string(i) + salt);
    }
  }

  void Paint(DeviceContext& dc, int32_t round) const {
    dc.FillRect({0, 0, kWindow.width, kWindow.height}, 0x1C1A17);
    dc.FrameRect({0, 0, kWindow.width, kWindow.height}, 0);
    dc.DrawImage(background, Point{0, 0});
    // 20 picture buttons at their own size.
    for (int32_t i = 0; i < 20; ++i) {
      dc.DrawImage(i % 2 ? button : icon, Point{20 + (i % 5) * 190, 60 + (i / 5) * 60});
    }
    // 10 pictures with white as their key colour, scaled into their items.
    for (int32_t i = 0; i < 10; ++i) {
      dc.DrawImageKeyed(keyed, Rect::FromSize({20 + i * 95, 310}, {80, 40}), Rgb(255, 255, 255));
    }
    // 10 wide buttons in slices: left cap, tiled middle, right cap, and a centred caption.
    for (int32_t i = 0; i < 10; ++i) {
      Rect item = Rect::FromSize({20 + (i % 2) * 480, 370 + (i / 2) * 45}, {440, 36});
      dc.DrawImage(button, Rect::FromSize(item.TopLeft(), {25, 36}), Rect{0, 0, 25, 36});
      dc.TileImage(button, Rect{item.left + 25, item.top, item.right - 5, item.bottom},
                   Rect{25, 0, 45, 36});
      dc.DrawImage(button, Rect{item.right - 5, item.top, item.right, item.bottom},
                   Rect{115, 0, 120, 36});
      FontScope scope(dc, i % 2 ? bold : japanese, 0xFFFFFF);
      dc.DrawText(i % 2 ? "Remove selected files" : "選択したファイルを削除", item,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // 20 captions: titles, ellipsized paths, a link, a wrapped message.
    for (int32_t i = 0; i < 20; ++i) {
      Rect box = Rect::FromSize({20 + (i % 4) * 245, 600 + (i / 4) * 9}, {230, 20});
      const Font& font = i % 4 == 0 ? title : i % 4 == 1 ? caption : i % 4 == 2 ? link : japanese;
      FontScope scope(dc, font, 0xDBBAAF);
      dc.DrawText(i % 4 == 3 ? "重複ファイルを検索しています" : captions[static_cast<size_t>(i)],
                  box, DT_VCENTER | DT_END_ELLIPSIS | (i % 3 == 0 ? DT_WORDBREAK : 0));
    }
    // The progress figure changes on every repaint, as the home page's does.
    FontScope scope(dc, caption, 0xC17E6C);
    dc.DrawText("Analysis: " + std::to_string(round % 1000) + " files", Rect{0, 20, 1000, 40},
                DT_CENTER | DT_SINGLELINE);
  }
};

void BM_CopyWindow(benchmark::State& state) {
  Surface buffer(kWindow.width, kWindow.height);
  Surface window(kWindow.width, kWindow.height);
  DeviceContext bufferDc(buffer);
  DeviceContext windowDc(window);
  bufferDc.FillRect({0, 0, kWindow.width, kWindow.height}, 0x1C1A17);
  for (auto _ : state) {
    windowDc.BitBlt(1, 0, kWindow.width - 2, kWindow.height - 1, bufferDc, 0, 0);
    benchmark::DoNotOptimize(window.Pixels());
  }
}
BENCHMARK(BM_CopyWindow)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  Page page;
  Surface buffer(kWindow.width, kWindow.height);
  Surface window(kWindow.width, kWindow.height);
  DeviceContext windowDc(window);
  int32_t round = 0;
  for (auto _ : state) {
    DeviceContext bufferDc(buffer);
    page.Paint(bufferDc, round++);
    windowDc.BitBlt(1, 0, kWindow.width - 2, kWindow.height - 1, bufferDc, 0, 0);
    benchmark::DoNotOptimize(window.Pixels());
  }
  state.counters["items"] = 60;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The same page with every caption new on each repaint: what the layout cache saves.
void BM_FullRepaintNewTexts(benchmark::State& state) {
  Surface buffer(kWindow.width, kWindow.height);
  Surface window(kWindow.width, kWindow.height);
  DeviceContext windowDc(window);
  int32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Page page(" #" + std::to_string(round));
    state.ResumeTiming();
    DeviceContext bufferDc(buffer);
    page.Paint(bufferDc, round++);
    windowDc.BitBlt(1, 0, kWindow.width - 2, kWindow.height - 1, bufferDc, 0, 0);
    benchmark::DoNotOptimize(window.Pixels());
  }
}
BENCHMARK(BM_FullRepaintNewTexts)->Unit(benchmark::kMillisecond);

// One row of a results tree: a file name cut with an ellipsis. Repeated texts come from the
// layout cache; a scrolled tree brings new ones.
void DrawRowText(benchmark::State& state, bool newTextEachTime) {
  Surface surface(400, 40);
  DeviceContext dc(surface);
  dc.SelectFont(Font("Arial", 16, 700));
  int64_t row = 0;
  for (auto _ : state) {
    std::string name = "IMG_" + std::to_string(newTextEachTime ? row++ : 2041) +
                       " (copy of a copy of a photo).jpg";
    dc.DrawText(name, Rect{10, 10, 110, 30}, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
}
void BM_DrawTextRepeated(benchmark::State& state) {
  DrawRowText(state, false);
}
void BM_DrawTextNew(benchmark::State& state) {
  DrawRowText(state, true);
}
BENCHMARK(BM_DrawTextRepeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTextNew)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ui

BENCHMARK_MAIN();
