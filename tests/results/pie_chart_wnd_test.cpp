/*
 * Tests CPieChartWnd inside a recording parent window laid out like the page's left column. They
 * cover how pieces are added, refused and turned into slice sweeps, the category slices and the
 * placeholder ring, the chart's geometry and count font sizes, what a click posts to the parent,
 * and the colours the chart paints. Each test starts from a fresh chart made in SetUp on the dark
 * background 0x2b211c. MiddleOf turns a slice's ring sector into a point on that slice, used both
 * for clicks and for pixel checks.
 */
#include "results/pie_chart_wnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "program_ui_test.h"

namespace {

using namespace ui;
using ::testing::Each;
using ::testing::FloatNear;
using ::testing::Pointwise;
using ui::testing::PixelOf;
using ui::testing::RecordingWindow;

// The page's chart rectangle and the page around it.
constexpr Rect kPage{0, 0, 400, 400};
constexpr Rect kChartRect{32, 49, 337, 349};
constexpr int32_t kChartId = 1;

class PieChartTest : public ProgramUiTest {
 protected:
  void SetUp() override {
    ProgramUiTest::SetUp();
    ASSERT_TRUE(page.CreateAt({}, kPage));
    ASSERT_TRUE(chart.Create(page.Handle(), kChartRect, kChartId));
    chart.SetBackgroundColor(0x2b211c);
  }

  // A point in the middle of slice `index`, in the chart's client coordinates.
  Point MiddleOf(size_t index) const {
    RingSector sector = chart.SliceSector(index);
    // The angle halfway through the sweep, converted to radians, and the radius halfway between
    // the hole and the rim give a point well inside the slice.
    double angle = (sector.startDegrees + sector.sweepDegrees / 2) * std::numbers::pi / 180;
    double radius = (sector.innerRadius + sector.outerRadius) / 2;
    return {static_cast<int32_t>(std::lround(sector.center.x + radius * std::cos(angle))),
            static_cast<int32_t>(std::lround(sector.center.y + radius * std::sin(angle)))};
  }

  std::vector<float> Sweeps() const {
    std::vector<float> sweeps;
    for (const auto& slice : chart.Slices()) sweeps.push_back(slice.sweep);
    return sweeps;
  }

