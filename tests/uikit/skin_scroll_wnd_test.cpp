#include "uikit/skin_scroll_wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/ui/input_injection.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;
using ui::testing::RecordingWindow;

constexpr Rect kTreePlace{10, 10, 210, 210};

// A page with a tree of 100 rows in kTreePlace, wrapped in a skinned scroll frame.
class SkinScrollWndTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    skin = SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, 1008);
    ASSERT_NE(skin, nullptr);
    ASSERT_TRUE(page.CreateAt({}, {0, 0, 400, 300}));
    ASSERT_TRUE(tree.Create(page.Handle(), kTreePlace, TVS_HASBUTTONS, 1000));
    ShowWindow(tree.Handle(), SW_SHOW);
    AddRows(100);
    frame = SkinWndScroll(tree.Handle(), skin);
    ASSERT_NE(frame, nullptr);
    PumpUntilIdle();
  }

  void TearDown() override {
    frame.reset();
    DestroyWindow(page.Handle());
    UiTest::TearDown();
  }

  void AddRows(int count) {
    for (int i = 0; i < count; ++i) tree.InsertItem("row " + std::to_string(i));
  }

  bool VerticalBarShown() { return IsWindowVisible(frame->VerticalBar().Handle()); }
  // The bar shows what the tree says about its scrolling.
  void ExpectBarInStep() {
    EXPECT_EQ(frame->VerticalBar().GetScrollInfo(), GetScrollInfo(tree.Handle(), SB_VERT));
  }

  std::shared_ptr<const Image> skin;
  RecordingWindow page;
  TreeCtrl tree;
  std::unique_ptr<CSkinScrollWnd> frame;
};

TEST_F(SkinScrollWndTest, TakesTheControlsPlaceWithTheControlBesideAVerticalBar) {
  EXPECT_EQ(GetParent(frame->Handle()), page.Handle());
  EXPECT_EQ(GetWindowRectInParent(frame->Handle()), kTreePlace);
  EXPECT_EQ(GetParent(tree.Handle()), frame->Limit());
  EXPECT_EQ(GetDlgItem(frame->Handle(), CSkinScrollWnd::kLimitId), frame->Limit());
  EXPECT_EQ(GetDlgCtrlId(frame->VerticalBar().Handle()), CSkinScrollWnd::kVerticalBarId);
  EXPECT_EQ(GetDlgCtrlId(frame->HorizontalBar().Handle()), CSkinScrollWnd::kHorizontalBarId);

  EXPECT_TRUE(VerticalBarShown());
  // The tree keeps no horizontal scroll state: that bar stays hidden.
  EXPECT_FALSE(IsWindowVisible(frame->HorizontalBar().Handle()));
  EXPECT_EQ(GetWindowRectInParent(frame->VerticalBar().Handle()), (Rect{183, 0, 200, 200}));
  EXPECT_EQ(GetWindowRectInParent(tree.Handle()), (Rect{0, 0, 183, 200}));
  ExpectBarInStep();
  SaveWindowPng(page.Handle(), ui::testing::ScreenPath("skin_scroll_wnd.png"));
}

TEST_F(SkinScrollWndTest, KeepsInStepWhenTheTreeScrollsByWheelKeysAndBar) {
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"wheel over the tree",
       [&] {
         inject::Wheel(tree.Handle(), {50, 50}, -2);
       }},
      {"End key",
       [&] {
         inject::Click(tree.Handle(), {50, 5});
         inject::Key(VK_END);
       }},
      {"Home key", [&] { inject::Key(VK_HOME); }},
      {"second arrow of the bar",
       [&] {
         inject::Click(frame->VerticalBar().Handle(), {8, 195});
       }},
      {"wheel over the bar",
       [&] {
         inject::Wheel(frame->VerticalBar().Handle(), {8, 100}, -3);
       }},
  };
  int32_t previous = GetScrollInfo(tree.Handle(), SB_VERT).position;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    PumpUntilIdle();
    int32_t now = GetScrollInfo(tree.Handle(), SB_VERT).position;
    EXPECT_NE(now, previous) << "the tree did not scroll";
    previous = now;
    ExpectBarInStep();
  }
}

