/*
 * Tests ui::Surface and DeviceContext drawing on pixel buffers, which PixelAt reads back as ARGB
 * words. The tests cover rectangles and lines with exclusive right and bottom edges, child
 * contexts that shift and clip, copies between and within surfaces, scaling, gradients,
 * anti-aliased ellipses and arcs, ring sectors whose drawing agrees with RingSector::Contains, and
 * nested ClipScope objects. InkBounds and InkCount are given 0, the value untouched pixels read
 * as. RingSampleScreen only saves a picture to look at. Each test builds its own surfaces.
 */
#include "platform/ui/device_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics_test_util.h"

namespace ui {
namespace {

using testing::InkBounds;
using testing::InkCount;
using testing::SaveScreen;

constexpr ColorRef kRed = Rgb(255, 0, 0);
constexpr ColorRef kBlue = Rgb(0, 0, 255);
constexpr ColorRef kGreen = Rgb(0, 255, 0);

TEST(DeviceContextTest, RectanglesArePixelExact) {
  Surface surface(20, 20);
  DeviceContext dc(surface);
  // Rects are {left, top, right, bottom}, so this covers x 2 to 11 and y 3 to 7, with (11, 7) the
  // last pixel painted.
  dc.FillRect({2, 3, 12, 8}, kRed);
  EXPECT_EQ(InkBounds(surface, 0), (Rect{2, 3, 12, 8}));
  EXPECT_EQ(surface.PixelAt(2, 3), ToArgb(kRed));
  EXPECT_EQ(surface.PixelAt(11, 7), ToArgb(kRed));

  // Only the one-pixel outline is painted: the corners (0, 10) and (5, 14) are blue, and the
  // inside is not.
  dc.FrameRect({0, 10, 6, 15}, kBlue);
  EXPECT_EQ(surface.PixelAt(0, 10), ToArgb(kBlue));
  EXPECT_EQ(surface.PixelAt(5, 14), ToArgb(kBlue));
  EXPECT_EQ(surface.PixelAt(1, 11), 0u);  // inside stays untouched
  EXPECT_EQ(surface.PixelAt(6, 10), 0u);  // right edge is exclusive
}

TEST(DeviceContextTest, ChildContextDrawsAtItsOriginInsideItsClip) {
  Surface surface(50, 50);
  DeviceContext child(surface, {10, 20}, {10, 20, 30, 30});
  // Shifted by the origin to surface {5, 15, 110, 120}, then cut to the clip {10, 20, 30, 30}.
  child.FillRect({-5, -5, 100, 100}, kGreen);
  EXPECT_EQ(InkBounds(surface, 0), (Rect{10, 20, 30, 30}));
  EXPECT_EQ(child.Origin(), (Point{10, 20}));
}

TEST(DeviceContextTest, BitBltCopiesBetweenContexts) {
  // An off-screen buffer painted and copied out, the way every window paints.
  Surface buffer(30, 20);
  DeviceContext bufferDc(buffer);
  bufferDc.FillRect({0, 0, 30, 20}, kBlue);
  bufferDc.FillRect({5, 5, 10, 10}, kRed);

  Surface window(100, 100);
  DeviceContext child(window, {40, 40}, {40, 40, 100, 100});
  // BitBlt takes the destination x, y, width and height, then the source and its x and y; child
  // (1, 0) is surface (41, 40), so 28 by 19 pixels fill (41, 40) to (69, 59).
  child.BitBlt(1, 0, 28, 19, bufferDc, 0, 0);
  EXPECT_EQ(InkBounds(window, 0), (Rect{41, 40, 69, 59}));
  // Source (5, 5), the red square's corner, lands at (46, 45).
  EXPECT_EQ(window.PixelAt(41 + 5, 40 + 5), ToArgb(kRed));
  EXPECT_EQ(window.PixelAt(41, 40), ToArgb(kBlue));

  // A source context with an origin reads in its own coordinates.
  Surface target(10, 10);
  DeviceContext targetDc(target);
  // With origin (5, 5), this context's (0, 0) reads buffer (5, 5), so the whole 5 by 5 copy is
  // red.
  DeviceContext sourceChild(buffer, {5, 5}, {0, 0, 30, 20});
  targetDc.BitBlt(0, 0, 5, 5, sourceChild, 0, 0);
  EXPECT_EQ(InkBounds(target, 0), (Rect{0, 0, 5, 5}));
  EXPECT_EQ(target.PixelAt(4, 4), ToArgb(kRed));
}

TEST(DeviceContextTest, BitBltReplacesTranslucentPixels) {
  Surface source(4, 4);  // transparent
  Surface target(4, 4);
  DeviceContext targetDc(target);
  targetDc.FillRect({0, 0, 4, 4}, kRed);
  DeviceContext sourceDc(source);
  // The copy carries alpha: transparent source pixels replace red with 0 in columns 0 and 1, while
  // column 2 keeps its red.
  targetDc.BitBlt(0, 0, 2, 4, sourceDc, 0, 0);
  EXPECT_EQ(target.PixelAt(0, 0), 0u);
  EXPECT_EQ(target.PixelAt(2, 0), ToArgb(kRed));
}

TEST(DeviceContextTest, AlphaBlendKeepsWhatIsBeneathTransparentPixels) {
  // A wide button's picture, drawn into an off-screen buffer and copied out in pieces.
  Surface source(4, 1);
  DeviceContext sourceDc(source);
  sourceDc.FillRect({0, 0, 2, 1}, kBlue);  // the right half stays transparent
  Surface target(8, 1);
  DeviceContext targetDc(target);
  targetDc.FillRect({0, 0, 8, 1}, kRed);
  // The destination is twice as wide as the source, and only its ends are checked: opaque blue
  // covers red, and transparent source pixels leave red showing.
  targetDc.AlphaBlend({0, 0, 8, 1}, sourceDc, {0, 0, 4, 1});
  EXPECT_EQ(target.PixelAt(0, 0), ToArgb(kBlue));
  EXPECT_EQ(target.PixelAt(7, 0), ToArgb(kRed));
}

TEST(DeviceContextTest, BitBltWithinOneSurface) {
  Surface surface(20, 10);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 10, 10}, kRed);
  dc.FillRect({0, 0, 5, 5}, kBlue);
  // The same context serves as source and target; this copy does not overlap.
  dc.BitBlt(10, 0, 10, 10, dc, 0, 0);
  EXPECT_EQ(surface.PixelAt(10, 0), ToArgb(kBlue));
  EXPECT_EQ(surface.PixelAt(19, 9), ToArgb(kRed));
  // Overlapping areas copy what was there before the copy.
  dc.BitBlt(2, 0, 10, 10, dc, 0, 0);
  EXPECT_EQ(surface.PixelAt(6, 0), ToArgb(kBlue));
  EXPECT_EQ(surface.PixelAt(7, 0), ToArgb(kRed));
}

