/*
 * Runs the dialogs built on HomeBaseDialog modally through RunScripted, whose second lambda drives
 * the open dialog with injected input and reads back its geometry, pixels and item states.
 * SampleDialog lays itself out from a named skin element and records every WM_COMMAND id. It ends
 * with 77 on item 700, so a script can finish it in a way no base behaviour produces. HomeDialog
 * uses the main-window template and records each caption hint instead of showing it. The tests
 * cover the pop-up's frame and caption band, how the dialog ends, keys, hover and press states,
 * maximize and restore, dragging, and skins that are broken.
 */
#include "uikit/home_base_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/shell/open_document.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/window_system.h"
#include "uikit/skin_resources.h"

namespace {

using namespace ui;
using ui::testing::PixelOf;
using UiCtrl::ItemState;

// A pop-up with the items of a skin element; item 700 ends it with 77, so that a test can tell
// its own end from one that Escape or Enter would cause.
class SampleDialog : public HomeBaseDialog {
 public:
  // The element names the skin element that LayoutFromSkin builds the items from. The bad-skin
  // cases pass names that are absent or malformed to reach its failure paths.
  explicit SampleDialog(std::string element = "Sample", Accent accent = Accent::Yes)
      : HomeBaseDialog(kPopupTemplate, {}, accent), element(std::move(element)) {}

  // Kept rather than checked in OnInitDialog so a script can read it while the dialog is open. The
  // bad-skin cases expect 0 when the layout ran and -1 when the element is missing or the skin
  // does not parse.
  int32_t layoutResult = 0;
  // Low words of every WM_COMMAND that reached this window, in arrival order. Escape and Enter
  // must add nothing here.
  std::vector<int32_t> commands;

 protected:
  bool OnInitDialog() override {
    HomeBaseDialog::OnInitDialog();
    // LayoutFromSkin runs after the base setup, and its result goes into layoutResult.
    layoutResult = LayoutFromSkin(element);
    SetWindowText(Handle(), "Sample title");
    return true;
  }
  LResult WindowProc(uint32_t message, WParam wParam, LParam lParam) override {
    if (message == WM_COMMAND) {
      // Recorded before the 700 check, so 700 itself is in the list, as EscapeAndEnterNeverCloseIt
      // expects.
      commands.push_back(LoWord(wParam));
      if (LoWord(wParam) == 700) {
        // Returns without calling the base, so 77 can only come from this branch and never from
        // the base's own handling.
        EndDialog(77);
        return 0;
      }
    }
    return HomeBaseDialog::WindowProc(message, wParam, lParam);
  }

 private:
  std::string element;
};

// The main window's kind of dialog: records the hints its caption asks for.
class HomeDialog : public HomeBaseDialog {
 public:
  HomeDialog() : HomeBaseDialog(kHomeTemplate) {}

  // One call to ShowTrackingTip: the x it was asked to show at, whether it was a show rather than
  // a hide, and the text.
  struct Hint {
    int32_t x;
    bool show;
    std::string text;
  };
  std::vector<Hint> tips;

