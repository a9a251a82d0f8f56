#include "uikit/skin_scroll_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;
using ui::testing::PixelOf;
using ui::testing::RecordingWindow;
using Clock = std::chrono::steady_clock;

TEST(ScrollBarGeometryTest, LaysOutArrowsTrackAndThumb) {
  struct Case {
    const char* name;
    int32_t length;
    ScrollInfo info;
    int32_t position;
    ScrollBarGeometry expected;  // length is filled from the case
  };
  // Arrows of 17 pixels, as the skin's cells are.
  const Case cases[] = {
      {"middle of a long list", 217, {0, 999, 100, 450}, 450, {0, 17, 17, 183, 18, 99}},
      {"at the start", 217, {0, 999, 100, 0}, 0, {0, 17, 17, 183, 18, 17}},
      {"at the end: the thumb meets the second arrow",
       217,
       {0, 999, 100, 900},
       900,
       {0, 17, 17, 183, 18, 182}},
      {"past the end is clamped", 217, {0, 999, 100, 900}, 5000, {0, 17, 17, 183, 18, 182}},
      {"before the start is clamped", 217, {0, 999, 100, 0}, -40, {0, 17, 17, 183, 18, 17}},
      {"a range that starts above 0", 217, {100, 1099, 100, 550}, 550, {0, 17, 17, 183, 18, 99}},
      {"range equal to the page: the thumb fills the track",
       217,
       {0, 99, 100, 0},
       0,
       {0, 17, 17, 183, 183, 17}},
      {"range smaller than the page: no longer than the track, centred",
       217,
       {0, 9, 100, 3},
       3,
       {0, 17, 17, 183, 183, 17}},
      {"empty range", 217, {0, -1, 0, 0}, 0, {0, 17, 17, 183, 183, 17}},
      {"thumb never shorter than 6 pixels", 217, {0, 99999, 10, 0}, 0, {0, 17, 17, 183, 6, 17}},
      {"no page: the smallest thumb", 217, {0, 99, 0, 50}, 50, {0, 17, 17, 183, 6, 105}},
      {"track shorter than 6 pixels: no thumb", 38, {0, 999, 100, 500}, 500, {0, 17, 17, 4, 0, 17}},
      {"shorter than two arrows: each takes half",
       30,
       {0, 999, 100, 500},
       500,
       {0, 15, 15, 0, 0, 15}},
      {"an odd pixel goes to the second arrow", 31, {0, 999, 100, 500}, 500, {0, 15, 16, 0, 0, 15}},
      {"no length at all", 0, {0, 999, 100, 500}, 500, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollBarGeometry g = MeasureScrollBar(c.length, 17, c.info, c.position);
    EXPECT_EQ(g.length, c.length);
    EXPECT_EQ(g.firstArrow, c.expected.firstArrow);
    EXPECT_EQ(g.secondArrow, c.expected.secondArrow);
    EXPECT_EQ(g.track, c.expected.track);
    EXPECT_EQ(g.thumb, c.expected.thumb);
    EXPECT_EQ(g.thumbStart, c.expected.thumbStart);

    // The five parts follow each other without gap or overlap, and the hit test agrees with
    // them pixel by pixel.
    int32_t next = 0;
    for (int32_t part : {scroll_part::kFirstArrow, scroll_part::kPageBefore, scroll_part::kThumb,
                         scroll_part::kPageAfter, scroll_part::kSecondArrow}) {
      int32_t begin = 0;
      int32_t end = 0;
      g.PartSpan(part, begin, end);
      if (begin == end) continue;
      EXPECT_EQ(begin, next) << "part " << part;
      for (int32_t along = begin; along < end; ++along) {
        ASSERT_EQ(g.HitTest(along), part) << "at " << along;
      }
      next = end;
    }
    EXPECT_EQ(next, c.length);
    // Before the bar is nothing; past its end is still the second arrow, so that a press on
    // it keeps repeating when the pointer overshoots.
    EXPECT_EQ(g.HitTest(-1), scroll_part::kNone);
    EXPECT_EQ(g.HitTest(c.length), scroll_part::kSecondArrow);
    EXPECT_EQ(g.HitTest(c.length + 40), scroll_part::kSecondArrow);
  }
}

// A vertical bar of 17 × 217 pixels in a window that records the scrolls it reports.
class SkinScrollBarTest : public ui::testing::UiTest {
 protected:
  static constexpr uintptr_t kHeartbeat = 77;

  struct Scroll {
    uint32_t code;
    int32_t position;
    Clock::time_point at;
    WindowHandle from;
  };

  void SetUp() override {
    UiTest::SetUp();
    skin = SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, 1008);
    ASSERT_TRUE(skin && skin->IsValid());
    ASSERT_TRUE(parent.CreateAt({}, {0, 0, 200, 240}));
    parent.hook = [this](uint32_t message, WParam wParam, LParam lParam) -> std::optional<LResult> {
      if (message == WM_VSCROLL) {
        scrolls.push_back(
            {LoWord(wParam), ScrollPositionOf(wParam), Clock::now(), WindowFromParam(lParam)});
        return 0;
      }
      return std::nullopt;
    };
    ASSERT_TRUE(bar.Create(parent.Handle(), {100, 10, 117, 227}, CSkinScrollBar::Axis::Vertical,
                           101, WS_VISIBLE));
    bar.SetBitmap(skin);
    bar.SetScrollInfo({0, 999, 100, 450});
    PumpUntilIdle();
  }

  void TearDown() override {
    DestroyWindow(parent.Handle());
    UiTest::TearDown();
  }

  size_t Count(uint32_t code) const {
    return static_cast<size_t>(std::count_if(scrolls.begin(), scrolls.end(),
                                             [&](const Scroll& s) { return s.code == code; }));
  }

  std::shared_ptr<const Image> skin;
  RecordingWindow parent;
  CSkinScrollBar bar;
  std::vector<Scroll> scrolls;
};

