/*
 * Checks that CreateItemsFromXml turns one window element of the skin into items keyed by id in an
 * ItemTable, and that broken skins and missing pictures still leave a painted page. Each test
 * builds a SkinTestFolder first, and where captions matter it picks English.dat on the
 * SkinResources singleton before any item is made. The first test reads the table directly. The
 * other tests go through PageHost and read pixels back. The last test only checks the item count
 * and saves a picture for a person to look at.
 */
#include "uikit/create_items_from_xml.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "skin_test_folder.h"
#include "test_page.h"
#include "uikit/skin_resources.h"
#include "uikit/ui_btn_without_wnd.h"
#include "uikit/ui_check_btn.h"
#include "uikit/ui_check_btn_without_wnd.h"
#include "uikit/ui_filter_type_item.h"
#include "uikit/ui_img_button.h"
#include "uikit/ui_img_check_btn.h"
#include "uikit/ui_img_text_btn.h"
#include "uikit/ui_link_item.h"
#include "uikit/ui_pic_button.h"
#include "uikit/ui_static_item.h"

namespace {

using namespace UiCtrl;

// Adds nothing to ui::testing::UiTest; each test here shares its setup and teardown.
class CreateItemsFromXmlTest : public ui::testing::UiTest {};

TEST_F(CreateItemsFromXmlTest, OneItemPerElementWithAnIdAndAKnownType) {
  SkinTestFolder folder;
  SkinResources::Instance().SetLanguage(0, "English.dat");
  ItemTable table;
  // Every created item must report this handle from GetOwner, which the loop below checks.
  ui::WindowHandle owner(42);
  // 0 means the "Mixed" element was found, and the table is filled in place.
  ASSERT_EQ(CreateItemsFromXml(table, "Mixed", owner), 0);

  struct Expected {
    int32_t id;
    const std::type_info& type;
  };
  // Sorted by id. Ids 30 and 31 cover a repeated id and attributes with stray text.
  const Expected expected[] =
      {
          {2, typeid(UiCheckBtnWithoutWnd)}, {3, typeid(UiBtnWithoutWnd)},
          {4, typeid(UILinkItem)},           {5, typeid(UIStaticItem)},
          {6, typeid(UIPicButton)},          {7, typeid(UiCheckBtn)},
          {8, typeid(UIFilterTypeItem)},     {9, typeid(UIImgButton)},
          {10, typeid(UiImgCheckBtn)},       {11, typeid(UiImgTextBtn)},
          {30, typeid(UILinkItem)},  // the later of two elements with one id
          {31, typeid(UIStaticItem)},
      };
  // The size is checked before the loop because per-id checks alone would not notice extra items
  // made from elements that should have been skipped.
  ASSERT_EQ(table.size(), std::size(expected)) << "no items for a missing or zero id, types 1, "
                                                  "12, a word or none";
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_TRUE(table.count(e.id));
    // at() would throw on a missing id, but the ASSERT above ends the test first.
    const UiItem& item = *table.at(e.id);
    EXPECT_EQ(typeid(item), e.type);
    EXPECT_EQ(item.GetId(), e.id);
    EXPECT_EQ(item.GetOwner(), owner);
    // Every new item starts visible, enabled and Normal, whatever its type.
    EXPECT_TRUE(item.IsVisible());
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(item.GetState(), ItemState::Normal);
  }
  EXPECT_EQ(table.at(3)->GetType(), 3);
  // Style exists only on UiBtnWithoutWnd, hence the cast; a reference dynamic_cast to the wrong
  // type would throw std::bad_cast.
  EXPECT_EQ(dynamic_cast<UiBtnWithoutWnd&>(*table.at(3)).Style(), 1);
  EXPECT_EQ(table.at(3)->GetRect(), (ui::Rect{0, 30, 120, 66}));
  // The caption attribute is stored as a key, and the shown text is its translation from the
  // chosen language file.
  EXPECT_EQ(table.at(3)->GetCaptionKey(), "Button");
  EXPECT_EQ(table.at(3)->GetShownCaption(), "Press me");
  EXPECT_EQ(table.at(5)->GetShownCaption(), "Static text");
  // id "31x", type " 5", left "12px", top "abc", right "-5", bottom " 40": read like atoi.
  EXPECT_EQ(table.at(31)->GetRect(), (ui::Rect{12, 0, -5, 40}));
  EXPECT_EQ(table.at(31)->GetType(), 5);