TEST(DeviceContextTest, StretchBltScalesWithoutFadingEdges) {
  Surface source(4, 2);
  DeviceContext sourceDc(source);
  sourceDc.FillRect({0, 0, 2, 2}, kRed);
  sourceDc.FillRect({2, 0, 4, 2}, kBlue);
  Surface target(40, 20);
  DeviceContext targetDc(target);
  // A tenfold scale; the outermost columns must keep the exact colours, with no fading toward the
  // outside.
  targetDc.StretchBlt({0, 0, 40, 20}, sourceDc, {0, 0, 4, 2});
  for (int32_t y : {0, 10, 19}) {
    EXPECT_EQ(target.PixelAt(0, y), ToArgb(kRed));
    EXPECT_EQ(target.PixelAt(39, y), ToArgb(kBlue));
  }
  // Shrinking one colour gives that colour, also at the borders.
  Surface small(3, 3);
  DeviceContext smallDc(small);
  // After scaling, red covers target columns 0 to 19, so this 15 by 20 area is all red and every
  // shrunk pixel, corners included, must be exact red.
  smallDc.StretchBlt({0, 0, 3, 3}, targetDc, {0, 0, 15, 20});
  EXPECT_EQ(small.PixelAt(0, 0), ToArgb(kRed));
  EXPECT_EQ(small.PixelAt(2, 2), ToArgb(kRed));
}