TEST_F(SkinScrollBarTest, HeldArrowScrollsAtOnceAfterTheDelayThenAtTheRepeatRate) {
  Clock::time_point before = Clock::now();
  inject::MouseDown(bar.Handle(), {8, 5});
  PumpUntilIdle();
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].code, SB_LINEUP);
  EXPECT_EQ(scrolls[0].from, bar.Handle());

  // Timers never fire early: well inside the delay nothing more comes. (A 10 ms heartbeat on
  // the parent wakes the loop, so that pumping ends on time rather than at the bar's timer.)
  SetTimer(parent.Handle(), kHeartbeat, 10);
  PumpFor(250);
  EXPECT_EQ(scrolls.size(), 1u);

  PumpFor(10000, [&] { return scrolls.size() >= 5; });
  ASSERT_GE(scrolls.size(), 5u);
  for (const Scroll& s : scrolls) EXPECT_EQ(s.code, SB_LINEUP);
  using std::chrono::milliseconds;
  // The window system counts whole milliseconds: allow for rounding at both ends.
  EXPECT_GE(scrolls[1].at - before, milliseconds(498));
  Clock::duration shortestRepeat = Clock::duration::max();
  for (size_t i = 2; i < scrolls.size(); ++i) {
    Clock::duration gap = scrolls[i].at - scrolls[i - 1].at;
    EXPECT_GE(gap, milliseconds(97)) << "repeat " << i;
    shortestRepeat = std::min(shortestRepeat, gap);
  }
  // The repeat runs faster than the first delay (a loaded machine may stretch single gaps).
  EXPECT_LT(shortestRepeat, milliseconds(450));

  // A part is found along the bar only: drifting sideways off the bar keeps the repeat going.
  size_t beforeDrift = scrolls.size();
  inject::MouseMove(bar.Handle(), {60, 5});
  PumpFor(10000, [&] { return scrolls.size() >= beforeDrift + 2; });
  EXPECT_GE(scrolls.size(), beforeDrift + 2);

  // Off the pressed part the repeat pauses; the button's release ends it.
  inject::MouseMove(bar.Handle(), {8, 60});
  PumpUntilIdle();
  size_t offPart = scrolls.size();
  PumpFor(300);
  EXPECT_EQ(scrolls.size(), offPart);
  inject::MouseUp(bar.Handle(), {8, 60});
  inject::MouseMove(bar.Handle(), {8, 5});
  PumpFor(300);
  EXPECT_EQ(scrolls.size(), offPart);
  EXPECT_EQ(GetCapture(), WindowHandle{});
}

