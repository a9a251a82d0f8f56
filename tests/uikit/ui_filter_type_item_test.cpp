/*
 * Checks the file-type filter row, item 100 of the "FilterRows" page. A press on its check image
 * toggles, while a press elsewhere selects; the row is filled brighter while hovered or selected;
 * the owner's extension list is drawn only when it fits; and a user's name is written to
 * English.dat and kept across languages. The fixture builds a fresh host after UiTest::SetUp and
 * destroys it before UiTest::TearDown, the reverse of the setup order.
 */
#include "uikit/ui_filter_type_item.h"

#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "platform/ui/device_context.h"
#include "platform/ui/surface.h"
#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"

namespace {

using namespace UiCtrl;

class UIFilterTypeItemTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SkinResources::Instance().SetLanguage(0, "English.dat");
    host = std::make_unique<PageHost>(ui::Size{420, 60});
    ASSERT_EQ(host->Fill("FilterRows"), 0);
    row = host->page.GetItemAs<UIFilterTypeItem>(100);
    ASSERT_NE(row, nullptr);
  }
  void TearDown() override {
    host.reset();
    UiTest::TearDown();
  }

  // As a member, the skin folder is made before SetUp and outlives the host, which TearDown has
  // already reset.
  SkinTestFolder folder;
  std::unique_ptr<PageHost> host;
  UIFilterTypeItem* row = nullptr;
};

// The check image (20 x 20) sits 10 pixels from the left, centred in the 40-pixel row.
TEST_F(UIFilterTypeItemTest, APressOnTheCheckImageTogglesElsewhereSelects) {
  EXPECT_EQ(row->CheckImageRect(), (ui::Rect{10, 10, 30, 30}));
  struct Case {
    const char* name;
    ui::Point point;
    TestPage::Command command;
    bool checked;
    bool selected;
  };
  const Case cases[] = {
      {"on the image", {20, 20}, {100, 1}, true, false},
      {"two pixels off its corner", {8, 8}, {100, 1}, false, false},
      {"three pixels off", {33, 20}, {100, 0}, false, true},
      {"on the text", {200, 20}, {100, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only selection and commands are reset between cases. The check carries over, so each case's
    // expected check depends on the cases before it.
    row->SetSelected(false);
    host->page.commands.clear();
    host->Press(c.point);
    EXPECT_EQ(host->page.commands, std::vector<TestPage::Command>{c.command}) << "at the press";
    host->Release(c.point);
    EXPECT_EQ(row->GetCheck(), c.checked);
    EXPECT_EQ(row->IsSelected(), c.selected);
  }
}

TEST_F(UIFilterTypeItemTest, FilledBrighterWhileHoveredOrSelected) {
  // (395, 5) lies in the row's fill, clear of its text; (300, 50) is below the 40-pixel row, so
  // the row is not hovered.
  host->Move({300, 50});
  EXPECT_EQ(host->PixelAt({395, 5}), ui::ToArgb(0x302010));
  host->Move({300, 20});
  EXPECT_EQ(host->PixelAt({395, 5}), ui::ToArgb(0x605040));
  // The mouse leaves first, so the bright fill after SetSelected comes from the selection alone.
  host->Move({300, 50});
  row->SetSelected(true);
  host->page.Repaint();
  EXPECT_EQ(host->PixelAt({395, 5}), ui::ToArgb(0x605040));
}

// The owner's list shows whenever it is no wider than the row less 10 pixels, cut short where
// the name leaves less room; only a wider list gives way to the caption, which is short
// ("JPG, PNG" ends before x 200).
TEST_F(UIFilterTypeItemTest, TheOwnersListShowsUnlessItIsWiderThanTheRow) {
  ui::Surface scratch(4, 4);
  ui::DeviceContext measure(scratch);
  ui::FontScope font(measure, SkinResources::Instance().GetFont(16, 400, ui::Underline::No));
  // Appends ".abc;" while the longer string still measures within `width`: if each piece added 30
  // pixels, a width of 230 would give seven pieces, since an eighth would reach 240.
  auto listOfWidth = [&](int32_t width) {
    std::string list;
    while (measure.GetTextExtent(list + ".abc;").width <= width) list += ".abc;";
    return list;
  };
  int32_t room = row->GetRect().Width() - 10;
  const struct {
    const char* name;
    std::string list;
    bool inkOnTheRight;
  } cases[] = {
      {"fits beside the name", listOfWidth(230), true},
      {"fits the row, not the room beside the name", listOfWidth(room), true},
      {"wider than the row", listOfWidth(room) + ".abc;", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row->SetText(c.list);
    host->page.Repaint();
    bool ink = false;
    // Scans x 220 to 299 and y 12 to 27 for any pixel other than the plain fill. The caption ends
    // before x 200, and the row is neither hovered nor selected here, so any ink found there is
    // the list.
    for (int32_t x = 220; x < 300 && !ink; ++x) {
      for (int32_t y = 12; y < 28 && !ink; ++y) ink = host->PixelAt({x, y}) != ui::ToArgb(0x302010);
    }
    EXPECT_EQ(ink, c.inkOnTheRight);
  }
}

TEST_F(UIFilterTypeItemTest, AUserNameIsKeptInEnglishDatInEveryLanguage) {
  EXPECT_EQ(row->GetShownCaption(), "JPG, PNG") << "no name yet: the translated caption";
  EXPECT_TRUE(row->Rename("Holiday pictures"));
  EXPECT_EQ(row->GetShownCaption(), "Holiday pictures");
  EXPECT_EQ(platform::ReadProfileString(folder.UserPath("English.dat"), "string", "PhotoName"),
            "Holiday pictures");

  SkinResources::Instance().SetLanguage(1, "Japanese.dat");
  EXPECT_TRUE(row->ReloadCaption());
  EXPECT_EQ(row->GetShownCaption(), "Holiday pictures");
}

}  // namespace