TEST(DeviceContextTest, InvalidSurfacesDrawNothing) {
  // Zero width makes the surface invalid.
  Surface invalid(0, 5);
  EXPECT_FALSE(invalid.IsValid());
  DeviceContext dc(invalid);
  dc.FillRect({0, 0, 5, 5}, kRed);
  Surface valid(5, 5);
  DeviceContext validDc(valid);
  // Copying from or into the invalid context must leave the valid surface blank.
  validDc.BitBlt(0, 0, 5, 5, dc, 0, 0);
  dc.BitBlt(0, 0, 5, 5, validDc, 0, 0);
  EXPECT_EQ(InkBounds(valid, 0), Rect{});
}

TEST(DeviceContextTest, LinesLeaveOutTheirEndPoint) {
  // End points are left out: (2, 5) to (12, 5) paints x 2 to 11, the upward line from (4, 15) to
  // (4, 3) paints y 15 down to 4, and a zero-length line paints nothing.
  struct Case {
    const char* name;
    Point from;
    Point to;
    int32_t width;
    Rect expected;
  } cases[] = {
      {"horizontal", {2, 5}, {12, 5}, 1, {2, 5, 12, 6}},
      {"vertical upwards", {4, 15}, {4, 3}, 1, {4, 4, 5, 16}},
      {"one pixel", {7, 7}, {8, 7}, 1, {7, 7, 8, 8}},
      {"diagonal", {0, 0}, {10, 10}, 1, {0, 0, 10, 10}},
      {"two pixels wide", {2, 5}, {12, 5}, 2, {1, 4, 13, 6}},
      {"no length", {3, 3}, {3, 3}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface(20, 20);
    DeviceContext dc(surface);
    dc.DrawLine(c.from, c.to, 0xC8887E, c.width);
    Rect ink = InkBounds(surface, 0);
    if (c.width == 2) {
      // A wide pen grows around its middle; only its thickness is checked.
      EXPECT_EQ(ink.Height(), 2);
      continue;
    }
    EXPECT_EQ(ink, c.expected);
    if (ink.IsEmpty()) continue;
    // The start pixel must carry the exact pen colour, not a mix with the background.
    EXPECT_EQ(surface.PixelAt(c.from.x, c.from.y), ToArgb(0xC8887E));  // solid, not blended
  }
}

TEST(DeviceContextTest, VerticalGradientRunsFromTopToBottom) {
  Surface surface(10, 50);
  DeviceContext dc(surface);
  // The top reads blue in PixelAt's low byte and the bottom reads red in bits 16 to 23, so these
  // arguments are not in PixelAt's ARGB byte order.
  dc.GradientFillVertical({0, 0, 10, 50}, 0xFF0000, 0x0000FF);  // blue to red
  auto blue = [&](int32_t y) { return surface.PixelAt(3, y) & 0xFF; };
  auto red = [&](int32_t y) { return (surface.PixelAt(3, y) >> 16) & 0xFF; };
  // The end rows are allowed to fall up to 7 levels short of full strength.
  EXPECT_GE(blue(0), 0xF8u);
  EXPECT_LE(red(0), 0x08u);
  EXPECT_GE(red(49), 0xF8u);
  for (int32_t y = 1; y < 50; ++y) {
    // Blue never increases going down.
    EXPECT_LE(blue(y), blue(y - 1));
    EXPECT_EQ(surface.PixelAt(0, y), surface.PixelAt(9, y));  // rows are uniform
  }
}

TEST(DeviceContextTest, RingSectorContains) {
  // Fields are centre, outer radius, inner radius, start and sweep in degrees; -90 points up, and
  // angles grow clockwise on screen.
  RingSector sector{{100, 100}, 50, 20, -90, 90};  // from 12 o'clock to 3 o'clock
  struct Case {
    const char* name;
    RingSector sector;
    PointF point;
    bool inside;
  } cases[] = {
      {"inside", sector, {130, 80}, true},
      {"in the hole", sector, {105, 95}, false},
      {"beyond the rim", sector, {140, 60}, false},
      {"other quarter", sector, {70, 120}, false},
      {"on the start edge", sector, {100, 70}, true},
      {"negative sweep covers the other side", {{100, 100}, 50, 20, -90, -90}, {70, 80}, true},
      {"negative sweep leaves this side", {{100, 100}, 50, 20, -90, -90}, {130, 80}, false},
      {"sweep across 0 degrees", {{100, 100}, 50, 0, 330, 60}, {140, 105}, true},
      {"pie slice includes the centre", {{100, 100}, 50, 0, 0, 90}, {100, 100}, true},
      {"full ring", {{100, 100}, 50, 20, 45, 360}, {70, 100}, true},
      {"full ring keeps its hole", {{100, 100}, 50, 20, 45, 360}, {100, 100}, false},
  };
  // Worked row: (130, 80) lies 30 right and 20 up, about 36 from the centre (between 20 and 50) at
  // about -34 degrees, inside -90 to 0. (100, 70) sits exactly at -90 and counts as inside. The
  // sector 330 plus 60 reaches 390 and so covers (140, 105) at about 7 degrees.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sector.Contains(c.point), c.inside);
  }
}

