// The toolkit's gallery: every item type in every state, the message box with one, two and three
// buttons, the wait tip, the main window's caption and the skinned scroll bars, drawn from the
// program's own assets (the Resource.xml, Res/Eng, language files and embedded pictures the
// build puts in build/bin) and saved as PNG files in build/ui-screens, to be looked at.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/text_format.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window_system.h"
#include "test_page.h"
#include "uikit/checkable_item.h"
#include "uikit/common_tip_dlg.h"
#include "uikit/kest_message_box.h"
#include "uikit/skin_resources.h"
#include "uikit/skin_scroll_wnd.h"

namespace {

using namespace ui;
using UiCtrl::ItemState;

// One row of the gallery: an item of the program's skin (window element and id), or, for the
// types the skin does not use, an element written here over the program's pictures and texts.
struct Row {
  // The row's name drawn at the left, with the type number first.
  const char* label;
  const char* window;  // null: `element` is the item
  // With `window` set, the id of the source element inside that window element.
  int32_t id;
  // The source's left, top, right and bottom give only the cell size, since every copy is moved
  // into the grid.
  const char* element;
};

// Type 3 and type 11 each get two rows from different windows of the skin. All ten types from 2 to
// 11 appear at least once, which EveryItemTypeInEveryState checks.
const Row kRows[] = {
    {"2 UiCheckBtnWithoutWnd", nullptr, 0,
     R"(<Entry type="2" left="0" top="0" right="200" bottom="24" caption1="KB" caption2="MB")"
     R"( normal="193" radio="1"/>)"},
    {"3 UiBtnWithoutWnd, style 1", "MessageBox", 501, nullptr},
    {"3 UiBtnWithoutWnd, style 0", "MessageBox", 500, nullptr},
    {"4 UILinkItem", "FileTypeFilterWnd", 106, nullptr},
    {"5 UIStaticItem", "FileSizeFilterWnd", 111, nullptr},
    {"6 UIPicButton", nullptr, 0,
     R"(<Pic type="6" left="0" top="0" right="40" bottom="30" normal="560" over="561")"
     R"( click="562" disable="563"/>)"},
    {"7 UiCheckBtn", nullptr, 0,
     R"(<Check type="7" left="0" top="0" right="200" bottom="16" caption="HiddenFiles"/>)"},
    {"8 UIFilterTypeItem", "FileTypeFilterWnd", 100, nullptr},
    {"9 UIImgButton", "SelFileType", 104, nullptr},
    {"10 UiImgCheckBtn", "FileSizeFilterWnd", 100, nullptr},
    {"11 UiImgTextBtn, home", "SelFileType", 100, nullptr},
    {"11 UiImgTextBtn, tab", "ScanResultPageWnd", 105, nullptr},
};

struct Column {
  const char* label;
  bool needsCheck;  // only for items with a check state
  // Called on the built item of this column in each row, before the repaint.
  std::function<void(UiCtrl::UiItem&)> apply;
};

// The last two columns cast to CheckableItem, so they are laid out only for the types IsCheckable
// lists.
const Column kColumns[] = {
    {"normal", false, [](UiCtrl::UiItem&) {}},
    {"over", false, [](UiCtrl::UiItem& item) { item.SetState(ItemState::Over, nullptr); }},
    {"click", false, [](UiCtrl::UiItem& item) { item.SetState(ItemState::Click, nullptr); }},
    {"disabled", false, [](UiCtrl::UiItem& item) { item.Enable(false); }},
    {"checked", true,
     [](UiCtrl::UiItem& item) { dynamic_cast<UiCtrl::CheckableItem&>(item).SetCheck(true); }},
    {"checked, over", true,
     [](UiCtrl::UiItem& item) {
       dynamic_cast<UiCtrl::CheckableItem&>(item).SetCheck(true);
       item.SetState(ItemState::Over, nullptr);
     }},
};

// Column c starts at kLabelWidth + c × (kMaxCellWidth + kGap); column 2 starts at 190 + 2 × 326 =
// 842.
constexpr int32_t kLabelWidth = 190;
constexpr int32_t kHeaderHeight = 30;
// Wider items are narrowed to this width so that every column lines up.
constexpr int32_t kMaxCellWidth = 310;
constexpr int32_t kGap = 16;
constexpr ColorRef kLabelColor = 0xC8C0BC;

// With fewer than ten columns, each (row, column) pair gives a distinct id; row 3, column 2 gives
// 1032.
int32_t ItemId(size_t row, size_t column) {
  return static_cast<int32_t>(1000 + 10 * row + column);
}

// The page the gallery items live on, with the row and column names beside them.
class GalleryPage : public TestPage {
 public:
  // Filled by WriteGallerySkin with the column and row names and their rectangles in page
  // coordinates.
  std::vector<std::pair<Rect, std::string>> labels;