 protected:
  // Records the call instead of showing a tip. The y and the placement are ignored, and show is
  // true only for Tip::Show.
  bool ShowTrackingTip(int32_t x, int32_t, Tip show, std::string_view text, TipPlace) override {
    tips.push_back({x, show == Tip::Show, std::string(text)});
    return true;
  }
};

class HomeBaseDialogTest : public ui::testing::UiTest {
 protected:
  // Loads a bitmap by id through the shared SkinResources instance, so a drawn pixel can be
  // compared with the picture's own pixel.
  std::shared_ptr<const Image> Picture(int32_t id) {
    return SkinResources::Instance().LoadBitmapResource(SkinResources::kBitmapType, id);
  }
  // Lives for the whole test. Its Root() is where the help page and the language file below are
  // looked for.
  DialogTestFolder folder;
};

// The pop-up's client area is 300 x 200. A 1-pixel frame runs down the left, right and bottom, and
// the caption band fills rows 0 to 37, with accent rows 36 and 37. The client window starts at (1,
// 38) and stops one pixel short of the right and bottom edges, 298 x 161.
TEST_F(HomeBaseDialogTest, PopupHasItsFrameCaptionBandAndClientAreaFromTheSkin) {
  SampleDialog dialog;
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        WindowHandle window = dialog.Handle();
        EXPECT_EQ(GetClientRect(window), (Rect{0, 0, 300, 200}));
        EXPECT_EQ(GetWindowRectInParent(dialog.ClientWindow()), (Rect{1, 38, 299, 199}));
        EXPECT_EQ(dialog.ClientArea(), (Rect{1, 38, 299, 199}));
        EXPECT_EQ(PixelOf(window, {0, 100}), ToArgb(HomeBaseDialog::kPopupFrame));
        EXPECT_EQ(PixelOf(window, {299, 10}), ToArgb(HomeBaseDialog::kPopupFrame));
        EXPECT_EQ(PixelOf(window, {150, 199}), ToArgb(HomeBaseDialog::kPopupFrame));
        EXPECT_EQ(PixelOf(window, {200, 20}), ToArgb(HomeBaseDialog::kPopupFill));
        EXPECT_EQ(PixelOf(window, {150, 36}), ToArgb(HomeBaseDialog::kAccent));
        EXPECT_EQ(PixelOf(window, {150, 37}), ToArgb(HomeBaseDialog::kAccent));

        // The close button counts from the right edge, and a pop-up draws it with its own
        // pictures, not the ids of the skin.
        HomeBaseDialog::CaptionItem* close = dialog.GetCaptionItem(HomeBaseDialog::kCloseId);
        ASSERT_NE(close, nullptr);
        // The button is 36 x 30, and its right edge 296 lies 4 pixels in from the window's width
        // of 300.
        EXPECT_EQ(close->GetRect(), (Rect{260, 4, 296, 34}));
        auto normal = Picture(550);
        ASSERT_NE(normal, nullptr);
        // (278, 19) is 18 right of and 15 below the button's corner, so it must equal the
        // picture's pixel at (18, 15). That holds only if the picture is drawn unscaled at the
        // button's top-left.
        EXPECT_EQ(PixelOf(window, {260 + 18, 4 + 15}), normal->PixelAt(18, 15));
        SaveWindowPng(window, ui::testing::ScreenPath("home_base_dialog_popup.png"));
      });
}

// Each case runs a fresh SampleDialog and compares DoModal's result. IDCANCEL is 2, and 77 shows
// that an item other than the cancel id reaches the dialog's own WindowProc.
TEST_F(HomeBaseDialogTest, CloseButtonAndCancelItemEndWith2AndOtherItemsReachTheDialog) {
  struct Case {
    const char* name;
    std::function<void(SampleDialog&)> act;
    intptr_t result;
  };
  const Case cases[] = {
      {"caption close button",
       [](SampleDialog& d) { ClickCaptionButton(d, HomeBaseDialog::kCloseId); }, IDCANCEL},
      {"item with the cancel id", [](SampleDialog& d) { ClickClientItem(d, 2); }, IDCANCEL},
      {"an item of the dialog's own", [](SampleDialog& d) { ClickClientItem(d, 700); }, 77},
      {"the window manager's close request",
       [](SampleDialog& d) {
         inject::CloseRequest(d.Handle());
         // Lets the close request be handled before the script returns.
         PumpUntilIdle();
       },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog per case, since each case ends the one before it.
    SampleDialog dialog;
    EXPECT_EQ(RunScripted(
                  dialog, [&] { return dialog.DoModal(); }, [&] { c.act(dialog); }),
              c.result);
  }
}

TEST_F(HomeBaseDialogTest, EscapeAndEnterNeverCloseIt) {
  SampleDialog dialog;
  intptr_t result = RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        // The first round of keys goes to the dialog window itself, before any click has put the
        // focus into the client area.
        for (uint32_t key : {VK_ESCAPE, VK_RETURN}) inject::Key(key);
        PumpUntilIdle();
        // Also with the focus inside the client area.
        inject::Click(dialog.ClientWindow(), {5, 5});
        for (uint32_t key : {VK_ESCAPE, VK_RETURN}) inject::Key(key);
        PumpUntilIdle();
        // The only way this script ends the dialog, so a result of 77 means neither key round
        // ended it.
        ClickClientItem(dialog, 700);
      });
  EXPECT_EQ(result, 77);
  // Only 700 was recorded, so neither Escape nor Enter turned into a command that reached the
  // dialog.
  EXPECT_EQ(dialog.commands, std::vector<int32_t>{700});
}