// Every pixel well inside the shape is painted and every pixel well outside is not: the drawn
// ring sector and the hit test agree.
TEST(DeviceContextTest, FilledRingSectorMatchesItsHitTest) {
  // In turn: an ordinary sector, a negative sweep of more than half a turn, a pie slice with no
  // hole, and a full ring.
  for (RingSector sector :
       {RingSector{{60, 60}, 50, 20, 30, 108}, RingSector{{60, 60}, 50, 20, 300, -200},
        RingSector{{60, 60}, 50, 0, 10, 72}, RingSector{{60, 60}, 50, 30, 0, 360}}) {
    SCOPED_TRACE(std::to_string(sector.startDegrees) + " " + std::to_string(sector.sweepDegrees));
    Surface surface(120, 120);
    DeviceContext dc(surface);
    dc.FillRingSector(sector, Brush::Color(0xFF583AF5));
    int32_t checked = 0;
    for (int32_t y = 0; y < 120; ++y) {
      for (int32_t x = 0; x < 120; ++x) {
        // Each pixel is tested at its centre.
        PointF centre{x + 0.5, y + 0.5};
        bool inside = sector.Contains(centre);
        // Skip the anti-aliased border: points with the other side within 1.5 pixels.
        bool nearEdge = false;
        // Sixteen probes 1.5 pixels away, every 22.5 degrees, detect the soft border.
        for (int32_t step = 0; step < 16; ++step) {
          double angle = step * std::numbers::pi / 8;
          PointF near{centre.x + 1.5 * std::cos(angle), centre.y + 1.5 * std::sin(angle)};
          nearEdge |= sector.Contains(near) != inside;
        }
        if (nearEdge) continue;
        ++checked;
        // ASSERT stops at the first wrong pixel instead of reporting thousands.
        ASSERT_EQ(surface.PixelAt(x, y), inside ? 0xFF583AF5u : 0u) << x << "," << y;
      }
    }
    // At least 10000 of the 14400 pixels must be checked, so that skipping cannot hide everything.
    EXPECT_GT(checked, 10000);
  }
}

TEST(DeviceContextTest, ShapesAreAntiAliased) {
  Surface surface(40, 40);
  DeviceContext dc(surface);
  dc.FillEllipse(RectF{5, 5, 35, 35}, Brush::Color(0xFFFFFFFF));
  EXPECT_EQ(surface.PixelAt(20, 20), 0xFFFFFFFFu);
  // (6, 6) lies inside the bounding box but about 19 pixels from the centre (20, 20), beyond the
  // radius of 15.
  EXPECT_EQ(surface.PixelAt(6, 6), 0u);  // the bounding box's corner is outside
  int32_t partial = 0;
  for (int32_t x = 0; x < 40; ++x) {
    // Row 12 crosses the curved edge, where partly covered pixels get an alpha between 0 and 255.
    uint32_t alpha = surface.PixelAt(x, 12) >> 24;
    partial += alpha > 0 && alpha < 255;
  }
  EXPECT_GT(partial, 0);
  // Rectangles stay pixel-exact afterwards.
  dc.FillRect({0, 0, 3, 3}, kRed);
  // Checked within {0, 0, 4, 4}: the ink stops exactly at {0, 0, 3, 3}, with no soft edge.
  EXPECT_EQ(InkBounds(surface, 0, {0, 0, 4, 4}), (Rect{0, 0, 3, 3}));

  Surface arcs(40, 40);
  DeviceContext arcDc(arcs);
  // From 180 to 270 degrees, which with -90 pointing up is the upper-left quarter.
  arcDc.DrawArc(RectF{5, 5, 35, 35}, 180, 90, 0xFFFFFFFF, 2);  // upper left quarter only
  EXPECT_GT(InkCount(arcs, 0, {0, 0, 21, 21}), 20);
  EXPECT_EQ(InkCount(arcs, 0, {22, 0, 40, 40}), 0);
  EXPECT_EQ(InkCount(arcs, 0, {0, 22, 40, 40}), 0);
  // Only the outline is drawn, so the centre stays empty.
  arcDc.DrawEllipse(RectF{5, 5, 35, 35}, 0xFFFFFFFF);
  EXPECT_GT(InkCount(arcs, 0, {22, 22, 40, 40}), 10);
  EXPECT_EQ(arcs.PixelAt(20, 20), 0u);
}

