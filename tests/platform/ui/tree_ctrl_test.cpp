/*
 * Exercises the tree control inside a recording parent window: insertion order, navigation and
 * deletion, expanding and collapsing, row geometry and hit tests, scrolling, mouse and keyboard
 * input, painting only the rows in view, filling from a worker thread, and default drawing. The
 * fixture's parent hook records every WM_NOTIFY code and each deleted handle, and it can refuse
 * TVN_ITEMEXPANDING. Otherwise it returns nullopt, so default handling reflects the notification
 * back to the tree. Row heights are integral multiples of kItemHeight, so a group row of 3 units
 * is 60 pixels and the 200-pixel client holds 10 units.
 */
#include "platform/ui/tree_ctrl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/device_context.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/text_format.h"
#include "platform/ui/window_system.h"
#include "ui_test_support.h"

namespace ui::testing {
namespace {

// One unit of row height; SetItemIntegral multiplies it, so integral 3 gives a 60-pixel row.
constexpr int32_t kItemHeight = 20;

// A parent window with a tree of 300 x 200 pixels (10 units of 20 pixels) at (10, 10).
class TreeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateAt({}, {0, 0, 400, 300}));
    parent.hook = [this](uint32_t m, WParam, LParam lParam) -> std::optional<LResult> {
      if (m != WM_NOTIFY) return std::nullopt;
      auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
      notifications.push_back(header->code);
      // NMTREEVIEW starts with the header, so the same pointer is read as the larger struct to
      // record itemOld.
      if (header->code == TVN_DELETEITEM) {
        deleted.push_back(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemOld.item);
      }
      // Returning 1 refuses the expansion, which makes Expand return false.
      if (header->code == TVN_ITEMEXPANDING && refuseExpanding) return 1;
      return std::nullopt;  // default handling reflects it back to the tree
    };
    ASSERT_TRUE(tree.Create(parent.Handle(), {10, 10, 310, 210},
                            WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 1000));
    // Every row height and scroll unit in the tests below derives from this 20-pixel unit.
    tree.SetItemHeight(kItemHeight);
  }

  // Groups of `files` children each; every group row 3 units, every child 2.
  std::vector<TreeItem> FillGroups(int groups, int files) {
    std::vector<TreeItem> headers;
    for (int g = 0; g < groups; ++g) {
      TreeItem header = tree.InsertItem("group " + std::to_string(g));
      tree.SetItemIntegral(header, 3);
      for (int f = 0; f < files; ++f) {
        TreeItem file = tree.InsertItem("file " + std::to_string(f), header);
        tree.SetItemIntegral(file, 2);
      }
      headers.push_back(header);
    }
    return headers;
  }

  // Walks from the root with GetNextVisibleItem, so children of collapsed rows are skipped and
  // rows come in drawn order.
  std::vector<TreeItem> VisibleRows() {
    std::vector<TreeItem> result;
    for (TreeItem item = tree.GetNextItem({}, TVGN_ROOT); item;
         item = tree.GetNextVisibleItem(item)) {
      result.push_back(item);
    }
    return result;
  }

  RecordingWindow parent;
  TreeCtrl tree;
  // Every notification code the parent received, in order; tests clear it before the step they
  // check.
  std::vector<int32_t> notifications;
  std::vector<TreeItem> deleted;
  bool refuseExpanding = false;
};