TEST_F(HomeBaseDialogTest, F1OpensTheTranslatedHelpPage) {
  std::vector<std::string> opened;
  // Captures the launched URIs instead of opening them.
  platform::SetDocumentLauncherForTesting([&](const std::string& uri) {
    opened.push_back(uri);
    return true;
  });
  SampleDialog dialog;
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        inject::Key(VK_F1);
        PumpUntilIdle();
        ClickClientItem(dialog, 700);
      });
  // Removed before the assertions below: an ASSERT that fails returns early and would otherwise
  // leave a launcher installed that refers to the local vector.
  platform::SetDocumentLauncherForTesting({});
  ASSERT_EQ(opened.size(), 1u);
  // Exactly one launch is expected, of help/index.html under the folder root.
  EXPECT_EQ(opened[0], platform::DocumentUri("help/index.html", folder.Root()));
}

TEST_F(HomeBaseDialogTest, CaptionButtonsHoverPressAndShowTheirHints) {
  HomeDialog dialog;
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        HomeBaseDialog::CaptionItem* close = dialog.GetCaptionItem(HomeBaseDialog::kCloseId);
        HomeBaseDialog::CaptionItem* minimize = dialog.GetCaptionItem(HomeBaseDialog::kMinimizeId);
        ASSERT_TRUE(close && minimize);
        // In the 1000-wide main window the close button is 40 wide, and its right edge 996 is 4 in
        // from the edge.
        EXPECT_EQ(close->GetRect(), (Rect{956, 4, 996, 34}));
        // A button without Catalog keeps the skin's place.
        EXPECT_EQ(dialog.GetCaptionItem(150)->GetRect(), (Rect{4, 4, 44, 34}));
        // Restore stays hidden while the window is not maximized.
        EXPECT_FALSE(dialog.GetCaptionItem(HomeBaseDialog::kRestoreId)->IsVisible());

        inject::MouseMove(dialog.Handle(), Middle(close->GetRect()));
        PumpUntilIdle();
        EXPECT_EQ(close->GetState(), ItemState::Over);
        auto over = Picture(577);
        // (976, 19) is 20 right of and 15 below the button's corner (956, 4), so it must match the
        // hover picture at (20, 15).
        EXPECT_EQ(PixelOf(dialog.Handle(), {976, 19}), over->PixelAt(20, 15));
        ASSERT_FALSE(dialog.tips.empty());
        EXPECT_TRUE(dialog.tips.back().show);
        EXPECT_EQ(dialog.tips.back().text, "Close");
        // The hint's x is the button's horizontal middle: (956 + 996) / 2 = 976.
        EXPECT_EQ(dialog.tips.back().x, 976);

        // Straight onto the next button: the hover and the hint move with the mouse.
        inject::MouseMove(dialog.Handle(), Middle(minimize->GetRect()));
        PumpUntilIdle();
        EXPECT_EQ(close->GetState(), ItemState::Normal);
        EXPECT_EQ(minimize->GetState(), ItemState::Over);
        EXPECT_EQ(dialog.tips.back().text, "Minimize");

        // A press without a release keeps the Click state until the mouse leaves the window.
        inject::MouseDown(dialog.Handle(), Middle(minimize->GetRect()));
        PumpUntilIdle();
        EXPECT_EQ(minimize->GetState(), ItemState::Click);
        inject::Leave(dialog.Handle());
        PumpUntilIdle();
        EXPECT_EQ(minimize->GetState(), ItemState::Normal);
        // Leaving the window both resets the pressed button and hides the hint.
        EXPECT_FALSE(dialog.tips.back().show);

        // The close button of the main window is the main window's to handle: it stays open.
        ClickCaptionButton(dialog, HomeBaseDialog::kCloseId);
        // The click on the main window's close button is recorded but does not end the dialog.
        EXPECT_TRUE(dialog.IsRunning());

        // Hints follow a language change.
        std::string language = folder.Root() + "English.dat";
        FILE* file = std::fopen(language.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("[string]\nCloseTip=Shut\n", file);
        std::fclose(file);
        // ReloadCaptions rereads the language file that was just written, and the close button's
        // text becomes its CloseTip value.
        dialog.ReloadCaptions();
        EXPECT_EQ(close->GetText(), "Shut");
        // Ends the dialog, since none of the clicks above do.
        dialog.EndDialog(1);
      });
}

