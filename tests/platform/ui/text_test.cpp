/*
 * Tests the font and text layer: how font requests resolve to font files and compare, and how
 * DrawText places, clips, wraps, ellipsizes and measures text. It also covers how invalid bytes
 * and line breaks are cleaned before layout, and how colour, weight, underline and translucency
 * reach the pixels. Most checks draw white text on a black Canvas and compare the bounds or count
 * of non-black pixels with the box that was asked for. Ellipsis and line counts are read from the
 * Pango layout that CachedLayout returns for a given font, text, flag set and size. Two tests only
 * save pictures for a person to look at.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics_test_util.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/text_engine.h"

namespace ui {
namespace {

using testing::InkBounds;
using testing::InkCount;
using testing::SaveScreen;

constexpr Argb kBlack = 0xFF000000;
constexpr const char* kJapanese = "重複ファイルを検索しています";

// A black canvas with white text, so that ink is every pixel that is not black.
struct Canvas {
  Surface surface{400, 200};
  DeviceContext dc{surface};
  Canvas() {
    dc.FillRect({0, 0, 400, 200}, Rgb(0, 0, 0));
    dc.SetTextColor(Rgb(255, 255, 255));
  }
  // Ink within a sub-area, used to look at lines one at a time.
  Rect Ink(const Rect& area) const { return InkBounds(surface, kBlack, area); }
  Rect Ink() const { return InkBounds(surface, kBlack); }
};

std::string FileName(const std::string& path) {
  // Keeps what follows the last '/'; with no '/', rfind gives npos, npos + 1 wraps to 0 and the
  // whole string is returned.
  return path.substr(path.rfind('/') + 1);
}

TEST(FontTest, FacesResolveToTheShippedFonts) {
  struct Case {
    const char* name;
    Font font;
    const char* text;
    const char* file;
  } cases[] = {
      {"Arial", Font("Arial", 16), "Duplicates", "LiberationSans-Regular.ttf"},
      {"Arial bold", Font("Arial", 16, 700), "Duplicates", "LiberationSans-Bold.ttf"},
      {"Japanese in Arial falls back to the Gothic", Font("Arial", 16), kJapanese,
       "VL-PGothic-Regular.ttf"},
      {"Meiryo UI", Font("Meiryo UI", 16), "Duplicates", "VL-PGothic-Regular.ttf"},
      {"Meiryo UI, Japanese", Font("Meiryo UI", 17, 100), kJapanese, "VL-PGothic-Regular.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file depends on the text as well as on the face and weight: Japanese in Arial resolves
    // to the Gothic file, and no case may lack a glyph.
    EXPECT_EQ(FileName(FontFileFor(c.font, c.text)), c.file);
    EXPECT_EQ(MissingGlyphCount(c.font, c.text), 0);
  }
}

TEST(FontTest, EqualRequestsShareOneFont) {
  EXPECT_EQ(Font("Arial", 16, 700), Font("Arial", 16, 700));
  // Underline is part of a font's identity, so it breaks equality.
  EXPECT_FALSE(Font("Arial", 16, 700) == Font("Arial", 16, 700, Underline::Yes));
  EXPECT_FALSE(Font("Arial", 16) == Font("Meiryo UI", 16));
  // A negative height is kept exactly as given.
  Font font("Meiryo UI", -20, 0);
  EXPECT_EQ(font.Face(), "Meiryo UI");
  EXPECT_EQ(font.Height(), -20);
  EXPECT_EQ(font.Weight(), 400);  // 0 asks for the normal weight
  EXPECT_EQ(Font().Face(), "Arial");
}

TEST(FontTest, PositiveHeightIsTheCellHeight) {
  for (const char* face : {"Arial", "Meiryo UI"}) {
    for (int32_t height : {14, 16, 20, 34}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
      Font font(face, height);
      // A positive height is the line height within one pixel; for example, 20 gives 19 to 21.
      EXPECT_NEAR(font.LineHeight(), height, 1);
      // An em size of the same number of pixels never makes a shorter line.
      EXPECT_GE(Font(face, -height).LineHeight(), font.LineHeight());
    }
  }
}

TEST(FontTest, LoadFontConfigReportsAMissingFile) {
  // A load that fails returns false and leaves the mapping in use unchanged, as the next line
  // checks.
  EXPECT_FALSE(LoadFontConfig("/nonexistent/fonts.conf"));
  // The configuration in use is kept.
  EXPECT_EQ(FileName(FontFileFor(Font("Meiryo UI", 16), "A")), "VL-PGothic-Regular.ttf");
  EXPECT_TRUE(LoadFontConfig(std::string(ZZ_BIN_DIR) + "/fonts.conf"));
  EXPECT_EQ(FileName(FontFileFor(Font("Meiryo UI", 16), "A")), "VL-PGothic-Regular.ttf");
}

TEST(DrawTextTest, PlacesSingleLinesByTheFlags) {
  const Rect box{50, 40, 350, 160};
  struct Case {
    const char* name;
    uint32_t format;
    int32_t expectedCentreX;  // -1: left aligned, -2: right aligned
    int32_t expectedCentreY;  // -1: top, -2: bottom
  } cases[] = {
      {"left top", DT_SINGLELINE, -1, -1},
      {"centre, vertical centre (0x25)", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 200, 100},
      {"right, bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, -2, -2},
      {"vertical centre without single line (0x8005)", DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS,
       200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh canvas for each case, so ink from earlier cases does not widen the bounds.
    Canvas canvas;
    canvas.dc.SelectFont(Font("Arial", 20));
    canvas.dc.DrawText("Found Files", box, c.format);
    Rect ink = canvas.Ink();
    ASSERT_FALSE(ink.IsEmpty());
    // Ink must lie wholly inside the box, so intersecting it with the box changes nothing.
    EXPECT_EQ(ink.Intersect(box), ink);
    if (c.expectedCentreX == -1) {
      EXPECT_LE(ink.left - box.left, 3);
    }
    if (c.expectedCentreX == -2) {
      EXPECT_LE(box.right - ink.right, 3);
    }
    if (c.expectedCentreX > 0) {
      // The box's centre is (200, 100), from (50 + 350) / 2 and (40 + 160) / 2.
      EXPECT_NEAR((ink.left + ink.right) / 2, c.expectedCentreX, 2);
    }
    if (c.expectedCentreY == -1) {
      // Top and bottom allow 6 pixels while left and right allow 3, since the glyphs sit inside a
      // taller line box.
      EXPECT_LE(ink.top - box.top, 6);
    }
    if (c.expectedCentreY == -2) {
      EXPECT_LE(box.bottom - ink.bottom, 6);
    }
    if (c.expectedCentreY > 0) {
      EXPECT_NEAR((ink.top + ink.bottom) / 2, c.expectedCentreY, 3);
    }
  }
}

TEST(DrawTextTest, CentresEveryLineOfABlock) {
  Canvas canvas;
  canvas.dc.SelectFont(Font("Arial", 20));
  Rect box{0, 0, 400, 200};
  // The '\n' splits the text into two lines of different widths, and each must be centred on its
  // own.
  canvas.dc.DrawText("A wide first line of text\nshort", box, DT_CENTER | DT_VCENTER);
  int32_t lineHeight = Font("Arial", 20).LineHeight();
  // Splitting the ink at y = 100 separates the two lines, because the block is centred on that
  // row.
  Rect first = canvas.Ink({0, 0, 400, 100});
  Rect second = canvas.Ink({0, 100, 400, 200});
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_NEAR((first.left + first.right) / 2, 200, 2);
  EXPECT_NEAR((second.left + second.right) / 2, 200, 2);
  EXPECT_NEAR(second.top - first.top, lineHeight, 3);
  SaveScreen(canvas.surface, "text_centred_block");
}

TEST(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  const Rect box{100, 50, 160, 80};
  const char* text = "A caption far wider than its box";
  // Runs once with clipping (no extra flag) and once with DT_NOCLIP.
  for (uint32_t extra : {0u, DT_NOCLIP}) {
    SCOPED_TRACE(extra);
    Canvas canvas;
    canvas.dc.DrawText(text, box, DT_SINGLELINE | DT_VCENTER | extra);
    Rect ink = canvas.Ink();
    if (extra == DT_NOCLIP) {
      // Without clipping, the caption runs more than 50 pixels past the right edge of the 60-pixel
      // box.
      EXPECT_GT(ink.right, box.right + 50);
    } else {
      EXPECT_EQ(ink.Intersect(box), ink);
    }
  }
}

TEST(DrawTextTest, EndEllipsisShortensTheTextToTheBox) {
  Canvas canvas;
  const Rect box{10, 10, 150, 40};
  std::string text = "a_rather_long_file_name_without_spaces_2023.jpg";
  canvas.dc.DrawText(text, box, DT_SINGLELINE | DT_END_ELLIPSIS);
  Rect ink = canvas.Ink();
  EXPECT_EQ(ink.Intersect(box), ink);
  EXPECT_GT(ink.right, box.right - 15);  // the box is filled up to the ellipsis
  // 140 and 30 are the box's width and height, so the layout is built for the same space as the
  // draw above.
  PangoLayout* layout =
      CachedLayout(canvas.dc.GetFont().Data(), text, DT_SINGLELINE | DT_END_ELLIPSIS, 140, 30);
  EXPECT_TRUE(pango_layout_is_ellipsized(layout));

  // A text that fits is left alone.
  layout =
      CachedLayout(canvas.dc.GetFont().Data(), "short", DT_SINGLELINE | DT_END_ELLIPSIS, 140, 30);
  EXPECT_FALSE(pango_layout_is_ellipsized(layout));
}

TEST(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  Canvas canvas;
  Font font("Arial", 17, 100);
  canvas.dc.SelectFont(font);
  int32_t line = font.LineHeight();
  std::string message =
      "The selected files will be moved to the trash. You can restore them from there.";

  struct Case {
    const char* name;
    std::string text;
    uint32_t format;
    Rect rect;
    int32_t lines;     // expected number of lines
    int32_t maxWidth;  // the measured width stays within this
  } cases[] = {
      {"one line", "Scan", DT_CALCRECT | DT_SINGLELINE, {96, 45, 381, 135}, 1, 285},
      {"message box measure (0x414)", message, 0x414, {96, 45, 381, 135}, 2, 285},
      {"unbroken long word is broken too",
       std::string(60, 'W'),
       DT_CALCRECT | DT_WORDBREAK,
       {0, 0, 200, 10},
       5,
       200},
      {"line breaks without word break", "one\ntwo\nthree", DT_CALCRECT, {0, 0, 10, 10}, 3, 100},
      {"line breaks on a single line",
       "one\ntwo",
       DT_CALCRECT | DT_SINGLELINE,
       {0, 0, 10, 10},
       1,
       100},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect rect = c.rect;
    // With DT_CALCRECT, DrawText returns the height and resizes rect in place, keeping its left
    // and top.
    int32_t height = canvas.dc.DrawText(c.text, rect, c.format);
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.Height(), height);
    // Two pixels of slack per line; for example, five lines may be off by 10.
    EXPECT_NEAR(height, c.lines * line, c.lines * 2);
    EXPECT_GT(rect.Width(), 0);
    EXPECT_LE(rect.Width(), c.maxWidth);
  }
  // Measuring draws nothing, so the canvas is still black after all the cases.
  EXPECT_TRUE(canvas.Ink().IsEmpty());

  // The single-line width is the measured extent.
  Rect rect{0, 0, 0, 0};
  canvas.dc.DrawText("Found Files", rect, DT_CALCRECT | DT_SINGLELINE);
  // A zero rect grows to exactly the extent that GetTextExtent reports.
  EXPECT_EQ(rect.GetSize(), canvas.dc.GetTextExtent("Found Files"));
}

TEST(DrawTextTest, WrappedEllipsisKeepsTheLinesThatFit) {
  Canvas canvas;
  Font font("Arial", 16);
  canvas.dc.SelectFont(font);
  // Tall enough for two lines plus 4 pixels, but not for a third line.
  const Rect box{20, 20, 220, 20 + 2 * font.LineHeight() + 4};
  std::string text(400, 'x');
  // Spaces at 5, 12, 19 and onward cut the x's into words, so word wrap has places to break.
  for (size_t i = 5; i < text.size(); i += 7) text[i] = ' ';
  canvas.dc.DrawText(text, box, DT_WORDBREAK | DT_END_ELLIPSIS);
  Rect ink = canvas.Ink();
  EXPECT_EQ(ink.Intersect(box), ink);
  PangoLayout* layout =
      CachedLayout(font.Data(), text, DT_WORDBREAK | DT_END_ELLIPSIS, box.Width(), box.Height());
  // The layout keeps the two lines that fit and is marked as ellipsized.
  EXPECT_EQ(pango_layout_get_line_count(layout), 2);
  EXPECT_TRUE(pango_layout_is_ellipsized(layout));
}

TEST(DrawTextTest, InvalidUtf8DrawsReplacementCharacters) {
  struct Case {
    const char* name;
    std::string text;
    bool singleLine;
    std::string expected;
  } cases[] = {
      {"valid text is kept", "Fotos 日本", false, "Fotos 日本"},
      {"a stray byte",
       "a\xFF"
       "b",
       false,
       "a\xEF\xBF\xBD"
       "b"},
      {"a cut sequence at the end", "caf\xC3", false, "caf\xEF\xBF\xBD"},
      {"Latin-1 file name", "r\xE9sum\xE9.doc", false, "r\xEF\xBF\xBDsum\xEF\xBF\xBD.doc"},
      {"NUL byte", std::string("a\0b", 3), false,
       "a\xEF\xBF\xBD"
       "b"},
      {"line breaks kept on several lines", "a\r\nb\nc", false, "a\r\nb\nc"},
      {"line breaks become spaces on one line", "a\r\nb\nc\rd", true, "a b c d"},
      {"both at once", "\xFE\n", true, "\xEF\xBF\xBD "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each invalid byte, NUL included, becomes the same three-byte sequence; on one line each
    // break, with \r\n counted as one, becomes a single space, while several lines keep the
    // breaks.
    EXPECT_EQ(DrawableText(c.text, c.singleLine), c.expected);
  }
  Canvas canvas;
  // The length of 10 keeps the bytes after the embedded NUL; the cleaned text still leaves ink.
  canvas.dc.DrawText(std::string("bad\xFF\xFE\0name", 10), Rect{0, 0, 400, 40}, DT_SINGLELINE);
  EXPECT_FALSE(canvas.Ink().IsEmpty());
}

TEST(DrawTextTest, UsesTheTextColourAndFontStyle) {
  Canvas canvas;
  canvas.dc.SetTextColor(Rgb(0xFF, 0x8B, 0x89));
  canvas.dc.SelectFont(Font("Arial", 40, 400));
  canvas.dc.DrawText("H", Rect{0, 0, 100, 100}, DT_SINGLELINE);
  // The stem of a large H is solid text colour.
  bool found = false;
  for (int32_t y = 0; y < 100 && !found; ++y) {
    // Pixels read as 0xAARRGGBB, so Rgb(0xFF, 0x8B, 0x89) shows as 0xFFFF8B89; an exact match
    // needs a pixel fully inside the stem rather than an edge.
    for (int32_t x = 0; x < 100 && !found; ++x) found = canvas.surface.PixelAt(x, y) == 0xFFFF8B89;
  }
  EXPECT_TRUE(found);

  auto inkOf = [](const Font& font) {
    Canvas c;
    c.dc.SelectFont(font);
    c.dc.DrawText("WEIGHT", Rect{0, 0, 400, 100}, DT_SINGLELINE);
    return std::pair(InkCount(c.surface, kBlack, {0, 0, 400, 100}), c.Ink());
  };
  auto [normal, normalBounds] = inkOf(Font("Arial", 24, 400));
  auto [bold, boldBounds] = inkOf(Font("Arial", 24, 700));
  auto [underlined, underlinedBounds] = inkOf(Font("Arial", 24, 400, Underline::Yes));
  // Bold must add more than a quarter more ink; for example, 1000 normal pixels need more than
  // 1250 bold ones.
  EXPECT_GT(bold, normal * 5 / 4);
  EXPECT_GT(underlined, normal);
  EXPECT_GT(underlinedBounds.bottom, normalBounds.bottom);  // the line sits below the letters
}

TEST(DrawTextTest, TranslucentTextBlends) {
  Canvas canvas;
  canvas.dc.SetTextArgb(0x80FFFFFF);
  canvas.dc.SelectFont(Font("Arial", 40));
  canvas.dc.DrawText("I", Rect{0, 0, 100, 100}, DT_SINGLELINE);
  uint32_t brightest = 0;
  for (int32_t y = 0; y < 100; ++y) {
    for (int32_t x = 0; x < 100; ++x)
      brightest = std::max(brightest, canvas.surface.PixelAt(x, y) & 0xFF);
  }
  // Only the blue channel is read; half-transparent white over black peaks near 0x80.
  EXPECT_NEAR(brightest, 0x80, 2);
}

TEST(DrawTextTest, FontScopePutsTheOldFontAndColourBack) {
  Surface surface(10, 10);
  DeviceContext dc(surface);
  Font before("Arial", 12);
  dc.SelectFont(before);
  dc.SetTextColor(Rgb(1, 2, 3));
  {
    // The scope sets both the font and the text colour, and restores both when it ends.
    FontScope scope(dc, Font("Meiryo UI", 15, 500), Rgb(9, 9, 9));
    EXPECT_EQ(dc.GetFont(), Font("Meiryo UI", 15, 500));
    EXPECT_EQ(dc.GetTextArgb(), ToArgb(Rgb(9, 9, 9)));
  }
  EXPECT_EQ(dc.GetFont(), before);
  // SetTextColor returns the previous colour, which is how the restored colour is read.
  EXPECT_EQ(dc.SetTextColor(0), Rgb(1, 2, 3));
}

TEST(DrawTextTest, MeasuresOnAnInvalidSurface) {
  // On a 0 by 0 surface, measuring still gives a size while drawing has nowhere to go.
  Surface invalid(0, 0);
  DeviceContext dc(invalid);
  Rect rect{0, 0, 100, 0};
  EXPECT_GT(dc.DrawText("Measure me", rect, DT_CALCRECT | DT_SINGLELINE), 0);
  EXPECT_GT(rect.Width(), 0);
  // Nothing is checked here; the call only has to return.
  dc.DrawText("Nothing happens", Rect{0, 0, 100, 20}, DT_SINGLELINE);
}

// Both faces, Japanese, the flags the toolkit uses: a picture to look at.
TEST(DrawTextTest, SampleScreen) {
  Surface surface(520, 300);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 520, 300}, 0x2B1F18);
  struct Line {
    Font font;
    ColorRef color;
    std::string text;
    uint32_t format;
    Rect rect;
  } lines[] = {
      {Font("Arial", 15, 500),
       0x8E6059,
       "Zudiroroz - Duplicate File Finder",
       0x8004,
       {6, 8, 450, 38}},
      {Font("Arial", 16, 700),
       0xFFFFFF,
       "IMG_2041 (copy).jpg",
       DT_SINGLELINE | DT_END_ELLIPSIS,
       {10, 45, 260, 65}},
      {Font("Arial", 14, 400),
       0xB17E70,
       "/home/user/Pictures/holiday/2023/a very long folder name/IMG_2041 (copy).jpg",
       DT_SINGLELINE | DT_END_ELLIPSIS,
       {10, 68, 300, 85}},
      {Font("Meiryo UI", 17, 100),
       0xDBBAAF,
       "選択したファイルをごみ箱に移動します。よろしいですか？",
       DT_WORDBREAK | DT_VCENTER,
       {10, 95, 300, 150}},
      {Font("Meiryo UI", 16, 700),
       0xF6C5C5,
       "重複ファイル: 写真 ビデオ 文書 音楽 その他",
       DT_CENTER | DT_VCENTER | DT_SINGLELINE,
       {0, 160, 520, 190}},
      {Font("Arial", 16, 500, Underline::Yes),
       0xFFA200,
       "Check for updates",
       DT_VCENTER | DT_END_ELLIPSIS,
       {10, 200, 300, 225}},
      {Font("Arial", 20, 400),
       0xC17E6C,
       "Analysis: 12345 files  日本語も",
       DT_CENTER | DT_SINGLELINE,
       {0, 240, 520, 265}},
      {Font("Arial", 14, 400),
       0xFFFFFF,
       "r\xE9sum\xE9 (Latin-1 bytes)",
       DT_RIGHT | DT_SINGLELINE,
       {0, 270, 510, 290}},
  };
  for (const Line& line : lines) {
    // Each line's font and colour last only for its own draw.
    FontScope scope(dc, line.font, line.color);
    dc.DrawText(line.text, line.rect, line.format);
    // Every line's text, Japanese included, must resolve to fonts that have all its glyphs.
    EXPECT_EQ(MissingGlyphCount(line.font, line.text), 0) << line.text;
  }
  SaveScreen(surface, "text_sample");
}

}  // namespace
}  // namespace ui
