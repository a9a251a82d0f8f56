/*
 * Checks a tracking tooltip against a recording owner window that hands out the tip's text through
 * TTN_GETDISPINFO. The tip must ask again on each activation and leave the owner active. It places
 * its top at the tracked point and centres horizontally on it, widens for longer text and paints
 * its background colour. Near the edge of the usable screen area it stays inside that area.
 */
#include "platform/ui/tooltip.h"

#include <gtest/gtest.h>

#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

using TooltipTest = UiTest;

TEST_F(TooltipTest, ATrackingTipShowsWhereAskedWithoutTakingTheKeyboard) {
  RecordingWindow owner;
  ASSERT_TRUE(owner.CreateAt({}, {100, 100, 700, 500}));
  int asked = 0;
  // The hook counts each text request, so the second activation gets a longer string; the tip
  // should widen to fit it.
  owner.hook = [&](uint32_t m, WParam, LParam lParam) -> std::optional<LResult> {
    if (m != WM_NOTIFY) return std::nullopt;
    auto* request = reinterpret_cast<ToolTipText*>(lParam);
    if (request->header.code != TTN_GETDISPINFO) return std::nullopt;
    ++asked;
    request->text = asked == 1 ? "Minimize" : "Menu — メニュー";
    return 0;
  };
  TrackingTooltip tip;
  ASSERT_TRUE(tip.Create(owner.Handle()));
  tip.SetColors(0x32241D, 0xFFFFFF);
  // With the callback marker, the tip asks the owner for its text each time it shows rather than
  // keeping a string.
  tip.SetText(TrackingTooltip::kTextCallback);
  tip.TrackPosition({400, 112});
  tip.TrackActivate(true);
  PumpUntilIdle();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(IsWindowVisible(tip.Handle()));
  EXPECT_EQ(GetActiveWindow(), owner.Handle());
  Rect first = GetWindowRect(tip.Handle());
  EXPECT_EQ(first.top, 112);
  EXPECT_NEAR((first.left + first.right) / 2, 400, 1);  // centred on the point

  // Shown again, it asks again and grows with its text; it follows the position.
  tip.TrackPosition({300, 142});
  tip.TrackActivate(true);
  PumpUntilIdle();
  Rect second = GetWindowRect(tip.Handle());
  EXPECT_EQ(asked, 2);
  EXPECT_GT(second.Width(), first.Width());
  EXPECT_EQ(second.top, 142);
  ASSERT_TRUE(SaveWindowPng(tip.Handle(), ScreenPath("tooltip.png")));
  EXPECT_EQ(PixelOf(tip.Handle(), {2, 2}), ToArgb(0x32241D));

  tip.TrackActivate(false);
  EXPECT_FALSE(IsWindowVisible(tip.Handle()));

  // Near the edge of the display it stays on it.
  Rect area = GetUsableScreenArea(owner.Handle());
  tip.SetText("A tip at the very edge of the display");
  tip.TrackPosition({area.right - 2, area.bottom - 2});
  tip.TrackActivate(true);
  Rect edge = GetWindowRect(tip.Handle());
  EXPECT_LE(edge.right, area.right);
  EXPECT_LE(edge.bottom, area.bottom);
}

}  // namespace
}  // namespace ui::testing
