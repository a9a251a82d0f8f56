/*
 * Checks the windowless push button on a page built from the skin's "Buttons" element: the picture
 * drawn for each state, style and enable setting, the transparent rounded ends of wide buttons,
 * and the commands and captions that come from releases and language changes. Each test makes its
 * own skin folder and page host, and reads pixels back from the host after a repaint.
 */
#include "uikit/ui_btn_without_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace ui {
// Declared here and handed to SkinResources through SetResourceModule, so the buttons draw the
// solid-colour test pictures.
EmbeddedBitmapTable UikitTestBitmaps();
}

namespace {

using namespace UiCtrl;

class UiBtnWithoutWndTest : public ui::testing::UiTest {};

// Each channel within a few steps: the corners' smoothing leaves a trace.
bool Near(ui::Argb a, ui::Argb b) {
  // Walks blue, green, red and alpha in turn (shifts 0, 8, 16, 24); for example 0xFF808080 against
  // 0xFF848080 passes with a red gap of 4, while 0xFF858080 fails with a gap of 5.
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 4) return false;
  }
  return true;
}

// The test pictures are solid colours: set A of styles 0 and 2 is red (204 normal, 203 over,
// 205 click, 202 disable), set B green (200, 199, 201), a button's own pictures 10 to 13.
TEST_F(UiBtnWithoutWndTest, PicturesOfEachStateAndStyle) {
  SkinTestFolder folder;
  SkinResources::Instance().SetResourceModule(ui::UikitTestBitmaps());
  PageHost host({320, 240});
  ASSERT_EQ(host.Fill("Buttons"), 0);
  struct Case {
    const char* name;
    int32_t id;
    ItemState state;
    bool enabled;
    ui::Argb expected;
  };
  const Case cases[] = {
      {"style 0, set A", 1, ItemState::Normal, true, 0xFFFF0000},
      {"style 0 over", 1, ItemState::Over, true, 0xFFFF8000},
      {"style 0 click", 1, ItemState::Click, true, 0xFFFF0080},
      {"style 0 disabled", 1, ItemState::Normal, false, 0xFF800000},
      {"style 1, set B", 2, ItemState::Normal, true, 0xFF00FF00},
      {"style 1 over", 2, ItemState::Over, true, 0xFF80FF00},
      {"own pictures", 3, ItemState::Normal, true, 0xFFC80000},
      {"own over", 3, ItemState::Over, true, 0xFF00C800},
      {"own click", 3, ItemState::Click, true, 0xFF0000C8},
      {"disabled style 0: always set A's", 3, ItemState::Over, false, 0xFF800000},
      {"normal without over: the shared set", 4, ItemState::Normal, true, 0xFFFF0000},
  };
  // Each case sets enable and state, repaints, and samples 4 pixels in from the top-left corner,
  // away from the smoothed rounded corner. It then re-enables the button, so a later case on the
  // same id starts enabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiItem* button = host.page.GetItem(c.id);
    button->Enable(c.enabled);
    button->SetState(c.state, nullptr);
    host.page.Repaint();
    ui::Rect rect = button->GetRect();
    EXPECT_EQ(host.PixelAt({rect.left + 4, rect.top + 4}), c.expected);
    EXPECT_EQ(button->GetState(), c.enabled ? c.state : ItemState::Disable)
        << "a disabled button is drawn in the disable state whatever the window set";
    button->Enable(true);
  }
}

// Wide buttons are drawn in slices from the rounded picture: the corners stay transparent (the
// page's fill shows through) at both ends, and the middle is the picture's middle.
TEST_F(UiBtnWithoutWndTest, WideButtonsKeepTheirRoundedEnds) {
  SkinTestFolder folder;
  PageHost host({320, 240});
  ASSERT_EQ(host.Fill("Buttons"), 0);
  auto picture = SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, 204);
  ASSERT_NE(picture, nullptr);
  // Without a transparent corner in the picture, the corner checks below would prove nothing.
  ASSERT_EQ(picture->PixelAt(0, 0) >> 24, 0u) << "the program's button pictures have round corners";
  // Row 26 is sampled in the picture and in each button at the fourth column from each end (left +
  // 3, and right - 4 because right is exclusive), so both ends must reproduce the picture's
  // middle.
  ui::Argb middle = picture->PixelAt(picture->Width() / 2, 26);
  ui::Argb fill = ui::ToArgb(UiSdkWndBase::kWindowFill);
  for (int32_t id : {5, 6}) {
    SCOPED_TRACE(id);
    ui::Rect rect = host.page.GetItem(id)->GetRect();
    // The rect's right and bottom are exclusive, hence the - 1 for the last column and row; Near
    // allows for the smoothing at the corners.
    EXPECT_PRED2(Near, host.PixelAt({rect.left, rect.top}), fill);
    EXPECT_PRED2(Near, host.PixelAt({rect.right - 1, rect.top}), fill);
    EXPECT_PRED2(Near, host.PixelAt({rect.left, rect.bottom - 1}), fill);
    EXPECT_PRED2(Near, host.PixelAt({rect.right - 1, rect.bottom - 1}), fill);
    EXPECT_EQ(host.PixelAt({rect.left + 3, rect.top + 26}), middle);
    EXPECT_EQ(host.PixelAt({rect.right - 4, rect.top + 26}), middle);
  }
  EXPECT_GT(UiBtnWithoutWnd::CapWidth(), 0) << "fixed by the first button drawn";
}

TEST_F(UiBtnWithoutWndTest, ReleaseOfAnEnabledButtonPostsItsId) {
  SkinTestFolder folder;
  SkinResources::Instance().SetLanguage(0, "English.dat");
  PageHost host({320, 240});
  ASSERT_EQ(host.Fill("Buttons"), 0);
  // The press at (20, 50) posts item 2's command. Item 1 is disabled before the click at (20, 10),
  // so that click adds nothing. The pump delivers what was posted before the list is compared.
  host.Click({20, 50});
  host.page.GetItem(1)->Enable(false);
  host.Click({20, 10});
  ui::PumpUntilIdle();
  EXPECT_EQ(host.page.commands, (std::vector<TestPage::Command>{{2, 0}}));

  UiItem* wide = host.page.GetItem(5);
  EXPECT_EQ(wide->GetShownCaption(), "Press me");
  SkinResources::Instance().SetLanguage(1, "Japanese.dat");
  EXPECT_TRUE(wide->ReloadCaption());
  EXPECT_EQ(wide->GetShownCaption(), "押す");
  EXPECT_FALSE(host.page.GetItem(1)->ReloadCaption()) << "no caption key";
}

}  // namespace