 protected:
  // Draws the names over the page on each repaint, in 13-pixel Arial and kLabelColor.
  void DrawForeground(DeviceContext& dc) override {
    FontScope font(dc, Font("Arial", 13), kLabelColor);
    for (const auto& [rect, text] : labels) dc.DrawText(text, rect, DT_VCENTER | DT_SINGLELINE);
  }
};

class GalleryTest : public ui::testing::UiTest {
 protected:
  // The program folder is a copy of ZZ_BIN_DIR, so the rewritten skin goes into the copy and not
  // into the build output.
  GalleryTest() : folder(ZZ_BIN_DIR) {}

  // The program's skin with a "Gallery" element of kRows × kColumns items laid out in a grid;
  // fills `labels` and `pageSize`.
  void WriteGallerySkin(std::vector<std::pair<Rect, std::string>>& labels) {
    tinyxml2::XMLDocument skin;
    EXPECT_EQ(skin.LoadFile((folder.Root() + "Resource.xml").c_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = skin.RootElement();
    // Gallery is added under the program's own root, so FindSource still finds the skin's real
    // windows in the same document.
    tinyxml2::XMLElement* gallery = root->InsertNewChildElement("Gallery");
    // Rows start below the strip holding the column names.
    int32_t y = kHeaderHeight;
    int32_t widest = 0;
    for (size_t c = 0; c < std::size(kColumns); ++c) {
      // Each column header spans from y = 4 to kHeaderHeight and is one cell plus one gap wide.
      labels.push_back(
          {Rect{kLabelWidth + static_cast<int32_t>(c) * (kMaxCellWidth + kGap), 4,
                kLabelWidth + static_cast<int32_t>(c + 1) * (kMaxCellWidth + kGap), kHeaderHeight},
           kColumns[c].label});
    }
    for (size_t r = 0; r < std::size(kRows); ++r) {
      const tinyxml2::XMLElement* source = FindSource(skin, kRows[r]);
      // This ASSERT returns only from WriteGallerySkin; the test's HasFailure check then stops the
      // test.
      ASSERT_NE(source, nullptr) << kRows[r].label;
      int32_t width =
          std::min(source->IntAttribute("right") - source->IntAttribute("left"), kMaxCellWidth);
      int32_t height = source->IntAttribute("bottom") - source->IntAttribute("top");
      labels.push_back({Rect{8, y, kLabelWidth, y + std::max(height, 20)}, kRows[r].label});
      int32_t type = source->IntAttribute("type");
      for (size_t c = 0; c < std::size(kColumns); ++c) {
        // Items without a check state skip the check columns, which leaves gaps in their row.
        if (kColumns[c].needsCheck && !IsCheckable(type)) continue;
        // Each column gets its own deep copy in `skin`, so setting its attributes leaves the
        // source element unchanged.
        auto* item = source->DeepClone(&skin)->ToElement();
        int32_t left = kLabelWidth + static_cast<int32_t>(c) * (kMaxCellWidth + kGap);
        // A link's "MaxRight" is a place in its window: it moves with the link.
        if (int32_t maxRight = source->IntAttribute("MaxRight")) {
          // A link at left 30 with MaxRight 300, moved to left 190, gets MaxRight 460.
          item->SetAttribute("MaxRight", maxRight + left - source->IntAttribute("left"));
        }
        item->SetAttribute("id", ItemId(r, c));
        item->SetAttribute("left", left);
        item->SetAttribute("top", y);
        item->SetAttribute("right", left + width);
        item->SetAttribute("bottom", y + height);
        gallery->InsertEndChild(item);
        // Tracks the right edge of the farthest column used, plus a gap, which becomes the page
        // width.
        widest = std::max(widest, left + kMaxCellWidth + kGap);
      }
      // Each row is at least 20 pixels tall so that its label fits, then a gap follows.
      y += std::max(height, 20) + kGap;
    }
    // WriteSkin also resets the skin service, so CreateFrom reads the new Gallery element.
    folder.WriteSkin(PrintedSkin(skin));
    pageSize = {widest, y};
  }

  // The types the check columns are laid out for; those columns cast their items to CheckableItem.
  static bool IsCheckable(int32_t type) {
    return type == 2 || type == 7 || type == 8 || type == 10 || type == 11;
  }

  const tinyxml2::XMLElement* FindSource(tinyxml2::XMLDocument& skin, const Row& row) {
    if (!row.window) {
      // Standalone documents are kept in `own` for the fixture's lifetime, because the returned
      // element belongs to its document.
      own.emplace_back(std::make_unique<tinyxml2::XMLDocument>());
      own.back()->Parse(row.element);
      return own.back()->RootElement();
    }
    // A missing window or id gives null, which the caller reports with the row's label.
    const tinyxml2::XMLElement* window = skin.RootElement()->FirstChildElement(row.window);
    for (auto* item = window ? window->FirstChildElement() : nullptr; item;
         item = item->NextSiblingElement()) {
      if (item->IntAttribute("id") == row.id) return item;
    }
    return nullptr;
  }

  static std::string PrintedSkin(tinyxml2::XMLDocument& skin) {
    tinyxml2::XMLPrinter printer;
    skin.Print(&printer);
    return printer.CStr();
  }

  void SaveAndKeep(WindowHandle window, const std::string& name) {
    std::string path = ui::testing::ScreenPath(name);
    EXPECT_TRUE(SaveWindowPng(window, path)) << path;
  }

  DialogTestFolder folder;
  std::vector<std::unique_ptr<tinyxml2::XMLDocument>> own;
  Size pageSize;
};

TEST_F(GalleryTest, EveryItemTypeInEveryState) {
  GalleryPage page;
  WriteGallerySkin(page.labels);
  ASSERT_FALSE(HasFailure());
  ui::testing::RecordingWindow host;
  host.fill = 0x1C1A17;
  ASSERT_TRUE(host.CreateAt({}, {0, 0, pageSize.width + 20, pageSize.height + 20}));
  // The page sits at (10,10) in the host, which is 20 pixels larger than pageSize in each
  // direction.
  ASSERT_EQ(page.CreateFrom(host.Handle(), Rect::FromSize({10, 10}, pageSize), "Gallery"), 0);

  std::set<int32_t> types;
  for (size_t r = 0; r < std::size(kRows); ++r) {
    for (size_t c = 0; c < std::size(kColumns); ++c) {
      UiCtrl::UiItem* item = page.GetItem(ItemId(r, c));
      // Skipped check cells were never created, so GetItem returns null for them.
      if (!item) continue;
      types.insert(item->GetType());
      kColumns[c].apply(*item);
    }
  }
  // Confirms that the skin produced at least one item of every type from 2 to 11.
  EXPECT_EQ(types, (std::set<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  page.Repaint();
  PumpUntilIdle();

  // Every item in every state draws something: more than one colour in its rectangle.
  auto dc = GetDC(host.Handle());
  ASSERT_NE(dc, nullptr);
  for (auto& [id, item] : page.Items()) {
    // Moves the page-coordinate rect by the page's (10,10) origin, plus one pixel in x, into host
    // coordinates.
    Rect r = item->GetRect().Offset(10 + 1, 10);
    std::set<Argb> colours;
    // Scanning stops at the second colour found, so a large item is read only as far as needed.
    for (int32_t y = r.top; y < r.bottom && colours.size() < 2; ++y) {
      for (int32_t x = r.left; x < r.right && colours.size() < 2; ++x) {
        colours.insert(dc->Target().PixelAt(x, y));
      }
    }
    EXPECT_GE(colours.size(), 2u) << "item " << id << " drew nothing";
  }
  SaveAndKeep(host.Handle(), "gallery_items.png");
}

TEST_F(GalleryTest, MessageBoxesWithOneTwoAndThreeButtons) {
  SkinResources& skin = SkinResources::Instance();
  struct Box {
    const char* file;
    uint32_t type;
    std::string message;
    std::vector<std::string> texts;
  };
  const Box boxes[] = {
      {"gallery_message_box_1.png", MB_OK, skin.TranslateCaption("SelectFirst"), {}},
      {"gallery_message_box_2.png",
       MB_YESNO | MB_ICONQUESTION,
       skin.TranslateCaption("ExitNow"),
       {}},
      {"gallery_message_box_3.png",
       MB_YESNO,
       skin.TranslateCaption("RemovedToTrash"),
       {"Keep", "Move to trash", skin.TranslateCaption("Cancel")}},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.file);
    // Each box is built, configured and run to completion before the next one starts.
    KestMessageBox box({});
    box.SetMessage(b.message);
    box.SetTitle(skin.TranslateCaption("caption"));
    box.SetType(b.type);
    // Only the three-button box is given its own button texts.
    if (b.texts.size() == 3) box.SetButtonTexts(b.texts[0], b.texts[1], b.texts[2]);
    RunScripted(
        box, [&] { return box.DoModal(); },
        [&] {
          // The first button hovered, as under the mouse.
          UiCtrl::UiItem* first = box.GetClientItem(KestMessageBox::kFirstButtonId);
          ASSERT_NE(first, nullptr);
          inject::MouseMove(box.ClientWindow(), Middle(first->GetRect()));
          PumpUntilIdle();
          SaveAndKeep(box.Handle(), b.file);
          // Ending the box from the script keeps RunScripted from returning kLeftRunning.
          box.EndDialog(0);
        });
  }
}

TEST_F(GalleryTest, WaitTip) {
  std::atomic<int32_t> finished{0};
  // `finished` stays 0 for the whole test, and the script ends the dialog itself.
  CommonTipDlg tip({}, SkinResources::Instance().TranslateCaption("Refreshing"), &finished);
  RunScripted(
      tip, [&] { return tip.DoModal(); },
      [&] {
        PumpFor(350);  // a few frames on
        SaveAndKeep(tip.Handle(), "gallery_wait_tip.png");
        tip.EndDialog(0);
      });
}

TEST_F(GalleryTest, MainWindowCaption) {
  HomeBaseDialog dialog(HomeBaseDialog::kHomeTemplate);
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        SetWindowText(dialog.Handle(), SkinResources::Instance().TranslateCaption("caption"));
        // Hovering the minimize button puts it in its over state for the picture.
        inject::MouseMove(dialog.Handle(),
                          Middle(dialog.GetCaptionItem(HomeBaseDialog::kMinimizeId)->GetRect()));
        PumpUntilIdle();
        SaveAndKeep(dialog.Handle(), "gallery_main_caption.png");
        dialog.EndDialog(0);
      });
}

TEST_F(GalleryTest, SkinnedScrollBars) {
  // The same bitmap skins the tree's bars and the stand-alone horizontal bar.
  auto skin = SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, 1008);
  ASSERT_NE(skin, nullptr);
  ui::testing::RecordingWindow host;
  host.fill = 0x2B211C;
  ASSERT_TRUE(host.CreateAt({}, {0, 0, 420, 300}));
  TreeCtrl tree;
  ASSERT_TRUE(tree.Create(host.Handle(), {10, 10, 310, 250}, TVS_HASBUTTONS, 1000));
  tree.SetBkColor(0x241C17);
  tree.SetTextColor(0xEECEC9);
  ShowWindow(tree.Handle(), SW_SHOW);
  // The rows give the tree content to scroll, and the wheel below scrolls it before the save.
  for (int i = 0; i < 200; ++i) tree.InsertItem("Row " + std::to_string(i));
  auto frame = SkinWndScroll(tree.Handle(), skin);
  ASSERT_NE(frame, nullptr);
  inject::Wheel(tree.Handle(), {50, 50}, -10);
  PumpUntilIdle();

  // A horizontal bar on its own, its thumb under the mouse.
  CSkinScrollBar horizontal;
  ASSERT_TRUE(horizontal.Create(host.Handle(), {10, 262, 310, 279},
                                CSkinScrollBar::Axis::Horizontal, 100, WS_VISIBLE));
  horizontal.SetBitmap(skin);
  // Geometry then places the thumb from this scroll info, and the mouse goes to the thumb's
  // middle, 8 pixels down in the 17-pixel-tall bar.
  horizontal.SetScrollInfo({0, 99, 25, 30});
  PumpUntilIdle();
  ScrollBarGeometry g = horizontal.Geometry();
  inject::MouseMove(horizontal.Handle(), {g.thumbStart + g.thumb / 2, 8});
  // The vertical bar's second arrow pressed.
  inject::MouseDown(frame->VerticalBar().Handle(), {8, 235});
  PumpUntilIdle();
  SaveAndKeep(host.Handle(), "gallery_scroll_bars.png");
  // The release comes after the save, so the picture shows the arrow pressed and the press is
  // still matched by a release.
  inject::MouseUp(frame->VerticalBar().Handle(), {8, 235});
  PumpUntilIdle();
}

}  // namespace