// Maximize fills the usable screen area, and restore gives a window of kRestoredWidth x
// kRestoredHeight centred in that area. Minimize then restore returns to that centred rectangle.
TEST_F(HomeBaseDialogTest, MaximizeRestoreAndMinimize) {
  HomeDialog dialog;
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        Rect area = GetUsableScreenArea(dialog.Handle());
        ASSERT_FALSE(area.IsEmpty());
        // Whatever size the window had before, restore gives 1000 x 647 centred.
        MoveWindow(dialog.Handle(), {area.left + 3, area.top + 5, area.left + 703, area.top + 505});
        PumpUntilIdle();

        ClickCaptionButton(dialog, HomeBaseDialog::kMaximizeId);
        EXPECT_TRUE(dialog.IsMaximized());
        EXPECT_EQ(GetWindowRect(dialog.Handle()), area);
        EXPECT_FALSE(dialog.GetCaptionItem(HomeBaseDialog::kMaximizeId)->IsVisible());
        EXPECT_TRUE(dialog.GetCaptionItem(HomeBaseDialog::kRestoreId)->IsVisible());
        // The caption buttons move with the right edge: close stays 4 in from it.
        EXPECT_EQ(dialog.GetCaptionItem(HomeBaseDialog::kCloseId)->GetRect().right,
                  area.Width() - 4);
        // The client window again keeps the one-pixel frame and the 38-pixel band.
        EXPECT_EQ(GetWindowRectInParent(dialog.ClientWindow()),
                  (Rect{1, 38, area.Width() - 1, area.Height() - 1}));

        ClickCaptionButton(dialog, HomeBaseDialog::kRestoreId);
        EXPECT_FALSE(dialog.IsMaximized());
        Rect restored = GetWindowRect(dialog.Handle());
        EXPECT_EQ(restored.Width(), HomeBaseDialog::kRestoredWidth);
        EXPECT_EQ(restored.Height(), HomeBaseDialog::kRestoredHeight);
        // For a 1920 x 1040 area, restore places the window (1920 - 1000) / 2 = 460 from the left
        // and (1040 - 647) / 2 = 196 from the top.
        EXPECT_EQ(restored.left - area.left, (area.Width() - HomeBaseDialog::kRestoredWidth) / 2);
        EXPECT_EQ(restored.top - area.top, (area.Height() - HomeBaseDialog::kRestoredHeight) / 2);
        EXPECT_TRUE(dialog.GetCaptionItem(HomeBaseDialog::kMaximizeId)->IsVisible());
        EXPECT_FALSE(dialog.GetCaptionItem(HomeBaseDialog::kRestoreId)->IsVisible());
        // Back to the same place as in a fresh 1000-wide window.
        EXPECT_EQ(dialog.GetCaptionItem(HomeBaseDialog::kCloseId)->GetRect().right, 996);

        ClickCaptionButton(dialog, HomeBaseDialog::kMinimizeId);
        EXPECT_TRUE(IsIconic(dialog.Handle()));
        // SW_RESTORE from the iconic state must bring back the centred rectangle, not the 700 x
        // 500 one.
        ShowWindow(dialog.Handle(), SW_RESTORE);
        PumpUntilIdle();
        EXPECT_EQ(GetWindowRect(dialog.Handle()), restored);
        dialog.EndDialog(1);
      });
}

