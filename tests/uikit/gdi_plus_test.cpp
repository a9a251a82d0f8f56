/*
 * Checks CGDIPlus fills by drawing into a 64×48 Surface and reading pixels back: solid fills, six
 * hatch styles, four linear gradient directions and a path gradient. The fixture chains surface,
 * dc and gdi so that every call lands in surface, whose undrawn pixels read as 0. Fully covered
 * pixels are compared exactly. Gradients use Near, which allows a per-channel tolerance.
 */
#include "uikit/gdi_plus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/ui/surface.h"

namespace {

using namespace ui;

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;

// Channels within `tolerance` of each other (anti-aliasing and rounding).
::testing::AssertionResult Near(Argb actual, Argb expected, int tolerance = 3) {
  // Compares all four bytes, alpha included, one channel at a time.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xFF);
    int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure()
             << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

class CGDIPlusTest : public ::testing::Test {
 protected:
  // Members are constructed in declaration order, and dc needs surface while gdi needs dc.
  Surface surface{64, 48};
  DeviceContext dc{surface};
  CGDIPlus gdi{dc};
};

TEST_F(CGDIPlusTest, FillsSolid) {
  // (25,15) staying empty shows these numbers are edges, not origin and size: the fill covers x
  // from 10 to 20.
  gdi.FillSolid(RectF(10, 10, 20, 20), kRed);
  EXPECT_EQ(surface.PixelAt(15, 15), kRed);
  EXPECT_EQ(surface.PixelAt(25, 15), 0u);
}

TEST_F(CGDIPlusTest, HatchesDrawTheirLinesEveryEightPixelsOverTheBackground) {
  struct Case {
    const char* name;
    CGDIPlus::HatchStyle style;
    std::vector<Point> onLines;  // relative to the rectangle's corner
    std::vector<Point> between;
  };
  using H = CGDIPlus::HatchStyle;
  const Case cases[] = {
      {"horizontal", H::Horizontal, {{3, 0}, {5, 8}, {30, 16}}, {{3, 4}, {0, 1}}},
      {"vertical", H::Vertical, {{0, 3}, {8, 5}, {16, 30}}, {{4, 3}, {1, 0}}},
      {"cross", H::Cross, {{3, 0}, {0, 3}, {8, 13}}, {{4, 4}, {12, 3}}},
      {"forward diagonal", H::ForwardDiagonal, {{5, 5}, {13, 5}, {0, 8}}, {{4, 0}, {0, 4}}},
      {"backward diagonal", H::BackwardDiagonal, {{8, 0}, {1, 31}, {5, 27}}, {{4, 0}, {0, 31}}},
      {"diagonal cross", H::DiagonalCross, {{5, 5}, {1, 31}}, {{4, 0}, {4, 31}}},
  };
  // Lines come every 8 pixels from the corner: a horizontal hatch is on rows 0, 8 and 16 and off
  // at row 4.
  const Rect rect{8, 8, 40, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that the outside checks see only this case's drawing.
    surface.Clear();
    gdi.FillHatch(rect, c.style, kBlue, kRed);
    for (Point p : c.onLines) {
      EXPECT_EQ(surface.PixelAt(rect.left + p.x, rect.top + p.y), kBlue) << p.x << "," << p.y;
    }
    for (Point p : c.between) {
      EXPECT_EQ(surface.PixelAt(rect.left + p.x, rect.top + p.y), kRed) << p.x << "," << p.y;
    }
    // Nothing outside the rectangle.
    EXPECT_EQ(surface.PixelAt(rect.left - 1, rect.top + 8), 0u);
    // right is exclusive, so x = 40 lies just outside and stays 0.
    EXPECT_EQ(surface.PixelAt(rect.right, rect.top + 8), 0u);
  }
}

TEST_F(CGDIPlusTest, LinearGradientsRunInTheirDirection) {
  struct Case {
    const char* name;
    CGDIPlus::GradientMode mode;
    Point start;
    Point end;
  };
  using G = CGDIPlus::GradientMode;
  const Case cases[] = {
      {"horizontal", G::Horizontal, {0, 20}, {63, 20}},
      {"vertical", G::Vertical, {30, 0}, {30, 47}},
      {"forward diagonal", G::ForwardDiagonal, {0, 0}, {63, 47}},
      {"backward diagonal", G::BackwardDiagonal, {0, 47}, {63, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No clear between cases is needed, because each gradient covers the whole surface.
    gdi.FillLinearGradient(RectF(0, 0, 64, 48), c.mode, kRed, kBlue);
    EXPECT_TRUE(Near(surface.PixelAt(c.start.x, c.start.y), kRed, 8));
    EXPECT_TRUE(Near(surface.PixelAt(c.end.x, c.end.y), kBlue, 8));
    // 0xFF800080 is red and blue averaged channel by channel, allowed to differ by 12.
    EXPECT_TRUE(Near(surface.PixelAt(32, 24), 0xFF800080, 12));
  }
}

TEST_F(CGDIPlusTest, PathGradientBlendsFromTheMiddleToEveryEdge) {
  gdi.FillPathGradient(RectF(0, 0, 64, 48), kRed, kBlue);
  EXPECT_TRUE(Near(surface.PixelAt(32, 24), kRed, 8));
  // A corner, (0,0), is checked as well as the four side midpoints.
  for (Point edge : {Point{0, 24}, Point{63, 24}, Point{32, 0}, Point{32, 47}, Point{0, 0}}) {
    EXPECT_TRUE(Near(surface.PixelAt(edge.x, edge.y), kBlue, 12)) << edge.x << "," << edge.y;
  }
  // Halfway out on either axis is halfway between the colours, as rings of the same shape are.
  EXPECT_TRUE(Near(surface.PixelAt(16, 24), surface.PixelAt(32, 12), 8));
  EXPECT_TRUE(Near(surface.PixelAt(16, 24), 0xFF800080, 16));
}

}  // namespace
