/*
 * Checks checkable items on a page filled from the Checks page of a test skin folder. A release
 * toggles an item only inside its check area and sends the page a command with the new state. A
 * check shows as a change of pixels once the page is repainted.
 */
#include "uikit/checkable_item.h"

#include <gtest/gtest.h>

#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace {

using namespace UiCtrl;

class CheckableItemTest : public ui::testing::UiTest {};

// The check box (7), the image check button (10) and the image-and-text button (11) toggle on
// a release inside 160 x 16 pixels from their top-left corner, even when the item is larger;
// an image-and-text button with a background image (12) takes the whole item.
TEST_F(CheckableItemTest, ReleaseInsideTheCheckAreaToggles) {
  SkinTestFolder folder;
  PageHost host({320, 160});
  ASSERT_EQ(host.Fill("Checks"), 0);
  struct Case {
    const char* name;
    int32_t id;
    ui::Point offset;  // from the item's top-left corner
    bool toggles;
  };
  const Case cases[] = {
      {"box", 7, {5, 5}, true},
      {"box, right end of the area", 7, {159, 15}, true},
      {"box, 170 pixels in", 7, {170, 5}, false},
      {"box, below the area", 7, {10, 17}, false},
      {"image check", 10, {40, 8}, true},
      {"image check, 170 pixels in", 10, {170, 8}, false},
      {"image and text", 11, {10, 5}, true},
      {"image and text, below the area", 11, {10, 30}, false},
      {"background image: anywhere", 12, {250, 35}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* item = host.page.GetItemAs<CheckableItem>(c.id);
    ASSERT_NE(item, nullptr);
    // Cleared for each case, so only this case's commands are compared.
    host.page.commands.clear();
    ui::Rect rect = item->GetRect();
    host.Click({rect.left + c.offset.x, rect.top + c.offset.y});
    ui::PumpUntilIdle();
    EXPECT_EQ(item->GetCheck(), c.toggles);
    // A toggling case clicks twice and ends unchecked, so the next case also starts from
    // unchecked.
    if (c.toggles) {
      // The command carries the item id, with 1 when checked and 0 when unchecked.
      EXPECT_EQ(host.page.commands, (std::vector<TestPage::Command>{{c.id, 1}}));
      host.Click({rect.left + c.offset.x, rect.top + c.offset.y});
      ui::PumpUntilIdle();
      EXPECT_FALSE(item->GetCheck());
      EXPECT_EQ(host.page.commands.back(), (TestPage::Command{c.id, 0}));
    } else {
      EXPECT_TRUE(host.page.commands.empty());
    }
  }

  auto* box = host.page.GetItemAs<CheckableItem>(7);
  // A disabled box ignores the click and stays unchecked.
  box->Enable(false);
  host.Click({5, 5});
  ui::PumpUntilIdle();
  EXPECT_FALSE(box->GetCheck()) << "disabled";
}

TEST_F(CheckableItemTest, TheCheckStateShows) {
  SkinTestFolder folder;
  // The program's bitmaps are loaded so the check images can be drawn.
  SkinResources::Instance().SetResourceModule(ui::ProgramBitmaps());
  PageHost host({320, 160});
  ASSERT_EQ(host.Fill("Checks"), 0);
  auto* box = host.page.GetItemAs<CheckableItem>(7);
  auto* imageCheck = host.page.GetItemAs<CheckableItem>(10);
  // The box's unchecked look is only compared later, so the test does not depend on its exact
  // colour.
  ui::Argb uncheckedBox = host.PixelAt({6, 6});
  EXPECT_EQ(host.PixelAt({10, 40}), 0xFF0A0A0Au) << "uncheck.png";
  box->SetCheck(true);
  imageCheck->SetCheck(true);
  // Pixels are read after a repaint so the new check state is drawn.
  host.page.Repaint();
  EXPECT_NE(host.PixelAt({6, 6}), uncheckedBox);
  EXPECT_EQ(host.PixelAt({10, 40}), 0xFFFAFAFAu) << "check.png";
}

}  // namespace