TEST_F(HomeBaseDialogTest, TheCaptionBandDragsTheWindowButItsButtonsDoNot) {
  SampleDialog dialog;
  RunScripted(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        Rect before = GetWindowRect(dialog.Handle());
        // (100, 20) lies in the caption band and away from the buttons, so the window follows the
        // drag by (30, 40).
        inject::Drag(dialog.Handle(), {100, 20}, {130, 60});
        PumpUntilIdle();
        EXPECT_EQ(GetWindowRect(dialog.Handle()), before.Offset(30, 40));

        before = GetWindowRect(dialog.Handle());
        HomeBaseDialog::CaptionItem* close = dialog.GetCaptionItem(HomeBaseDialog::kCloseId);
        Point onButton = Middle(close->GetRect());
        // A drag that starts on the close button leaves the window where it is.
        inject::Drag(dialog.Handle(), onButton, {onButton.x - 100, onButton.y + 50});
        PumpUntilIdle();
        EXPECT_EQ(GetWindowRect(dialog.Handle()), before);
        ClickClientItem(dialog, 700);
      });
}

// Skins with bad sizes, a missing dialog element, no caption element, or that do not parse. Each
// one still opens a dialog that draws its frame and ends with IDCANCEL on a close request.
TEST_F(HomeBaseDialogTest, BadSkinsDrawLessButTheDialogStillRuns) {
  struct Case {
    const char* name;
    const char* skin;  // null: the fixture's own
    const char* element;
    // 0 when LayoutFromSkin ran, -1 when the element could not be found or the skin did not parse.
    int32_t layoutResult;
    size_t captionButtons;
    // 320 x 200 wherever the skin gives no usable size, 300 x 200 when its sizes are read.
    Rect window;
  };
  const Case cases[] = {
      {"size attributes that are not numbers", nullptr, "BadSize", 0, 1, {0, 0, 320, 200}},
      {"no element for the dialog", nullptr, "Nowhere", -1, 1, {0, 0, 320, 200}},
      {"no caption element",
       "<Resource><Sample width='300' height='200'/></Resource>",
       "Sample",
       0,
       0,
       {0, 0, 300, 200}},
      {"a skin that does not parse",
       "<Resource><Sample width='300'",
       "Sample",
       -1,
       0,
       {0, 0, 320, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, so a skin written for one case is not seen by the next.
    DialogTestFolder own;
    if (c.skin) own.WriteSkin(c.skin);
    SampleDialog dialog(c.element);
    intptr_t result = RunScripted(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          EXPECT_EQ(dialog.layoutResult, c.layoutResult);
          EXPECT_EQ(dialog.CaptionItems().size(), c.captionButtons);
          EXPECT_EQ(GetClientRect(dialog.Handle()), c.window);
          // The frame is drawn all the same.
          EXPECT_EQ(PixelOf(dialog.Handle(), {0, 60}), ToArgb(HomeBaseDialog::kPopupFrame));
          // Closing through the window manager works without any caption button.
          inject::CloseRequest(dialog.Handle());
          PumpUntilIdle();
        });
    EXPECT_EQ(result, IDCANCEL);
  }
}

}  // namespace
