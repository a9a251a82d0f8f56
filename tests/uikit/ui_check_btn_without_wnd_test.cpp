/*
 * Checks the windowless check button as a radio entry on the "Entries" page: its root and two
 * captions, the hover fill, the toggle and command at the press, and the box picture when
 * unchecked, checked and disabled.
 */
#include "uikit/ui_check_btn_without_wnd.h"

#include <gtest/gtest.h>

#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace ui {
EmbeddedBitmapTable UikitTestBitmaps();
}

namespace {

using namespace UiCtrl;

class UiCheckBtnWithoutWndTest : public ui::testing::UiTest {};

TEST_F(UiCheckBtnWithoutWndTest, APressTogglesAndACheckedRadioStaysLit) {
  SkinTestFolder folder;
  SkinResources::Instance().SetLanguage(0, "English.dat");
  SkinResources::Instance().SetResourceModule(ui::UikitTestBitmaps());
  PageHost host({220, 40});
  ASSERT_EQ(host.Fill("Entries"), 0);
  auto* entry = host.page.GetItemAs<UiCheckBtnWithoutWnd>(2);
  EXPECT_TRUE(entry->IsRadio());
  EXPECT_EQ(entry->Root(), 1);
  EXPECT_EQ(entry->GetShownCaption(), "Radio one");
  EXPECT_EQ(entry->SecondCaption(), "Radio two");

  host.Move({100, 12});
  EXPECT_EQ(host.PixelAt({190, 3}), ui::ToArgb(UiCheckBtnWithoutWnd::kHoverFill));
  EXPECT_EQ(host.PixelAt({8, 12}), 0xFFA000A0u) << "the unchecked box, picture 21";
  // The check and the command both come at the press, before any release.
  host.Press({100, 12});
  EXPECT_TRUE(entry->GetCheck());
  EXPECT_EQ(host.page.commands, (std::vector<TestPage::Command>{{2, 0}})) << "at the press";
  host.Release({100, 12});
  // With the mouse away from the entry the hover fill is gone, but a checked radio keeps the radio
  // fill in the band.
  host.Move({100, 35});
  EXPECT_EQ(host.PixelAt({190, 3}), ui::ToArgb(UiCheckBtnWithoutWnd::kRadioFill));
  EXPECT_EQ(host.PixelAt({8, 12}), 0xFFA0A000u) << "the checked box, picture 22";

  entry->Enable(false);
  host.page.Repaint();
  EXPECT_EQ(host.PixelAt({8, 12}), 0xFF5A5A5Au) << "the disabled box, picture 23";
}

}  // namespace