TEST(DeviceContextTest, GradientBrushes) {
  Surface surface(100, 100);
  DeviceContext dc(surface);
  // Red at x 0 and blue at x 100, so the middle pixel holds about half of each, 0x80 within 4.
  dc.FillRectangle(RectF{0, 0, 100, 10}, Brush::Linear{{0, 0}, {100, 0}, 0xFFFF0000, 0xFF0000FF});
  EXPECT_GE((surface.PixelAt(0, 5) >> 16) & 0xFF, 0xFAu);
  EXPECT_GE(surface.PixelAt(99, 5) & 0xFF, 0xFAu);
  uint32_t middle = surface.PixelAt(50, 5);
  EXPECT_NEAR((middle >> 16) & 0xFF, 0x80, 4);
  EXPECT_NEAR(middle & 0xFF, 0x80, 4);

  // A ring sector lit from its hole to its rim.
  RingSector sector{{50, 60}, 40, 10, 0, 180};
  // The gradient runs from radius 10 (the hole) to 40 (the rim); the sector from 0 to 180 degrees
  // is the lower half.
  dc.FillRingSector(sector, Brush::Radial{{50, 60}, 10, 40, 0xFF583AF5, 0xFFA593FA});
  // 12 pixels below the centre, close to the inner colour, whose red byte is 0x58.
  uint32_t nearHole = surface.PixelAt(50, 72);
  // 38 pixels below, close to the rim colour, whose red byte is 0xA5.
  uint32_t nearRim = surface.PixelAt(50, 98);
  EXPECT_NEAR((nearHole >> 16) & 0xFF, 0x58, 12);
  EXPECT_NEAR((nearRim >> 16) & 0xFF, 0xA5, 12);
  EXPECT_EQ(surface.PixelAt(50, 60), 0u);  // the hole stays empty
}

TEST(DeviceContextTest, ClipScopesNestAndEnd) {
  Surface surface(30, 30);
  DeviceContext dc(surface, {5, 5}, {0, 0, 30, 30});
  // The clip box is in the context's own coordinates: surface {0, 0, 30, 30} less the origin (5,
  // 5).
  EXPECT_EQ(dc.ClipBox(), (Rect{-5, -5, 25, 25}));
  {
    ClipScope outer(dc, {0, 0, 10, 10});
    {
      ClipScope inner(dc, {5, 5, 20, 20});
      // The inner scope intersects with the outer one.
      EXPECT_EQ(dc.ClipBox(), (Rect{5, 5, 10, 10}));
      dc.FillRect({0, 0, 30, 30}, kRed);
      // {5, 5, 10, 10} plus the origin lands on surface {10, 10, 15, 15}.
      EXPECT_EQ(InkBounds(surface, 0), (Rect{10, 10, 15, 15}));
    }
    // Ending the inner scope restores the outer clip.
    EXPECT_EQ(dc.ClipBox(), (Rect{0, 0, 10, 10}));
    dc.DrawText("clipped text", Rect{0, 0, 30, 30}, DT_NOCLIP);
    // DT_NOCLIP still leaves all ink inside the outer clip, surface {5, 5, 15, 15}.
    EXPECT_EQ(InkBounds(surface, 0).Intersect({5, 5, 15, 15}), InkBounds(surface, 0));
  }
  dc.FillRect({20, 20, 22, 22}, kBlue);
  // With both scopes gone, the fill at 20 lands on surface 25.
  EXPECT_EQ(surface.PixelAt(25, 25), ToArgb(kBlue));
}