  ItemTable none;
  // An unknown window name returns -1 and adds nothing to the table.
  EXPECT_EQ(CreateItemsFromXml(none, "NoSuchWindow", owner), -1);
  EXPECT_TRUE(none.empty());
}

TEST_F(CreateItemsFromXmlTest, ABrokenSkinLeavesThePageWithoutItemsButPainted) {
  // For the empty name the folder is built and its Resource.xml then removed. The three runs cover
  // a missing, an unparsable and a wrongly rooted skin.
  for (const char* skin : {"", "malformed.xml", "wrong_root.xml"}) {
    SCOPED_TRACE(*skin ? skin : "no Resource.xml");
    SkinTestFolder folder(skin);
    if (!*skin) folder.Remove("Resource.xml");
    PageHost host({200, 100});
    EXPECT_EQ(host.Fill("Mixed"), -1);
    EXPECT_TRUE(host.page.Items().empty());
    // A failed fill still paints the window's background, so the page shows up empty rather than
    // unpainted.
    EXPECT_EQ(host.PixelAt({100, 50}), ui::ToArgb(UiSdkWndBase::kWindowFill));
  }
}

TEST_F(CreateItemsFromXmlTest, MissingPicturesAndImagesDrawNothingButTheCaption) {
  SkinTestFolder folder;
  folder.Remove("Res/Eng/normal.png");
  SkinResources::Instance().SetLanguage(0, "English.dat");
  // With normal.png deleted and no resource module set, the pictures can be found neither on disk
  // nor embedded.
  SkinResources::Instance().SetResourceModule({});  // no embedded pictures at all
  PageHost host({400, 340});
  ASSERT_EQ(host.Fill("Mixed"), 0);
  // The picture button and the image button leave the fill; the push button still shows its
  // caption.
  EXPECT_EQ(host.PixelAt({20, 130}), ui::ToArgb(UiSdkWndBase::kWindowFill));
  EXPECT_EQ(host.PixelAt({10, 240}), ui::ToArgb(UiSdkWndBase::kWindowFill));
  // Counts pixels in item 3's rectangle, (0,30) to (120,66), whose lowest byte is above 0xC0. More
  // than 10 such pixels means caption text was drawn there.
  int lit = 0;
  for (int x = 0; x < 120; ++x) {
    for (int y = 30; y < 66; ++y) lit += (host.PixelAt({x, y}) & 0xFF) > 0xC0;
  }
  EXPECT_GT(lit, 10);
}

}  // namespace

namespace {

// Every item type with the program's own images and texts, saved for a look:
// build/ui-screens/uikit-items.png.
// Saves a picture only, for a person to look at.
using CreateItemsFromXmlScreens = CreateItemsFromXmlTest;

// Only the count of 14 items and the save are checked; the picture itself is for a person to look
// at.
TEST_F(CreateItemsFromXmlScreens, EveryItemTypeWithTheProgramsAssets) {
  SkinTestFolder folder("all_items.xml");
  folder.UseProgramAssets();
  SkinResources::Instance().SetLanguage(0, "English.dat");
  PageHost host({640, 360});
  ASSERT_EQ(host.Fill("AllItems"), 0);
  EXPECT_EQ(host.page.Items().size(), 14u);
  // The check and text states are set after Fill, and Repaint draws them before the save.
  host.page.GetItemAs<UIFilterTypeItem>(8)->SetCheck(true);
  host.page.GetItemAs<UIFilterTypeItem>(8)->SetText(".jpg;.jpeg;.png;.gif;");
  host.page.GetItemAs<UiImgCheckBtn>(10)->SetCheck(true);
  host.page.GetItemAs<UiCheckBtnWithoutWnd>(2)->SetCheck(true);
  host.page.Repaint();
  EXPECT_TRUE(ui::SaveWindowPng(host.host.Handle(), ui::testing::ScreenPath("uikit-items.png")));
}

}  // namespace