TEST_F(SkinScrollWndTest, RowsFromAWorkerShowTheBarAndEmptyingHidesIt) {
  tree.DeleteAllItems();
  PumpUntilIdle();
  EXPECT_FALSE(VerticalBarShown());
  // Without a bar the tree takes the whole frame.
  EXPECT_EQ(GetWindowRectInParent(tree.Handle()), (Rect{0, 0, 200, 200}));

  // A worker fills the tree with sent messages while the UI thread pumps, as the results page
  // is filled behind its wait dialog.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    AddRows(500);
    done = true;
  });
  PumpFor(20000, [&] { return done.load(); });
  worker.join();
  // A burst of rows updates the bars at most every kBurstSyncMs: the last update may follow.
  PumpFor(2000, [&] {
    return VerticalBarShown() &&
           frame->VerticalBar().GetScrollInfo() == GetScrollInfo(tree.Handle(), SB_VERT);
  });
  EXPECT_TRUE(VerticalBarShown());
  EXPECT_EQ(GetScrollInfo(tree.Handle(), SB_VERT).max, 499);
  ExpectBarInStep();
  EXPECT_EQ(GetWindowRectInParent(tree.Handle()), (Rect{0, 0, 183, 200}));
}

TEST_F(SkinScrollWndTest, BarsOfAHiddenPageCatchUpWhenItShows) {
  // As the results page is filled while hidden behind its wait dialog.
  ShowWindow(page.Handle(), SW_HIDE);
  tree.DeleteAllItems();
  AddRows(300);
  PumpUntilIdle();
  ShowWindow(page.Handle(), SW_SHOW);
  PumpUntilIdle();
  EXPECT_TRUE(VerticalBarShown());
  ExpectBarInStep();
  EXPECT_EQ(GetScrollInfo(tree.Handle(), SB_VERT).max, 299);
}

TEST_F(SkinScrollWndTest, FollowsTheControlsVisibility) {
  ShowWindow(tree.Handle(), SW_HIDE);
  PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(frame->Handle()));
  ShowWindow(tree.Handle(), SW_SHOW);
  PumpUntilIdle();
  EXPECT_TRUE(IsWindowVisible(frame->Handle()));
  EXPECT_TRUE(IsWindowVisible(tree.Handle()));
}

TEST_F(SkinScrollWndTest, DestroyingTheFrameGivesTheControlBack) {
  frame.reset();
  EXPECT_EQ(GetParent(tree.Handle()), page.Handle());
  EXPECT_EQ(GetWindowRectInParent(tree.Handle()), kTreePlace);
  // The tree runs on its own procedure again: scrolling it reaches no frame that is gone.
  inject::Wheel(tree.Handle(), {50, 50}, -2);
  inject::Key(VK_END);
  AddRows(10);
  PumpUntilIdle();
  EXPECT_GT(GetScrollInfo(tree.Handle(), SB_VERT).position, 0);
}

TEST_F(SkinScrollWndTest, AControlDestroyedFirstLeavesTheFrameHidden) {
  DestroyWindow(tree.Handle());
  PumpUntilIdle();
  EXPECT_EQ(frame->Control(), WindowHandle{});
  EXPECT_FALSE(IsWindowVisible(frame->Handle()));
  PumpFor(600);  // a sync tick of the frame finds no control
  frame.reset();
}

TEST_F(SkinScrollWndTest, WithoutASkinTheControlFillsTheFrame) {
  frame.reset();
  frame = SkinWndScroll(tree.Handle(), nullptr);
  ASSERT_NE(frame, nullptr);
  PumpUntilIdle();
  EXPECT_FALSE(VerticalBarShown());
  EXPECT_EQ(GetWindowRectInParent(tree.Handle()), (Rect{0, 0, 200, 200}));
}

TEST_F(SkinScrollWndTest, OnlyALiveChildCanBeWrapped) {
  EXPECT_EQ(SkinWndScroll(WindowHandle{}, skin), nullptr);
  EXPECT_EQ(SkinWndScroll(page.Handle(), skin), nullptr);  // a top-level window
  RecordingWindow other;
  ASSERT_TRUE(other.CreateAt(page.Handle(), {250, 10, 300, 60}));
  EXPECT_FALSE(frame->SkinWindow(other.Handle(), skin));  // this frame wraps the tree already
}

}  // namespace
