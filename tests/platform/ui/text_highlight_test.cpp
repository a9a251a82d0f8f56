/*
 * Checks that DrawText's highlight ranges colour exactly the bytes they cover. White Arial text on
 * black is drawn with a red range, RedInk finds the box of red pixels, and that box is compared
 * with text extents measured by the same DeviceContext. Ranges that do not start and end on
 * character boundaries inside the text are drawn without their colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_test_util.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace ui {
namespace {

constexpr Argb kRed = 0xFFFF0000;

// Where red ink lies: pixels whose red clearly outweighs green and blue.
Rect RedInk(const Surface& surface) {
  // Starts inverted, with left at the width and right at 0, so the first red pixel sets all four
  // sides; with no red pixel an empty Rect is returned.
  Rect bounds{surface.Width(), surface.Height(), 0, 0};
  bool any = false;
  for (int32_t y = 0; y < surface.Height(); ++y) {
    for (int32_t x = 0; x < surface.Width(); ++x) {
      Argb p = surface.PixelAt(x, y);
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Red must be at least 96 and lead both other channels by 48: white text (255, 255, 255) is
      // skipped, while an edge pixel such as (150, 30, 30) counts.
      if (r < 96 || r < g + 48 || r < b + 48) continue;
      any = true;
      bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                std::max(bounds.bottom, y + 1)};
    }
  }
  return any ? bounds : Rect{};
}

struct Canvas {
  Surface surface{400, 120};
  DeviceContext dc{surface};
  Canvas() {
    dc.FillRect({0, 0, 400, 120}, Rgb(0, 0, 0));
    dc.SetTextColor(Rgb(255, 255, 255));
    dc.SelectFont(Font("Arial", 20));
  }
};

TEST(DrawTextHighlightTest, HighlightedWordsTakeTheirColourWhereverTheyAreLaidOut) {
  const std::string text = "Moved to the trash today.";
  const size_t at = text.find("trash");
  // The range is in bytes, [at, at + 5), covering the five letters of the word.
  const std::vector<TextHighlight> trash = {{at, at + 5, kRed}};
  {
    Canvas c;
    c.dc.DrawText(text, Rect{10, 10, 390, 40}, DT_SINGLELINE, trash);
    Rect red = RedInk(c.surface);
    int32_t before = c.dc.GetTextExtent(text.substr(0, at)).width;
    int32_t through = c.dc.GetTextExtent(text.substr(0, at + 5)).width;
    ASSERT_FALSE(red.IsEmpty());
    // The red box lies between the width of the text before the word and the width through it,
    // offset by the box's left edge of 10, with one pixel of slack on each side.
    EXPECT_GE(red.left, 10 + before - 1);
    EXPECT_LE(red.right, 10 + through + 1);
    testing::SaveScreen(c.surface, "text_highlight_line");
  }
  {
    // Wrapped so that the word starts the second line: the colour goes with it.
    Canvas c;
    // Just wide enough for the first three words plus 4 pixels, so the highlighted word starts the
    // second line.
    Rect narrow{10, 10, 10 + c.dc.GetTextExtent("Moved to the").width + 4, 110};
    int32_t lineHeight = c.dc.GetFont().LineHeight();
    c.dc.DrawText(text, narrow, DT_WORDBREAK, trash);
    Rect red = RedInk(c.surface);
    ASSERT_FALSE(red.IsEmpty());
    EXPECT_GE(red.top, 10 + lineHeight - 2);
    // At the start of a line, the word's red begins within one word width of the left edge.
    EXPECT_LT(red.left, 10 + c.dc.GetTextExtent("trash").width);
  }
}

TEST(DrawTextHighlightTest, RangesThatDoNotFitTheTextAreLeftOut) {
  const std::string text = "ごみ箱に移動しました";  // three bytes a character
  const struct {
    const char* name;
    TextHighlight highlight;
    bool drawn;
  } cases[] = {
      {"whole characters", {0, 9, kRed}, true},
      {"ends in a character", {0, 8, kRed}, false},
      {"starts in a character", {1, 9, kRed}, false},
      {"past the end", {27, 40, kRed}, false},
      {"empty", {6, 6, kRed}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    // Every case still draws the text; only whether red appears differs.
    int32_t height =
        canvas.dc.DrawText(text, Rect{10, 10, 390, 40}, DT_SINGLELINE, {&c.highlight, 1});
    EXPECT_GT(height, 0);
    EXPECT_EQ(!RedInk(canvas.surface).IsEmpty(), c.drawn);
  }
}

}  // namespace
}  // namespace ui
