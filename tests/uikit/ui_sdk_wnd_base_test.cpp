/*
 * Checks the base window that hosts windowless items, mostly on the "Overlap" page: hit testing in
 * id order, hover and press tracking, the painted fill, frame and band, a page created with no
 * size, caption reloads after a language change, and a page that lays itself out from its own skin
 * element. The fixture makes a 320 x 120 host after UiTest::SetUp and resets it before
 * UiTest::TearDown; tests that build their own windows reset it first.
 */
#include "uikit/ui_sdk_wnd_base.h"

#include <gtest/gtest.h>

#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace {

using namespace UiCtrl;

class UiSdkWndBaseTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SkinResources::Instance().SetLanguage(0, "English.dat");
    host = std::make_unique<PageHost>(ui::Size{320, 120});
  }
  void TearDown() override {
    host.reset();
    UiTest::TearDown();
  }

  ItemState StateOf(int32_t id) const { return host->page.GetItem(id)->GetState(); }
  // Gives 0 when nothing is hovered. Items made from the skin never have id 0, because
  // CreateItemsFromXml skips that id.
  int32_t Hovered() const {
    UiItem* item = host->page.HoveredItem();
    return item ? item->GetId() : 0;
  }

  SkinTestFolder folder;
  std::unique_ptr<PageHost> host;
};

TEST_F(UiSdkWndBaseTest, HitTestInIdOrderSkipsHiddenItems) {
  ASSERT_EQ(host->Fill("Overlap"), 0);
  TestPage& page = host->page;
  // (75, 20) lies inside both item 10 and item 20.
  EXPECT_EQ(page.HitTest({75, 20})->GetId(), 10) << "the smaller id wins where items overlap";
  EXPECT_EQ(page.HitTest({120, 20})->GetId(), 20);
  EXPECT_EQ(page.HitTest({250, 20})->GetId(), 15);
  page.GetItem(15)->Show(false);
  EXPECT_EQ(page.HitTest({250, 20})->GetId(), 16) << "a hidden item is not hit";
  page.GetItem(30)->Enable(false);
  EXPECT_EQ(page.HitTest({50, 70})->GetId(), 30) << "a disabled item is hit";
  EXPECT_EQ(page.HitTest({310, 110}), nullptr);
}