TEST_F(SkinScrollBarTest, TrackClicksPageAndTheThumbDrags) {
  // The thumb is 18 pixels long at 99 (see the geometry table): below it is the page after.
  inject::Click(bar.Handle(), {8, 150});
  PumpUntilIdle();
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].code, SB_PAGEDOWN);
  scrolls.clear();

  inject::MouseDown(bar.Handle(), {8, 108});
  inject::MouseMove(bar.Handle(), {8, 141});
  PumpUntilIdle();
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.back().code, SB_THUMBTRACK);
  int32_t tracked = scrolls.back().position;
  EXPECT_EQ(bar.TrackPosition(), tracked);
  // The thumb went where the cursor took it, 33 pixels further down.
  EXPECT_NEAR(MeasureScrollBar(217, 17, bar.GetScrollInfo(), tracked).thumbStart, 99 + 33, 1);
  EXPECT_EQ(bar.Geometry().thumbStart,
            MeasureScrollBar(217, 17, bar.GetScrollInfo(), tracked).thumbStart);

  // Far past the end the position stops at the last one; the release reports it.
  inject::MouseMove(bar.Handle(), {8, 400});
  inject::MouseUp(bar.Handle(), {8, 400});
  PumpUntilIdle();
  ASSERT_GE(scrolls.size(), 2u);
  EXPECT_EQ(scrolls[scrolls.size() - 2].code, SB_THUMBTRACK);
  EXPECT_EQ(scrolls[scrolls.size() - 2].position, 900);
  EXPECT_EQ(scrolls.back().code, SB_THUMBPOSITION);
  EXPECT_EQ(scrolls.back().position, 900);
  EXPECT_EQ(bar.TrackPosition(), -1);
  EXPECT_EQ(GetCapture(), WindowHandle{});
}

TEST_F(SkinScrollBarTest, PaintsEachPartFromItsCellInTheLookOfItsState) {
  // A pixel of the first arrow's cell whose colour differs in all three looks.
  Point probe{-1, -1};
  for (int32_t y = 0; y < 17 && probe.x < 0; ++y) {
    for (int32_t x = 0; x < 17; ++x) {
      Argb normal = skin->PixelAt(x, y);
      Argb hot = skin->PixelAt(x, 17 + y);
      Argb pressed = skin->PixelAt(x, 34 + y);
      if (normal != hot && hot != pressed && normal != pressed) {
        probe = {x, y};
        break;
      }
    }
  }
  ASSERT_GE(probe.x, 0);
  Point onScreen{100 + probe.x, 10 + probe.y};
  EXPECT_EQ(PixelOf(parent.Handle(), onScreen), skin->PixelAt(probe.x, probe.y));

  inject::MouseMove(bar.Handle(), probe);
  EXPECT_EQ(PixelOf(parent.Handle(), onScreen), skin->PixelAt(probe.x, 17 + probe.y));
  inject::MouseDown(bar.Handle(), probe);
  EXPECT_EQ(PixelOf(parent.Handle(), onScreen), skin->PixelAt(probe.x, 34 + probe.y));
  inject::MouseUp(bar.Handle(), probe);
  EXPECT_EQ(PixelOf(parent.Handle(), onScreen), skin->PixelAt(probe.x, 17 + probe.y));
  inject::Leave(bar.Handle());
  EXPECT_EQ(PixelOf(parent.Handle(), onScreen), skin->PixelAt(probe.x, probe.y));

  // The thumb's middle is tiled from the middle of its cell (column 2), its ends are the
  // cell's ends; the track around it repeats the track cell (column 3).
  EXPECT_EQ(PixelOf(parent.Handle(), {108, 10 + 99 + 9}), skin->PixelAt(34 + 8, 3 + 6));
  EXPECT_EQ(PixelOf(parent.Handle(), {108, 10 + 99 + 17}), skin->PixelAt(34 + 8, 16));
  EXPECT_EQ(PixelOf(parent.Handle(), {104, 10 + 40}), skin->PixelAt(51 + 4, (40 - 17) % 17));
  SaveWindowPng(parent.Handle(), ui::testing::ScreenPath("skin_scroll_bar.png"));
}

TEST_F(SkinScrollBarTest, WithoutASkinTheBarHasNoThickness) {
  CSkinScrollBar bare;
  ASSERT_TRUE(bare.Create(parent.Handle(), {150, 10, 167, 227}, CSkinScrollBar::Axis::Vertical, 102,
                          WS_VISIBLE));
  bare.SetBitmap(nullptr);
  EXPECT_EQ(bare.Thickness(), 0);
  bare.SetBitmap(std::make_shared<const Image>());
  EXPECT_EQ(bare.Thickness(), 0);
  bare.SetScrollInfo({0, 999, 100, 0});
  inject::Click(bare.Handle(), {8, 100});
  PumpUntilIdle();
  // Without arrows the whole bar is track and thumb; it still scrolls, and draws nothing.
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].code, SB_PAGEDOWN);
  EXPECT_EQ(scrolls[0].from, bare.Handle());
}

}  // namespace