  RecordingWindow page;
  CPieChartWnd chart;
};

TEST_F(PieChartTest, SlicesShareTheRingByValueAndBadPiecesAreRefused) {
  const CPieChartWnd::Slice* first = chart.AddPiece(1, "Photo", "Photos", 5, 0xff583af5);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(chart.AddPiece(2, "Video", "Videos", 3, 0xfff2a603), nullptr);
  ASSERT_NE(chart.AddPiece(3, "Docs", "Documents", 2, 0xff00b275), nullptr);
  // Values 5, 3 and 2 out of 10 take those shares of 360 degrees: 180, 108 and 72.
  EXPECT_THAT(Sweeps(), Pointwise(FloatNear(1e-4), std::vector<float>{180, 108, 72}));
  EXPECT_EQ(first->index, 0);
  EXPECT_EQ(chart.Slices()[2].index, 2);
  EXPECT_FLOAT_EQ(first->fraction, 0.5f);
  EXPECT_EQ(first->lightColor, CPieChartWnd::Lighten(0xff583af5, 120));
  EXPECT_EQ(chart.LongestLabel(), "Documents");

  const struct {
    const char* name;
    const char* key;
    double value;
  } refused[] = {
      {"empty key", "", 4},
      {"key in use", "Video", 4},
      {"zero", "Music", 0},
      {"negative", "Music", -1},
      {"not a number", "Music", std::nan("")},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    // Each refused piece carries a label longer than any so far, so the unchanged LongestLabel
    // below shows that a refusal leaves nothing behind.
    EXPECT_EQ(chart.AddPiece(9, r.key, "A very long label indeed", r.value, 0xff000000), nullptr);
  }
  EXPECT_EQ(chart.Slices().size(), 3u);
  EXPECT_EQ(chart.Total(), 10);
  EXPECT_EQ(chart.LongestLabel(), "Documents");
  EXPECT_EQ(first, &chart.Slices()[0]) << "a slice stays where it is as others are added";

  // A negative count comes back as 0, and a start angle of -90 comes back as 270, that is, -90
  // plus 360.
  chart.SetFoundFileCount(-3);
  EXPECT_EQ(chart.FoundFileCount(), 0);
  chart.SetFoundFileCount(10);
  chart.SetStartAngle(-90);
  EXPECT_EQ(chart.StartAngle(), 270);
  // Clear resets more than the slices: the count, the longest label and the start angle all return
  // to their empty or default values.
  chart.Clear();
  EXPECT_TRUE(chart.Slices().empty());
  EXPECT_EQ(chart.Total(), 0);
  EXPECT_EQ(chart.FoundFileCount(), 0);
  EXPECT_EQ(chart.LongestLabel(), "");
  EXPECT_EQ(chart.StartAngle(), CPieChartWnd::kDefaultStartAngle);
}

TEST_F(PieChartTest, CategorySlicesAndThePlaceholderRing) {
  // Categories with no files get no slice, so files {5,0,3,0,2} give three slices tagged with
  // their category numbers counted from 1: 1, 3 and 5.
  AddCategorySlices(chart, {5, 0, 3, 0, 2}, 1000);
  EXPECT_THAT(Sweeps(), Pointwise(FloatNear(1e-4), std::vector<float>{180, 108, 72}));
  std::vector<int32_t> tags;
  for (const auto& slice : chart.Slices()) tags.push_back(slice.tag);
  EXPECT_EQ(tags, (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(chart.Slices()[0].color, 0xff583af5u);
  // The key's number is the colour with its alpha dropped and its first and last bytes swapped:
  // 0xff583af5 gives 0xf53a58.
  EXPECT_EQ(chart.Slices()[0].key, "Item16071256");  // the colour value 0xf53a58
  EXPECT_EQ(chart.Slices()[0].label, chart.Slices()[0].key);

  // A scan that found nothing still shows a whole ring, in the five colours.
  chart.Clear();
  AddCategorySlices(chart, {0, 0, 0, 0, 0}, 0);
  EXPECT_THAT(Sweeps(), Each(FloatNear(72, 1e-4)));
  EXPECT_EQ(Sweeps().size(), 5u);
  const std::array<Argb, 5> colours = {0xff583af5, 0xfff2a603, 0xff00b275, 0xff006cff, 0xff0094e9};
  for (size_t i = 0; i < colours.size(); ++i) {
    EXPECT_EQ(chart.Slices()[i].color, colours[i]);
    EXPECT_EQ(chart.Slices()[i].tag, static_cast<int32_t>(i + 1));
  }
}

TEST_F(PieChartTest, GeometryAndCountSizes) {
  // These three cases fit a square set 30 in from the left and 40 down. Its side is the width less
  // 60 or the height less 40, whichever is smaller, but never under 150: 305 by 300 gives 245, 500
  // by 200 gives 160, and 100 by 100 gives 150.
  EXPECT_EQ(CPieChartWnd::ChartSquare({0, 0, 305, 300}), (Rect{30, 40, 275, 285}));  // the page's
  EXPECT_EQ(CPieChartWnd::ChartSquare({0, 0, 500, 200}), (Rect{30, 40, 190, 200}));  // wide
  EXPECT_EQ(CPieChartWnd::ChartSquare({0, 0, 100, 100}), (Rect{30, 40, 180, 190}));  // too small

  chart.AddPiece(1, "a", "a", 1, 0xff583af5);
  RingSector ring = chart.SliceSector(0);
  // The outer radius is half the 245 side. The hole's radius, 245/15*3 = 49, is a fifth of the
  // side. The centre is the square's middle: 30 + 122.5 and 40 + 122.5.
  EXPECT_DOUBLE_EQ(ring.outerRadius, 122.5);
  EXPECT_DOUBLE_EQ(ring.innerRadius, 245.0 / 15 * 3);
  EXPECT_EQ(ring.center, (PointF{152.5, 162.5}));
  EXPECT_EQ(ring.startDegrees, CPieChartWnd::kDefaultStartAngle);

  const struct {
    int32_t count;
    int32_t size;
  } sizes[] = {{0, 34}, {100000, 34}, {100001, 32}, {1000000, 32}, {1000001, 28}, {2000000000, 28}};
  for (const auto& s : sizes) EXPECT_EQ(CPieChartWnd::CountFontSize(s.count), s.size) << s.count;

  // From black, 120 brings each channel to 0x78, and 255 reaches white from any colour.
  EXPECT_EQ(CPieChartWnd::Lighten(0xff000000, 120), 0xff787878u);
  EXPECT_EQ(CPieChartWnd::Lighten(0xff10ff80, 255), 0xffffffffu);
  EXPECT_EQ(CPieChartWnd::Lighten(0x00ffffff, 0), 0xffffffffu) << "opaque whatever came in";
}

TEST_F(PieChartTest, AClickOnASliceTellsTheParentItsTag) {
  AddCategorySlices(chart, {5, 0, 3, 0, 2}, 1000);
  PumpUntilIdle();
  const struct {
    const char* name;
    Point point;
    int32_t tag;  // 0: nothing posted
  } clicks[] = {
      {"first slice", MiddleOf(0), 1},  {"last slice", MiddleOf(2), 5},
      {"second slice", MiddleOf(1), 3}, {"the hole", {152, 162}, 0},
      {"a corner", {2, 2}, 0},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.name);
    page.Clear();
    inject::Click(chart.Handle(), click.point);
    PumpUntilIdle();
    std::vector<WParam> posted;
    for (const auto& r : page.received) {
      if (r.message == CPieChartWnd::kSliceClickedMessage) {
        posted.push_back(r.wParam);
        EXPECT_EQ(r.lParam, 0);
      }
    }
    std::vector<WParam> expected;
    if (click.tag) expected.push_back(static_cast<WParam>(click.tag));
    EXPECT_EQ(posted, expected);
    // The hole is clicked right after the second slice, so its expected 0 also shows that a click
    // off the ring clears the selection.
    int32_t selected = 0;
    for (const auto& slice : chart.Slices()) {
      if (slice.selected) selected = slice.tag;
    }
    EXPECT_EQ(selected, click.tag);
  }
}

TEST_F(PieChartTest, DrawsTheRingInTheSliceColoursAroundTheCount) {
  AddCategorySlices(chart, {5, 0, 3, 0, 2}, 1000);
  chart.SetFoundFileCount(10);
  // Pixels are read from the page, so chart client points are shifted by the chart's origin,
  // 32,49.
  auto onPage = [](Point p) { return Point{p.x + kChartRect.left, p.y + kChartRect.top}; };
  auto dominant = [](Argb pixel) {
    // A channel must be strictly larger than both others to win. A tie goes to green when green is
    // above blue, and otherwise to blue.
    int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r > g && r > b ? 'r' : g > b ? 'g' : 'b';
  };
  // Photo is blue-violet, Office documents green, Other files blue; the background shows in the
  // hole beside the text and outside the ring.
  EXPECT_EQ(dominant(PixelOf(page.Handle(), onPage(MiddleOf(0)))), 'b');
  EXPECT_EQ(dominant(PixelOf(page.Handle(), onPage(MiddleOf(1)))), 'g');
  EXPECT_EQ(dominant(PixelOf(page.Handle(), onPage(MiddleOf(2)))), 'b');
  EXPECT_EQ(PixelOf(page.Handle(), onPage({5, 5})), ToArgb(0x2b211c));
  // The point 112,187 lies about 47 pixels from the centre, inside the 49-pixel hole.
  EXPECT_EQ(PixelOf(page.Handle(), onPage({152 - 40, 162 + 25})), ToArgb(0x2b211c));
}

}  // namespace
