#include "platform/ui/device_context.h"

#include <gtest/gtest.h>

#include "graphics_test_util.h"

namespace ui {
namespace {

using testing::InkBounds;

constexpr ColorRef kRed = Rgb(255, 0, 0);
constexpr ColorRef kBlue = Rgb(0, 0, 255);
constexpr ColorRef kGreen = Rgb(0, 255, 0);

TEST(DeviceContextTest, RectanglesArePixelExact) {
  Surface surface(20, 20);
  DeviceContext dc(surface);
  dc.FillRect({2, 3, 12, 8}, kRed);
  EXPECT_EQ(InkBounds(surface, 0), (Rect{2, 3, 12, 8}));
  EXPECT_EQ(surface.PixelAt(2, 3), ToArgb(kRed));
  EXPECT_EQ(surface.PixelAt(11, 7), ToArgb(kRed));

  dc.FrameRect({0, 10, 6, 15}, kBlue);
  EXPECT_EQ(surface.PixelAt(0, 10), ToArgb(kBlue));
  EXPECT_EQ(surface.PixelAt(5, 14), ToArgb(kBlue));
  EXPECT_EQ(surface.PixelAt(1, 11), 0u);  // inside stays untouched
  EXPECT_EQ(surface.PixelAt(6, 10), 0u);  // right edge is exclusive
}

TEST(DeviceContextTest, ChildContextDrawsAtItsOriginInsideItsClip) {
  Surface surface(50, 50);
  DeviceContext child(surface, {10, 20}, {10, 20, 30, 30});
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
  child.BitBlt(1, 0, 28, 19, bufferDc, 0, 0);
  EXPECT_EQ(InkBounds(window, 0), (Rect{41, 40, 69, 59}));
  EXPECT_EQ(window.PixelAt(41 + 5, 40 + 5), ToArgb(kRed));
  EXPECT_EQ(window.PixelAt(41, 40), ToArgb(kBlue));

  // A source context with an origin reads in its own coordinates.
  Surface target(10, 10);
  DeviceContext targetDc(target);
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
  targetDc.BitBlt(0, 0, 2, 4, sourceDc, 0, 0);
  EXPECT_EQ(target.PixelAt(0, 0), 0u);
  EXPECT_EQ(target.PixelAt(2, 0), ToArgb(kRed));
}

TEST(DeviceContextTest, BitBltWithinOneSurface) {
  Surface surface(20, 10);
  DeviceContext dc(surface);
  dc.FillRect({0, 0, 10, 10}, kRed);
  dc.FillRect({0, 0, 5, 5}, kBlue);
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
  targetDc.StretchBlt({0, 0, 40, 20}, sourceDc, {0, 0, 4, 2});
  for (int32_t y : {0, 10, 19}) {
    EXPECT_EQ(target.PixelAt(0, y), ToArgb(kRed));
    EXPECT_EQ(target.PixelAt(39, y), ToArgb(kBlue));
  }
  // Shrinking one colour gives that colour, also at the borders.
  Surface small(3, 3);
  DeviceContext smallDc(small);
  smallDc.StretchBlt({0, 0, 3, 3}, targetDc, {0, 0, 15, 20});
  EXPECT_EQ(small.PixelAt(0, 0), ToArgb(kRed));
  EXPECT_EQ(small.PixelAt(2, 2), ToArgb(kRed));
}

TEST(DeviceContextTest, InvalidSurfacesDrawNothing) {
  Surface invalid(0, 5);
  EXPECT_FALSE(invalid.IsValid());
  DeviceContext dc(invalid);
  dc.FillRect({0, 0, 5, 5}, kRed);
  Surface valid(5, 5);
  DeviceContext validDc(valid);
  validDc.BitBlt(0, 0, 5, 5, dc, 0, 0);
  dc.BitBlt(0, 0, 5, 5, validDc, 0, 0);
  EXPECT_EQ(InkBounds(valid, 0), Rect{});
}

TEST(SurfaceTest, BorrowedPixelsAndClear) {
  std::vector<uint32_t> pixels(8 * 4, 0);
  Surface surface = Surface::ForPixels(pixels.data(), 8, 4, 8 * 4);
  ASSERT_TRUE(surface.IsValid());
  surface.Clear(0xFF112233);
  EXPECT_EQ(pixels[0], 0xFF112233u);
  {
    DeviceContext dc(surface);
    dc.FillRect({0, 0, 1, 1}, Rgb(0x44, 0x55, 0x66));
  }
  EXPECT_EQ(surface.Pixels(), reinterpret_cast<const uint8_t*>(pixels.data()));
  EXPECT_EQ(pixels[0], 0xFF445566u);
  pixels[1] = 0xFF000000;
  surface.MarkDirty();
  EXPECT_EQ(surface.PixelAt(1, 0), 0xFF000000u);

  surface.Clear(0x80FF0000);  // half-transparent red reads back as it was written
  EXPECT_EQ(surface.PixelAt(3, 3), 0x80FF0000u);
  EXPECT_FALSE(Surface::ForPixels(pixels.data(), 8, 4, 16).IsValid());  // stride too small

  Surface moved = std::move(surface);
  EXPECT_TRUE(moved.IsValid());
  EXPECT_FALSE(surface.IsValid());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

}  // namespace
}  // namespace ui