// The ring of the results page with its centre text: a picture to look at.
TEST(DeviceContextTest, RingSampleScreen) {
  Surface surface(320, 320);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 320, 320}, 0x2B211C);
  struct Slice {
    double value;
    Argb color;
    Argb light;
  } slices[] = {{5, 0xFF583AF5, 0xFFA593FA},
                {3, 0xFFF2A603, 0xFFF8D17D},
                {2, 0xFF00B275, 0xFF71D5B2},
                {1, 0xFF006CFF, 0xFF71B0FF},
                {1, 0xFF0094E9, 0xFF71C6F3}};
  // The slice values sum to 12, so each sweep is value / 12 * 360; the first slice of 5 gives 150
  // degrees, starting from -90, and the sweeps add up to a full turn.
  double total = 12;
  double unit = 245.0 / 15;
  PointF centre{160, 160};
  double start = -90;
  for (const Slice& slice : slices) {
    double sweep = slice.value / total * 360;
    // The outer radius is 7.5 units (about 122.5 pixels) and the inner radius 3 units (exactly
    // 49).
    RingSector sector{centre, 7.5 * unit, 3 * unit, start, sweep};
    dc.FillRingSector(sector,
                      Brush::Radial{centre, 3 * unit, 7.5 * unit, slice.color, slice.light});
    start += sweep;
  }
  dc.SetTextArgb(0xFFC4C5F6);
  dc.SelectFont(Font("Arial", -34));
  dc.DrawText("12", Rect{0, 130, 320, 170}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SetTextArgb(0xFF858FB6);
  dc.SelectFont(Font("Arial", -16));
  dc.DrawText("Found Files", Rect{0, 170, 320, 190}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.DrawLine({20, 300}, {300, 300}, 0xC8887E);
  dc.GradientFillVertical({20, 10, 300, 30}, 0xFF0000, 0x0000FF);
  // Saved for viewing; nothing here is asserted.
  SaveScreen(surface, "ring_sample");
}

TEST(SurfaceTest, BorrowedPixelsAndClear) {
  std::vector<uint32_t> pixels(8 * 4, 0);
  // The surface uses the vector's memory; the stride is in bytes, 8 pixels of 4 bytes giving 32.
  Surface surface = Surface::ForPixels(pixels.data(), 8, 4, 8 * 4);
  ASSERT_TRUE(surface.IsValid());
  surface.Clear(0xFF112233);
  EXPECT_EQ(pixels[0], 0xFF112233u);
  {
    DeviceContext dc(surface);
    dc.FillRect({0, 0, 1, 1}, Rgb(0x44, 0x55, 0x66));
  }
  // The pixel pointer is still the vector's own buffer, so nothing was copied.
  EXPECT_EQ(surface.Pixels(), reinterpret_cast<const uint8_t*>(pixels.data()));
  EXPECT_EQ(pixels[0], 0xFF445566u);
  pixels[1] = 0xFF000000;
  // Called after writing the buffer directly and before reading it back through PixelAt.
  surface.MarkDirty();
  EXPECT_EQ(surface.PixelAt(1, 0), 0xFF000000u);

  // A half-transparent value reads back unchanged.
  surface.Clear(0x80FF0000);  // half-transparent red reads back as it was written
  EXPECT_EQ(surface.PixelAt(3, 3), 0x80FF0000u);
  // A stride of 16 bytes holds only 4 of the 8 pixels per row, so the surface is invalid.
  EXPECT_FALSE(Surface::ForPixels(pixels.data(), 8, 4, 16).IsValid());  // stride too small

  Surface moved = std::move(surface);
  EXPECT_TRUE(moved.IsValid());
  // After the move, the source surface is invalid.
  EXPECT_FALSE(surface.IsValid());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

}  // namespace
}  // namespace ui
