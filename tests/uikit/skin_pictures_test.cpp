/*
 * Checks the picture button (6) and the image button (9) on a 100 x 40 page filled from the skin
 * element "Pictures". Each state draws its own picture, and disabling forces the disable picture.
 * A click leaves the button hovered and posts its id only while it is enabled and visible.
 */
#include "uikit/skin_pictures.h"

#include <gtest/gtest.h>

#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace ui {
// Declared here so the test's embedded pictures can be handed to SetResourceModule.
EmbeddedBitmapTable UikitTestBitmaps();
}

namespace {

using namespace UiCtrl;

class SkinPicturesTest : public ui::testing::UiTest {};

// The picture button (6, embedded pictures 10 to 13) and the image button (9, Res/Eng images)
// show the picture of their state; a disabled one shows its disable picture also when the
// window left it normal or hovered.
TEST_F(SkinPicturesTest, ThePictureOfEachState) {
  SkinTestFolder folder;
  // Button 6 now draws from the test's embedded table.
  SkinResources::Instance().SetResourceModule(ui::UikitTestBitmaps());
  PageHost host({100, 40});
  ASSERT_EQ(host.Fill("Pictures"), 0);
  struct Case {
    ItemState state;
    bool enabled;
    ui::Argb picture;  // button 6
    ui::Argb image;    // button 9
  };
  const Case cases[] = {
      {ItemState::Normal, true, 0xFFC80000, 0xFFDC2828},
      {ItemState::Over, true, 0xFF00C800, 0xFF28DC28},
      {ItemState::Click, true, 0xFF0000C8, 0xFF2828DC},
      {ItemState::Disable, false, 0xFF646464, 0xFF787878},
      {ItemState::Normal, false, 0xFF646464, 0xFF787878},
      {ItemState::Over, false, 0xFF646464, 0xFF787878},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << (c.enabled ? "" : " disabled"));
    for (int32_t id : {6, 9}) {
      host.page.GetItem(id)->Enable(c.enabled);
      host.page.GetItem(id)->SetState(c.state, nullptr);
    }
    host.page.Repaint();
    // (5, 5) lies on button 6 and (55, 5) on button 9.
    EXPECT_EQ(host.PixelAt({5, 5}), c.picture);
    EXPECT_EQ(host.PixelAt({55, 5}), c.image);
  }
}

TEST_F(SkinPicturesTest, AReleaseShowsTheButtonHoveredAndPostsItsId) {
  SkinTestFolder folder;
  PageHost host({100, 40});
  ASSERT_EQ(host.Fill("Pictures"), 0);
  host.Click({5, 5});
  EXPECT_EQ(host.page.GetItem(6)->GetState(), ItemState::Over) << "not left pressed";
  host.Click({55, 5});
  host.page.GetItem(9)->Enable(false);
  host.Click({55, 5});
  host.page.GetItem(9)->Enable(true);
  host.page.GetItem(9)->Show(false);
  host.Click({55, 5});
  // The commands are posted, so they reach the page only after pumping.
  ui::PumpUntilIdle();
  // The clicks on 9 while disabled and while hidden post nothing.
  EXPECT_EQ(host.page.commands, (std::vector<TestPage::Command>{{6, 0}, {9, 0}}));
}

}  // namespace
