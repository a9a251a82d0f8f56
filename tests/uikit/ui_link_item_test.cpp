/*
 * Checks link items on the "Links" page. Their width follows the caption measured in the
 * underlined link font and stops at MaxRight, and only the text is hit. A release posts the id and
 * opens the item's page, even when the item is disabled; the launches member collects the opened
 * addresses.
 */
#include "uikit/ui_link_item.h"

#include <gtest/gtest.h>

#include "platform/ui/device_context.h"
#include "recorded_launches.h"
#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace {

using namespace UiCtrl;

class UILinkItemTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SkinResources::Instance().SetLanguage(0, "English.dat");
  }

  SkinTestFolder folder;
  RecordedLaunches launches;
};

TEST_F(UILinkItemTest, AsWideAsItsCaptionUpToMaxRight) {
  PageHost host({420, 80});
  ASSERT_EQ(host.Fill("Links"), 0);
  ui::Surface none(0, 0);
  ui::DeviceContext measure(none);
  measure.SelectFont(SkinResources::Instance().GetFont(16, 500, ui::Underline::Yes));
  // Measured on an empty surface with the font the link draws with (height 16, weight 500,
  // underlined), so the expected right edge is item 1's left of 10 plus this width.
  int32_t width = measure.GetTextExtent("Open the page").width;
  ASSERT_GT(width, 20);
  EXPECT_EQ(host.page.GetItem(1)->GetRect().right, 10 + width);
  EXPECT_EQ(host.page.GetItem(2)->GetRect().right, 80) << "cut at MaxRight";
  EXPECT_EQ(host.page.HitTest({10 + width + 5, 20}), nullptr) << "beside the text is no link";

  SkinResources::Instance().SetLanguage(1, "Japanese.dat");  // no "Link" there
  EXPECT_TRUE(host.page.GetItem(1)->ReloadCaption());
  // Without a caption, the link shrinks to zero width at its left of 10.
  EXPECT_EQ(host.page.GetItem(1)->GetRect().right, 10);
}

TEST_F(UILinkItemTest, AReleasePostsAndOpensThePageIfAny) {
  PageHost host({420, 80});
  ASSERT_EQ(host.Fill("Links"), 0);
  host.Click({15, 20});
  EXPECT_EQ(host.page.commands, (std::vector<TestPage::Command>{{1, 0}}));
  EXPECT_TRUE(launches.opened.empty()) << "no address";

  host.Click({15, 50});
  EXPECT_EQ(host.page.commands.back(), (TestPage::Command{2, 0}));
  ASSERT_EQ(launches.opened.size(), 1u);
  EXPECT_EQ(launches.opened[0], "file://" + folder.Root() + "help/index.html");

  // Disabling changes the look only: the release still posts and opens.
  host.page.GetItem(2)->Enable(false);
  host.Click({15, 50});
  EXPECT_EQ(host.page.commands.size(), 3u);
  EXPECT_EQ(launches.opened.size(), 2u);
}

}  // namespace