TEST_F(TreeTest, RowsKeepTheirOrderAndNavigation) {
  TreeItem b = tree.InsertItem("b");
  // TVI_FIRST puts a before b among the roots; c goes after b, giving a, b, c.
  TreeItem a = tree.InsertItem("a", TVI_ROOT, TVI_FIRST);
  TreeItem c = tree.InsertItem("c", TVI_ROOT, b);
  TreeItem b2 = tree.InsertItem("b2", b);
  TreeItem b1 = tree.InsertItem("b1", b, TVI_FIRST);
  TreeItem b3 = tree.InsertItem("b3", b);
  EXPECT_EQ(tree.GetCount(), 6u);
  EXPECT_LT(b, a);  // handles ascend in insertion order
  EXPECT_EQ(tree.GetRootItem(), a);
  EXPECT_EQ(tree.GetNextSiblingItem(a), b);
  EXPECT_EQ(tree.GetNextSiblingItem(b), c);
  EXPECT_EQ(tree.GetNextSiblingItem(c), TreeItem{});
  EXPECT_EQ(tree.GetPrevSiblingItem(c), b);
  EXPECT_EQ(tree.GetChildItem(b), b1);
  EXPECT_EQ(tree.GetNextSiblingItem(b1), b2);
  EXPECT_EQ(tree.GetNextSiblingItem(b2), b3);
  EXPECT_EQ(tree.GetParentItem(b3), b);
  EXPECT_EQ(tree.GetParentItem(b), TreeItem{});
  EXPECT_TRUE(tree.ItemHasChildren(b));
  EXPECT_FALSE(tree.ItemHasChildren(a));
  EXPECT_EQ(tree.GetItemText(b2), "b2");
  tree.SetItemData(b2, 1234);
  EXPECT_EQ(tree.GetItemData(b2), 1234);
  // A parent that is not a row of this tree is refused.
  EXPECT_EQ(tree.InsertItem("x", TreeItem{999}), TreeItem{});

  // A row goes with its children; each is announced to the parent.
  EXPECT_TRUE(tree.DeleteItem(b));
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_EQ(tree.GetNextSiblingItem(a), c);
  // Children are reported before their parent, in sibling order.
  EXPECT_EQ(deleted, (std::vector<TreeItem>{b1, b2, b3, b}));
  // A deleted handle no longer resolves, so its text reads as empty.
  EXPECT_EQ(tree.GetItemText(b1), "");

  // After deleting everything, the next fill starts from the first handle again.
  deleted.clear();
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(deleted.size(), 2u);
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetRootItem(), TreeItem{});
  EXPECT_EQ(tree.InsertItem("again"), TreeItem{1});
}