TEST_F(UiSdkWndBaseTest, HoverMovesBetweenOverlappingItemsAndEndsWhenTheMouseLeaves) {
  ASSERT_EQ(host->Fill("Overlap"), 0);
  // Each Move is followed by a pump, so the queued mouse messages are handled before the state is
  // read.
  ui::PumpUntilIdle();
  host->Move({120, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(Hovered(), 20);
  EXPECT_EQ(StateOf(20), ItemState::Over);

  host->Move({75, 20});  // into the overlap: the smaller id takes the hover
  ui::PumpUntilIdle();
  EXPECT_EQ(Hovered(), 10);
  EXPECT_EQ(StateOf(10), ItemState::Over);
  EXPECT_EQ(StateOf(20), ItemState::Normal);

  host->Move({60, 50});  // between items
  ui::PumpUntilIdle();
  EXPECT_EQ(Hovered(), 0);
  EXPECT_EQ(StateOf(10), ItemState::Normal);

  host->Move({130, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(Hovered(), 20);
  // A leave with no further move is enough to clear the hover and reset item 20.
  ui::inject::Leave(host->page.Handle());
  ui::PumpUntilIdle();
  EXPECT_EQ(Hovered(), 0);
  EXPECT_EQ(StateOf(20), ItemState::Normal);
}

TEST_F(UiSdkWndBaseTest, PressAndReleaseRules) {
  ASSERT_EQ(host->Fill("Overlap"), 0);
  ui::PumpUntilIdle();
  host->Click({130, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(host->page.commands, (std::vector<TestPage::Command>{{20, 0}}));
  EXPECT_EQ(StateOf(20), ItemState::Click) << "a released button stays pressed until left";
  EXPECT_EQ(ui::GetFocus(), host->page.Handle()) << "a press gives the page the focus";
  // A move inside the same item keeps the pressed look; only a move off it, here to the empty
  // corner, resets the item.
  host->Move({135, 22});
  ui::PumpUntilIdle();
  EXPECT_EQ(StateOf(20), ItemState::Click);
  host->Move({310, 110});
  ui::PumpUntilIdle();
  EXPECT_EQ(StateOf(20), ItemState::Normal);

  // A disabled item takes no press, and its release is ignored.
  host->page.commands.clear();
  host->page.GetItem(30)->Enable(false);
  host->Click({50, 70});
  ui::PumpUntilIdle();
  EXPECT_TRUE(host->page.commands.empty());
  EXPECT_EQ(StateOf(30), ItemState::Disable);

  // Leaving a pressed item resets it; coming back shows it hovered.
  host->Move({20, 20});
  host->Press({20, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(StateOf(10), ItemState::Click);
  host->Move({120, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(StateOf(10), ItemState::Normal);
  host->Move({75, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(StateOf(10), ItemState::Over);
  // The release over item 10 still posts 10, so the press is remembered while the mouse was away.
  host->Release({75, 20});
  ui::PumpUntilIdle();
  EXPECT_EQ(host->page.commands, (std::vector<TestPage::Command>{{10, 0}}));
}

TEST_F(UiSdkWndBaseTest, PaintsTheFillTheFrameAndTheBand) {
  host.reset();
  PageHost banded({200, 100}, Band::Gradient);
  ASSERT_EQ(banded.Fill("Empty"), 0);
  EXPECT_EQ(banded.PixelAt({0, 10}), 0xFF000000u) << "frame";
  EXPECT_EQ(banded.PixelAt({10, 0}), 0xFF000000u);
  EXPECT_EQ(banded.PixelAt({100, 30}), ui::ToArgb(UiSdkWndBase::kWindowFill));
  // The band: blue at its top edge, red at the bottom.
  ui::Argb top = banded.PixelAt({100, 50});
  ui::Argb bottom = banded.PixelAt({100, 98});
  EXPECT_GT(top & 0xFF, 0xE0u);
  EXPECT_LT((top >> 16) & 0xFF, 0x20u);
  EXPECT_GT((bottom >> 16) & 0xFF, 0xE0u);
  EXPECT_LT(bottom & 0xFF, 0x20u);
  // The copy is one pixel to the right: the host's fill shows in the page's first column.
  EXPECT_EQ(ui::testing::PixelOf(banded.host.Handle(), {PageHost::kPageX, PageHost::kPageY + 10}),
            ui::ToArgb(0x404040));
}

TEST_F(UiSdkWndBaseTest, AZeroSizedPageDrawsNothingUntilItHasRoom) {
  host.reset();
  ui::testing::RecordingWindow top;
  top.fill = 0x404040;
  ASSERT_TRUE(top.CreateAt({}, {0, 0, 200, 100}));
  TestPage page;
  ASSERT_EQ(page.CreateFrom(top.Handle(), {10, 10, 10, 10}, "Empty"), 0);
  // (11, 10) is on the top edge of where the page will be. While the page has no size it draws
  // nothing there, so the host's fill shows; after the move gives it 100 x 50, the black frame
  // appears.
  EXPECT_EQ(ui::testing::PixelOf(top.Handle(), {11, 10}), ui::ToArgb(0x404040));
  ui::MoveWindow(page.Handle(), {10, 10, 110, 60});
  EXPECT_EQ(ui::testing::PixelOf(top.Handle(), {11, 10}), 0xFF000000u);
}

TEST_F(UiSdkWndBaseTest, ReloadItemCaptionsAfterALanguageChange) {
  struct Page : TestPage {
    // The base ReloadLanguage returns 0, so this page overrides it to reload its items' captions.
    int32_t ReloadLanguage() override { return ReloadItemCaptions(); }
  };
  Page page;
  ASSERT_EQ(page.CreateFrom(host->host.Handle(), {0, 0, 300, 100}, "Overlap"), 0);
  EXPECT_EQ(page.GetItem(10)->GetShownCaption(), "Press me");
  // A caption set directly is replaced by the key's translation when the captions are reloaded.
  page.GetItem(10)->SetShownCaption("Set by the page");
  SkinResources::Instance().SetLanguage(1, "Japanese.dat");
  EXPECT_EQ(page.ReloadLanguage(), 5);
  EXPECT_EQ(page.GetItem(10)->GetShownCaption(), "押す");
  EXPECT_EQ(host->page.ReloadLanguage(), 0) << "the base translates nothing";
}

}  // namespace

namespace {

// The production path: a page names its element, Create lays it out from the skin (a kind of
// item of the page's own joins the toolkit's), and OnCreateItems finishes what the page knows.
TEST_F(UiSdkWndBaseTest, APageLaysItselfOutFromItsSkinElement) {
  struct Entry : UiItem {};
  struct Page : UiSdkWndBase {
    Page() : UiSdkWndBase("MixedPage", "Mixed") {}
    // Type 1 is none of the toolkit's types (2 to 11), so the page makes it itself and leaves
    // every other type to the base factory.
    std::unique_ptr<UiItem> CreateItem(int32_t type, int32_t style) override {
      if (type == 1) return std::make_unique<Entry>();
      return UiSdkWndBase::CreateItem(type, style);
    }
    void OnCreateItems() override {
      // The count taken here is 13, so it covers every item the skin made.
      itemsAtFinish = Items().size();
      ShowItem(7, false);
    }
    size_t itemsAtFinish = 0;
  };
  Page page;
  ASSERT_NE(page.SkinElement(), nullptr);
  ASSERT_TRUE(page.Create(host->host.Handle(), {0, 0, 420, 340}, ui::WS_VISIBLE));
  EXPECT_EQ(page.itemsAtFinish, 13u) << "the toolkit's twelve and the page's own entry";
  EXPECT_NE(page.GetItemAs<Entry>(1), nullptr);
  EXPECT_EQ(page.GetItemAs<Entry>(3), nullptr) << "item 3 is a push button";
  EXPECT_EQ(page.GetItem(1)->GetOwner(), page.Handle());
  EXPECT_FALSE(page.GetItem(7)->IsVisible());
  EXPECT_EQ(page.ItemRect(5), (ui::Rect{0, 95, 300, 115}));
  // An id with no item gives an empty rectangle.
  EXPECT_EQ(page.ItemRect(99), ui::Rect{});
  EXPECT_EQ(page.SkinPartRect("NoId"), (ui::Rect{1, 1, 10, 10})) << "a part without an id";
  EXPECT_EQ(page.SkinPartRect("Nowhere", {1, 2, 3, 4}), (ui::Rect{1, 2, 3, 4}));

  // Made once: a second Create only lays the buffer out again.
  ASSERT_TRUE(page.Create(host->host.Handle(), {0, 0, 420, 340}));
  EXPECT_EQ(page.Items().size(), 13u);
}

}  // namespace