TEST_F(TreeTest, ExpandAndCollapseChangeTheVisibleRows) {
  auto groups = FillGroups(3, 2);
  EXPECT_EQ(VisibleRows(), groups);
  // FillGroups leaves every group collapsed, so only the three headers are visible.
  EXPECT_EQ(tree.GetItemState(groups[1], TVIS_EXPANDED), 0u);

  notifications.clear();
  EXPECT_TRUE(tree.Expand(groups[1], TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(groups[1], TVIS_EXPANDED), TVIS_EXPANDED);
  TreeItem child1 = tree.GetChildItem(groups[1]);
  TreeItem child2 = tree.GetNextSiblingItem(child1);
  EXPECT_EQ(VisibleRows(),
            (std::vector<TreeItem>{groups[0], groups[1], child1, child2, groups[2]}));
  // The parent hears the expansion twice: before it happens, where it may refuse, and after.
  EXPECT_EQ(notifications, (std::vector<int32_t>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));

  // A selection inside a collapsing row moves up to it.
  tree.SelectItem(child2);
  // TVE_TOGGLE collapses here because groups[1] is expanded.
  EXPECT_TRUE(tree.Expand(groups[1], TVE_TOGGLE));
  EXPECT_EQ(VisibleRows(), groups);
  EXPECT_EQ(tree.GetSelectedItem(), groups[1]);

  // The parent can refuse.
  refuseExpanding = true;
  EXPECT_FALSE(tree.Expand(groups[0], TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(groups[0], TVIS_EXPANDED), 0u);

  // A row inserted into an expanded parent in the middle shows at once.
  refuseExpanding = false;
  tree.Expand(groups[0], TVE_EXPAND);
  TreeItem added = tree.InsertItem("new", groups[0]);
  auto rows = VisibleRows();
  // groups[0] is followed by its two files, then the new row appended after them at index 3.
  EXPECT_EQ(rows[3], added);
  EXPECT_EQ(rows[4], groups[1]);
}

TEST_F(TreeTest, RowHeightsAreWholeItemHeightsAndHitTestsFindTheirParts) {
  tree.SetIndent(30);
  auto groups = FillGroups(2, 2);
  tree.Expand(groups[0], TVE_EXPAND);
  TreeItem child = tree.GetChildItem(groups[0]);

  Rect row;
  ASSERT_TRUE(tree.GetItemRect(groups[0], row, TreeCtrl::ItemPart::Row));
  // Integral 3 times 20 gives a 60-pixel row across the full 300-pixel width.
  EXPECT_EQ(row, (Rect{0, 0, 300, 60}));
  ASSERT_TRUE(tree.GetItemRect(child, row, TreeCtrl::ItemPart::Row));
  // The child starts where the header ends and, with integral 2, is 40 pixels tall.
  EXPECT_EQ(row, (Rect{0, 60, 300, 100}));
  Rect text;
  ASSERT_TRUE(tree.GetItemRect(child, text, TreeCtrl::ItemPart::Text));
  EXPECT_EQ(text.top, 60);
  EXPECT_EQ(text.bottom, 100);
  Rect headerText;
  tree.GetItemRect(groups[0], headerText, TreeCtrl::ItemPart::Text);
  EXPECT_EQ(text.left - headerText.left, 30);  // one indent deeper
  EXPECT_GT(text.Width(), 0);
  ASSERT_TRUE(tree.GetItemRect(groups[1], row, TreeCtrl::ItemPart::Row));
  // 60 for groups[0] plus 40 for each of its two children puts groups[1] at 140.
  EXPECT_EQ(row.top, 140);
  // A row inside a collapsed parent has no rectangle.
  EXPECT_FALSE(tree.GetItemRect(tree.GetChildItem(groups[1]), row, TreeCtrl::ItemPart::Row));

  struct Case {
    const char* name;
    Point point;
    TreeItem item;
    uint32_t flags;
  };
  // Each case pairs a client point with the expected row and TVHT_ flag; 10 pixels left of the
  // label lands on the button, and x = 300 is just past the 300-pixel client.
  std::vector<Case> cases = {
      {"header label", {headerText.left + 2, 30}, groups[0], TVHT_ONITEMLABEL},
      {"header button", {headerText.left - 10, 30}, groups[0], TVHT_ONITEMBUTTON},
      {"right of the text", {290, 30}, groups[0], TVHT_ONITEMRIGHT},
      {"child indent", {5, 70}, child, TVHT_ONITEMINDENT},
      {"child label", {text.left + 1, 99}, child, TVHT_ONITEMLABEL},
      {"above the client", {50, -1}, TreeItem{}, TVHT_ABOVE},
      {"right of the client", {300, 10}, TreeItem{}, TVHT_TORIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t flags = 0;
    EXPECT_EQ(tree.HitTest(c.point, &flags), c.item);
    EXPECT_EQ(flags, c.flags);
  }
  tree.Expand(groups[0], TVE_COLLAPSE);
  uint32_t flags = 0;
  // With groups[0] collapsed, the two group rows end at 120, so y = 150 is below every row.
  EXPECT_EQ(tree.HitTest({50, 150}, &flags), TreeItem{});  // below the last row
  EXPECT_EQ(flags, TVHT_NOWHERE);
}

TEST_F(TreeTest, ScrollingMovesByRowsWithinTheList) {
  auto groups = FillGroups(20, 2);  // 20 rows of 3 units; 10 units fit
  ScrollInfo info = GetScrollInfo(tree.Handle(), SB_VERT);
  // Range 0 to 59 (20 rows of 3 units), a page of 10 units, at position 0.
  EXPECT_EQ(info, (ScrollInfo{0, 59, 10, 0}));
  EXPECT_EQ(tree.GetFirstVisibleItem(), groups[0]);

  auto scroll = [&](uint32_t code, int32_t position = 0) {
    SendMessage(tree.Handle(), WM_VSCROLL, MakeScrollWParam(code, position));
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    TreeItem first;
  };
  // Cases run in order, each from the view the previous one left. A page of 10 units advances
  // three whole rows (9 units). Unit 31 falls in groups[10] (units 30 to 32). At the bottom the
  // last row stays whole, so the view starts at groups[17], unit 51, with 9 units for the last
  // three rows.
  std::vector<Case> cases = {
      {"line down", [&] { scroll(SB_LINEDOWN); }, groups[1]},
      {"line up", [&] { scroll(SB_LINEUP); }, groups[0]},
      {"line up at the top", [&] { scroll(SB_LINEUP); }, groups[0]},
      {"page down", [&] { scroll(SB_PAGEDOWN); }, groups[3]},
      {"page up", [&] { scroll(SB_PAGEUP); }, groups[0]},
      {"thumb to unit 31", [&] { scroll(SB_THUMBTRACK, 31); }, groups[10]},
      {"bottom: the last row shows whole", [&] { scroll(SB_BOTTOM); }, groups[17]},
      {"line down at the bottom", [&] { scroll(SB_LINEDOWN); }, groups[17]},
      {"top", [&] { scroll(SB_TOP); }, groups[0]},
      {"wheel one notch down: three rows",
       [&] {
         SendMessage(tree.Handle(), WM_MOUSEWHEEL, MakeWParam(0, static_cast<uint16_t>(-120)));
       },
       groups[3]},
      {"set first visible", [&] { tree.SelectSetFirstVisible(groups[12]); }, groups[12]},
      {"ensure visible scrolls up to a row above", [&] { tree.EnsureVisible(groups[5]); },
       groups[5]},
      {"ensure visible of a hidden child expands and scrolls",
       [&] { tree.EnsureVisible(tree.GetNextSiblingItem(tree.GetChildItem(groups[19]))); },
       groups[18]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(tree.GetFirstVisibleItem(), c.first);
  }
  info = GetScrollInfo(tree.Handle(), SB_VERT);
  EXPECT_EQ(info.max, 63);  // the expanded last group adds two rows of 2 units
  // groups[18] starts at unit 54, and the 10-unit view ends at 64, just after the expanded child.
  EXPECT_EQ(info.position, 54);

  // Deleting the rows in view leaves the view in range, with the last row shown whole.
  tree.Expand(groups[19], TVE_COLLAPSE);
  // Only groups[0..4] remain, 15 units; keeping the last row whole puts groups[2] (unit 6) on top,
  // since starting at groups[1] would need 12 units.
  for (int i = 19; i >= 5; --i) tree.DeleteItem(groups[i]);
  EXPECT_EQ(tree.GetFirstVisibleItem(), groups[2]);
  EXPECT_EQ(GetScrollInfo(tree.Handle(), SB_VERT).position, 6);
}

TEST_F(TreeTest, ClicksExpandOnTheButtonAndSelectOnTheLabel) {
  auto groups = FillGroups(3, 2);
  std::vector<int32_t> reflected;
  // Subclasses the tree to record notifications reflected to it as OCM_NOTIFY; old is captured by
  // reference, so the lambda calls the procedure that was replaced.
  WindowProcedure old = SetWindowProcedure(
      tree.Handle(), [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        if (m == OCM_NOTIFY) reflected.push_back(reinterpret_cast<const NotifyHeader*>(l)->code);
        return old(h, m, w, l);
      });
  Rect text;
  tree.GetItemRect(groups[1], text, TreeCtrl::ItemPart::Text);
  // Nine pixels left of the label, in the middle of the 60-pixel row, is the expand button, so
  // this expands without selecting.
  inject::Click(tree.Handle(), {text.left - 9, text.top + 30});
  PumpUntilIdle();
  EXPECT_EQ(tree.GetItemState(groups[1], TVIS_EXPANDED), TVIS_EXPANDED);
  EXPECT_EQ(tree.GetSelectedItem(), TreeItem{});

  inject::Click(tree.Handle(), {text.left + 3, text.top + 30});
  PumpUntilIdle();
  EXPECT_EQ(tree.GetSelectedItem(), groups[1]);
  EXPECT_EQ(GetFocus(), tree.Handle());
  EXPECT_NE(std::find(reflected.begin(), reflected.end(), NM_CLICK), reflected.end());
  EXPECT_NE(std::find(reflected.begin(), reflected.end(), TVN_SELCHANGED), reflected.end());

  inject::Key(VK_DOWN);
  PumpUntilIdle();
  // Down enters the expanded group's first child; the first Left returns to the parent and the
  // second collapses it.
  EXPECT_EQ(tree.GetSelectedItem(), tree.GetChildItem(groups[1]));
  inject::Key(VK_LEFT);
  inject::Key(VK_LEFT);
  PumpUntilIdle();
  EXPECT_EQ(tree.GetSelectedItem(), groups[1]);
  EXPECT_EQ(tree.GetItemState(groups[1], TVIS_EXPANDED), 0u);
  SetWindowProcedure(tree.Handle(), old);  // the subclass refers to this test's locals
}

TEST_F(TreeTest, PaintingDrawsOnlyTheRowsInView) {
  constexpr int kGroups = 100000;  // 100,000 group rows + 200,000 hidden file rows
  // Redraw is off while 300,000 rows go in, so nothing paints per insertion.
  tree.SetRedraw(false);
  auto groups = FillGroups(kGroups, 2);
  tree.SetRedraw(true);
  EXPECT_EQ(tree.GetCount(), static_cast<size_t>(kGroups * 3));
  std::vector<TreeItem> painted;
  tree.SetRowPainter([&](DeviceContext& dc, const TreeRowPaint& row) {
    painted.push_back(row.item);
    dc.FillRect(row.row, row.item.value % 2 ? 0x241c17 : 0x2b211c);
  });
  PumpUntilIdle();
  // 200 pixels of 60-pixel rows: four rows, the last cut.
  EXPECT_EQ(painted, (std::vector<TreeItem>{groups[0], groups[1], groups[2], groups[3]}));

  painted.clear();
  // The middle group goes on top; expanding it adds two 40-pixel children, giving 60 + 40 + 40 =
  // 140 pixels, and the next group is cut at 200, four rows in all.
  tree.SelectSetFirstVisible(groups[kGroups / 2]);
  tree.Expand(groups[kGroups / 2], TVE_EXPAND);
  PumpUntilIdle();
  ASSERT_EQ(painted.size(), 4u);
  EXPECT_EQ(painted[0], groups[kGroups / 2]);
  EXPECT_EQ(painted[1], tree.GetChildItem(groups[kGroups / 2]));
}

TEST_F(TreeTest, AWorkerThreadFillsTheTreeWhileTheUiThreadWaits) {
  constexpr int kGroups = 2000;
  // Atomic because the UI thread polls it while the worker writes it.
  std::atomic<bool> done{false};
  std::vector<TreeItem> headers;
  std::thread worker([&] {
    for (int g = 0; g < kGroups; ++g) {
      TreeItem header = tree.InsertItem("group " + std::to_string(g));
      tree.SetItemIntegral(header, 3);
      tree.InsertItem("a", header);
      tree.InsertItem("b", header);
      headers.push_back(header);
    }
    tree.SelectSetFirstVisible(headers.front());
    done = true;
    // Posting WM_NULL wakes the UI loop, so RunLoopUntil checks done again.
    PostMessage({}, WM_NULL);
  });
  RunLoopUntil([&] { return done.load(); });
  // headers is read only after join, once the worker has finished writing it.
  worker.join();
  EXPECT_EQ(tree.GetCount(), static_cast<size_t>(kGroups * 3));
  EXPECT_EQ(VisibleRows(), headers);
  // All groups are collapsed at 3 units each, so the range ends at 2000 * 3 - 1.
  EXPECT_EQ(GetScrollInfo(tree.Handle(), SB_VERT).max, kGroups * 3 - 1);
}

TEST_F(TreeTest, DefaultDrawingShowsLinesButtonsAndTheSelection) {
  TreeItem disk = tree.InsertItem("Disk (/)");
  TreeItem home = tree.InsertItem("home", disk);
  tree.InsertItem("user", home);
  tree.InsertItem("tmp", disk);
  TVITEM lazy;
  lazy.mask = TVIF_TEXT | TVIF_CHILDREN;
  lazy.text = "媒体 (not loaded yet)";
  // The row says its children will be asked for later, and none are inserted now.
  lazy.children = I_CHILDRENCALLBACK;
  TVINSERTSTRUCT insert;
  insert.item = lazy;
  tree.InsertItem(insert);
  tree.Expand(disk, TVE_EXPAND);
  tree.Expand(home, TVE_EXPAND);
  tree.SelectItem(home);
  SetFocus(tree.Handle());
  ASSERT_TRUE(SaveWindowPng(parent.Handle(), ScreenPath("tree_default.png")));
  Rect text;
  tree.GetItemRect(home, text, TreeCtrl::ItemPart::Text);
  Point inside = ClientToScreen(tree.Handle(), {text.left + 1, text.top + 1});
  Point inTop = ScreenToClient(parent.Handle(), inside);
  // The point inside the label goes through screen coordinates into the parent's client area,
  // because the pixel is read from the parent top-level.
  EXPECT_EQ(PixelOf(parent.Handle(), inTop), ToArgb(0xD77800));  // selection colour
}

}  // namespace
}  // namespace ui::testing
